#include "ui/scroll/LibraryScrollRectGrid.h"

#include "platform/scene/FrameLoop.h"
#include "ui/display/ScreenValues.h"

#include <algorithm>
#include <cmath>

namespace folivo::libraryui {

namespace {
int Nearest(double v)
{
    return std::isfinite(v) ? static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9))) : 0;
}
double ScreenScale()
{
    const double s = ScreenValues::ScreenScaleFactor();
    return s > 0 && std::isfinite(s) ? s : 1.0;
}
}  // namespace

ScrollRectGrid::ScrollRectGrid(QQuickItem* parent) : PointerArea(parent)
{
}

void ScrollRectGrid::componentComplete()
{
    PointerArea::componentComplete();
    Start();
}

void ScrollRectGrid::Start()
{
    if (_started) {
        return;
    }
    _started = true;
    _pageSize = size();
    _pageSwitchThreshold = QPointF(_pageSize.width() / 2 / ScreenScale(), _pageSize.height() / 2 / ScreenScale());
    _dragSpeedForPageSwitch *= ScreenValues::DPIScaleFactor();
    if (_content) {
        _lastContentX = _content->x();
        // The pages follow the content however it moves, as they would in a step of every frame.
        connect(_content, &QQuickItem::xChanged, this, [this] {
            if (!_updating && _content) {
                UpdateContentPosition(_content->position());
            }
        });
    }
}

LoopStrip ScrollRectGrid::Strip() const
{
    LoopStrip strip;
    strip.content = _content;
    strip.cellWidth = _pageSize.width();
    strip.left = _visiblePagesLeft;
    strip.right = _visiblePagesRight;
    strip.tolerance = 0;  // exact: a page is at home only exactly there
    strip.currentXPassesZero = true;
    return strip;
}

int ScrollRectGrid::PageCount() const
{
    return static_cast<int>(Strip().Cells().size());
}

double ScrollRectGrid::GetCurrentScrollValue() const
{
    if (!_content) {
        return 0;
    }
    const double range = _content->width() - (_loopable ? 0 : _pageSize.width());
    return range != 0 ? std::abs(_content->x() / range) : 0;
}

QList<int> ScrollRectGrid::GetVisibleChildIndexes() const
{
    return Strip().VisibleIndexes(PageCount(), GetCurrentScrollValue(), _loopable);
}

void ScrollRectGrid::UpdateContentPosition(QPointF p)
{
    if (!_content || !std::isfinite(p.x())) {
        return;
    }
    const double x = _loopable ? Strip().Step(p.x(), _lastContentX) : p.x();
    _updating = true;
    _content->setX(x);
    _updating = false;
    _lastContentX = _content->x();
    CheckVisibility();
}

void ScrollRectGrid::CheckVisibility()
{
    const QList<QQuickItem*> pages = Strip().Cells();
    QList<QPointer<QQuickItem>> now;
    for (int i : GetVisibleChildIndexes()) {
        if (i >= 0 && i < pages.size()) {
            QQuickItem* page = pages.at(i);
            const bool was = std::any_of(_visibleChildren.begin(), _visibleChildren.end(),
                                         [page](const QPointer<QQuickItem>& v) { return v == page; });
            if (!was) {
                _pageBecameVisible.Raise(i);
            }
            now << page;
        }
    }
    _visibleChildren = now;
}

void ScrollRectGrid::KillTweener()
{
    if (_tweener) {
        _tweener->Kill(false);
        _tweener.reset();
    }
}

void ScrollRectGrid::OnBeginDrag(PointerData& data)
{
    if (!_interactable) {
        return;
    }
    KillTweener();
    _deltaDrag = data.delta;
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime();
    _beginDrag.Raise(_currentPageIndex);
}

void ScrollRectGrid::OnDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta;
    UpdateContentPosition(QPointF(_content->x() + data.delta.x() * ScreenScale(), _content->y()));
}

void ScrollRectGrid::OnEndDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta;
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime() - _dragTimeDuration;
    const double page = _pageSize.width();
    if (page <= 0) {
        return;
    }
    const int n = PageCount();
    int a = _currentPageIndex;
    const double speed = _dragSpeedForPageSwitch.x();
    if (_dragTimeDuration <= _maxTimeForFastSwipePageSwitch && speed > 0) {
        if (_deltaDrag.x() >= speed) {
            a = _currentPageIndex - 1;
        } else if (_deltaDrag.x() <= -speed) {
            a = _currentPageIndex + 1;
        }
    }
    if (a == _currentPageIndex && _pageSwitchThreshold.x() > 0 && std::abs(_deltaDrag.x()) <= page) {
        if (_deltaDrag.x() >= _pageSwitchThreshold.x()) {
            a = _currentPageIndex - 1;
        } else if (_deltaDrag.x() <= -_pageSwitchThreshold.x()) {
            a = _currentPageIndex + 1;
        }
    }
    if (a == _currentPageIndex) {
        a = Nearest(-_content->x() / page);
    }
    if (a >= n) {
        _draggedFurtherLastPage.Raise();
        a = _loopable ? 0 : std::max(0, n - 1);
    } else if (a < 0) {
        a = _loopable ? std::max(0, n - 1) : 0;
    }
    if (a > _currentPageIndex) {
        _switchToNextPage.Raise(a);
    } else if (a < _currentPageIndex) {
        _switchToPreviousPage.Raise(a);
    }
    MoveTo(a, true);
}

void ScrollRectGrid::MoveTo(int index, bool animated)
{
    KillTweener();
    if (!_content) {
        return;
    }
    const QList<QQuickItem*> pages = Strip().Cells();
    // A page that does not exist is the start of the strip.
    const double target = index >= 0 && index < pages.size() ? -pages.at(index)->x() : 0;
    _currentPageIndex = index;
    if (!animated) {
        UpdateContentPosition(QPointF(target, _content->y()));
        EndOfSnap();
        return;
    }
    QQuickItem* content = _content;
    _tweener = Tweens::Number(
        content, [content] { return content->x(); },
        [this, content](double x) { UpdateContentPosition(QPointF(x, content->y())); }, target, _snapSpeed);
    _tweener->OnComplete([this, target] {
        if (_content) {
            UpdateContentPosition(QPointF(target, _content->y()));
        }
        EndOfSnap();
    });
}

void ScrollRectGrid::EndOfSnap()
{
    if (_tweener) {
        auto t = _tweener;
        _tweener.reset();
        if (t->IsActive()) {
            t->Kill(false);
        }
    }
    _snapped.Raise(_currentPageIndex);
}

int ScrollRectGrid::MoveToNext(bool animated)
{
    const int n = PageCount();
    int index = _currentPageIndex + 1;
    if (index >= n) {
        index = _autoRewind ? 0 : std::max(0, n - 1);
    }
    _switchToNextPage.Raise(index);
    MoveTo(index, animated);
    return index;
}

int ScrollRectGrid::MoveToPrevious(bool animated)
{
    const int n = PageCount();
    int index = _currentPageIndex - 1;
    if (index < 0) {
        index = _autoRewind ? std::max(0, n - 1) : 0;
    }
    _switchToPreviousPage.Raise(index);
    MoveTo(index, animated);
    return index;
}

}  // namespace folivo::libraryui
