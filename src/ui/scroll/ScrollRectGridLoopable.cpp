#include "ui/scroll/ScrollRectGridLoopable.h"

#include "platform/scene/FrameLoop.h"
#include "ui/display/ScreenValues.h"

#include <algorithm>
#include <cmath>

namespace folivo {

namespace {
int Nearest(double v)
{
    return std::isfinite(v) ? static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9))) : 0;
}
}  // namespace

ScrollRectGridLoopable::ScrollRectGridLoopable(QQuickItem* parent) : PointerArea(parent)
{
}

void ScrollRectGridLoopable::componentComplete()
{
    PointerArea::componentComplete();
    // The cell width is not known yet: any content of some width counts as holding cells.
    const bool hasCells = _content && _content->width() > 0;
    if (hasCells && _currentIndex < 0) {
        _currentIndex = 0;
    }
    Start();
}

void ScrollRectGridLoopable::Start()
{
    if (_started) {
        return;
    }
    _started = true;
    UpdateSizeToRectTransform();
    _scaleFactorScreenToReferenceScreen = ScreenValues::IsDPIScaledUI() && ScreenValues::DPIScaleFactor() > 0
                                              ? 1.0 / ScreenValues::DPIScaleFactor()
                                              : ScreenValues::ScreenScaleFactor();
    _dragSpeedForPageSwitch =
        QPointF(ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(_dragSpeedForPageSwitch.x())),
                ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(_dragSpeedForPageSwitch.y())));
    ThresholdRule();
    if (_content) {
        _lastContentX = _content->x();
        // The strip follows its content however it moves, as it would in a step of every frame; a frame in
        // which the content stands still has nothing to do.
        connect(_content, &QQuickItem::xChanged, this, [this] {
            if (!_updating && _content) {
                UpdateContentPosition(_content->position());
            }
        });
    }
}

void ScrollRectGridLoopable::UpdateSizeToRectTransform()
{
    _cellSize = size();
    _pageSwitchThreshold = QPointF(_cellSize.width() / 2, _cellSize.height() / 2);
    ThresholdRule();
}

void ScrollRectGridLoopable::SetPageSwitchThreshold(QPointF values)
{
    _pageSwitchThreshold = values;
    ThresholdRule();
}

void ScrollRectGridLoopable::ThresholdRule()
{
    if (_pageSwitchThreshold.x() == 0 && _cellSize.width() != 0) {
        _pageSwitchThreshold.setX(_cellSize.width() / 2);
    }
    if (_pageSwitchThreshold.y() == 0 && _cellSize.height() != 0) {
        _pageSwitchThreshold.setY(_cellSize.height() / 2);
    }
}

LoopStrip ScrollRectGridLoopable::Strip() const
{
    LoopStrip strip;
    strip.content = _content;
    strip.cellWidth = _cellSize.width();
    strip.left = _visibleCellsLeft;
    strip.right = _visibleCellsRight;
    strip.tolerance = kFloatZeroCompareValue;
    return strip;
}

QList<QQuickItem*> ScrollRectGridLoopable::Cells() const
{
    return Strip().Cells();
}

int ScrollRectGridLoopable::GetCellCount() const
{
    if (!_content || _cellSize.width() <= 0) {
        return 0;
    }
    return Nearest(_content->width() / _cellSize.width());
}

double ScrollRectGridLoopable::GetCurrentScrollValue() const
{
    if (!_content) {
        return 0;
    }
    const double range = _content->width() - (_loopable ? 0 : _cellSize.width());
    return range != 0 ? std::abs(_content->x() / range) : 0;
}

QList<int> ScrollRectGridLoopable::GetVisibleChildIndexes() const
{
    return Strip().VisibleIndexes(GetCellCount(), GetCurrentScrollValue(), _loopable);
}

int ScrollRectGridLoopable::GetCurrentMostVisibleElementIndex()
{
    const int n = GetCellCount();
    if (!_content || n <= 0 || _content->width() <= 0) {
        return _currentIndexByCenterCrossing;
    }
    double x = _content->x();
    if (x > 0) {
        x = _content->width() - x;
    }
    int i = Nearest(std::abs(x) / _content->width() * n);
    if (i >= n) {
        i = 0;
    } else if (i < 0) {
        i = n - 1;
    }
    if (i != _currentIndexByCenterCrossing) {
        _currentIndexByCenterCrossing = i;
        _currentElementChanged.Raise(i);
    }
    return i;
}

int ScrollRectGridLoopable::CurrentIndex()
{
    return GetCurrentMostVisibleElementIndex();
}

void ScrollRectGridLoopable::UpdateContentPosition(QPointF p)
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

void ScrollRectGridLoopable::CheckVisibility()
{
    const QList<QQuickItem*> cells = Cells();
    QList<QPointer<QQuickItem>> now;
    for (int i : GetVisibleChildIndexes()) {
        if (i >= 0 && i < cells.size()) {
            QQuickItem* child = cells.at(i);
            const bool was = std::any_of(_visibleChildren.begin(), _visibleChildren.end(),
                                         [child](const QPointer<QQuickItem>& v) { return v == child; });
            if (!was) {
                _childScrollsIn.Raise(i);
            }
            now << child;
        }
    }
    _visibleChildren = now;
    GetCurrentMostVisibleElementIndex();
}

void ScrollRectGridLoopable::KillTweenings()
{
    if (_tweener) {
        _tweener->Kill(false);
        _tweener.reset();
    }
}

void ScrollRectGridLoopable::OnBeginDrag(PointerData& data)
{
    if (!_interactable) {
        return;
    }
    KillTweenings();
    _deltaDrag = data.delta * _scaleFactorScreenToReferenceScreen;
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime();
    _beginDrag.Raise(_currentIndex);
}

void ScrollRectGridLoopable::OnDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta * _scaleFactorScreenToReferenceScreen;
    UpdateContentPosition(QPointF(_content->x() + data.delta.x() * _scaleFactorScreenToReferenceScreen, _content->y()));
}

void ScrollRectGridLoopable::OnEndDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta * _scaleFactorScreenToReferenceScreen;
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime() - _dragTimeDuration;
    if (!_snapToGrid || _cellSize.width() <= 0) {
        return;
    }
    const int n = GetCellCount();
    int a = _currentIndex;
    const double speed = _dragSpeedForPageSwitch.x();
    if (_dragTimeDuration <= _maxTimeForFastSwipePageSwitch && speed > 0) {
        if (_deltaDrag.x() >= speed) {
            a = _currentIndex - 1;
        } else if (_deltaDrag.x() <= -speed) {
            a = _currentIndex + 1;
        }
    }
    if (a == _currentIndex && _pageSwitchThreshold.x() > 0 && std::abs(_deltaDrag.x()) <= _cellSize.width()) {
        if (_deltaDrag.x() >= _pageSwitchThreshold.x()) {
            a = _currentIndex - 1;
        } else if (_deltaDrag.x() <= -_pageSwitchThreshold.x()) {
            a = _currentIndex + 1;
        }
    }
    if (a == _currentIndex) {
        a = Nearest(-_content->x() / _cellSize.width());
    }
    if (_loopable) {
        if (a < 0) {
            a = n - 1;
        } else if (a >= n) {
            a = 0;
        }
    } else {
        a = std::clamp(a, 0, std::max(0, n - 1));
    }
    if (a > _currentIndex) {
        _switchToNextElement.Raise(a);
    } else if (a < _currentIndex) {
        _switchToPreviousElement.Raise(a);
    }
    MoveTo(a, true);
}

void ScrollRectGridLoopable::MoveTo(int index, bool animated)
{
    KillTweenings();
    const QList<QQuickItem*> cells = Cells();
    if (!_content || index < 0 || index >= cells.size()) {
        return;  // a cell that does not exist: nothing to move to
    }
    const double target = -cells.at(index)->x();
    _currentIndex = index;
    if (!animated) {
        UpdateContentPosition(QPointF(target, _content->y()));
        EndOfSnap();
        return;
    }
    QQuickItem* content = _content;
    _tweener = Tweens::Number(
        content, [content] { return content->x(); },
        [this, content](double x) { UpdateContentPosition(QPointF(x, content->y())); }, target, _animTime);
    _tweener->OnComplete([this, target] {
        if (_content) {
            UpdateContentPosition(QPointF(target, _content->y()));
        }
        EndOfSnap();
    });
}

void ScrollRectGridLoopable::EndOfSnap()
{
    if (_tweener) {
        auto t = _tweener;
        _tweener.reset();
        if (t->IsActive()) {
            t->Kill(false);
        }
    }
    _snapToElementFinished.Raise(_currentIndex);
}

int ScrollRectGridLoopable::MoveToNext(bool animated)
{
    const int n = GetCellCount();
    int index = _currentIndex + 1;
    if (index >= n) {
        index = 0;
    }
    _switchToNextElement.Raise(index);
    MoveTo(index, animated);
    return index;
}

int ScrollRectGridLoopable::MoveToPrevious(bool animated)
{
    const int n = GetCellCount();
    int index = _currentIndex - 1;
    if (index < 0) {
        index = std::max(0, n - 1);
    }
    _switchToPreviousElement.Raise(index);
    MoveTo(index, animated);
    return index;
}

}  // namespace folivo
