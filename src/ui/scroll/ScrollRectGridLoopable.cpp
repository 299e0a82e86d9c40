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
int Up(double v)
{
    return std::isfinite(v) ? static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9))) : 0;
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

QList<QQuickItem*> ScrollRectGridLoopable::Cells() const
{
    return _content ? _content->childItems() : QList<QQuickItem*>{};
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
    QList<int> indexes;
    const int n = GetCellCount();
    if (n <= 0 || !_content) {
        return indexes;
    }
    int a = Nearest(GetCurrentScrollValue() * (_loopable ? n : n - 1));
    a = a >= n ? a - n : std::max(a, 0);
    for (int j = _visibleCellsLeft; j >= 1; --j) {
        const int i = a - j;
        indexes << (i < 0 ? i + n : i);
    }
    indexes << a;
    for (int j = 1; j <= _visibleCellsRight; ++j) {
        const int i = a + j;
        indexes << (i >= n ? i - n : i);
    }
    const double x = std::abs(_content->x());
    if (x > _cellSize.width() * a) {
        const int i = a + _visibleCellsRight + 1;
        indexes << (i >= n ? i - n : i);
    } else if (x < _cellSize.width() * a) {
        const int i = a - _visibleCellsLeft - 1;
        indexes << (i < 0 ? i + n : i);
    }
    return indexes;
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

bool ScrollRectGridLoopable::AtHome(QQuickItem* child, int i) const
{
    return std::abs(child->x() - i * _cellSize.width()) < kFloatZeroCompareValue;
}

void ScrollRectGridLoopable::BringFirstHome(int k)
{
    const QList<QQuickItem*> cells = Cells();
    for (int i = 0; i < std::min({_visibleCellsLeft + 1, k, static_cast<int>(cells.size())}); ++i) {
        if (!AtHome(cells[i], i)) {
            cells[i]->setX(i * _cellSize.width());
        }
    }
}

void ScrollRectGridLoopable::SendLastBeforeStart(int k)
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = c - 1; i >= std::max(0, c - std::min(_visibleCellsLeft + 1, k)); --i) {
        if (AtHome(cells[i], i)) {
            cells[i]->setX((i - c) * _cellSize.width());
        }
    }
}

void ScrollRectGridLoopable::SendFirstAfterEnd(int k)
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = 0; i < std::min({_visibleCellsRight + 1, k, c}); ++i) {
        if (AtHome(cells[i], i)) {
            cells[i]->setX((i + c) * _cellSize.width());
        }
    }
}

void ScrollRectGridLoopable::BringLastHome(int k)
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = c - 1; i >= std::max(0, c - std::min(_visibleCellsRight + 1, k)); --i) {
        if (!AtHome(cells[i], i)) {
            cells[i]->setX(i * _cellSize.width());
        }
    }
}

void ScrollRectGridLoopable::LoopStep(double& x)
{
    const double w = _content->width();
    const double c = _cellSize.width();
    const int l = _visibleCellsLeft;
    const int r = _visibleCellsRight;
    const double last = _lastContentX;
    if (c <= 0) {
        return;
    }
    if (x < c * (r + 1) - w && x < last) {
        const int k = Up((c * (r + 1) - w - x) / c);
        if (x < -w) {
            BringFirstHome(k);
            SendLastBeforeStart(l + 1);
            x += w;
        } else {
            SendFirstAfterEnd(k);
        }
    } else if (x > -c * (l + 1) && x > last) {
        const int k = Up((x + c * (l + 1)) / c);
        if (x > 0) {
            BringLastHome(k);
            SendFirstAfterEnd(r + 1);
            x -= w;
        } else {
            SendLastBeforeStart(k);
        }
    } else if (x < -c * l && x < last) {
        BringLastHome(r + 1);
    } else if (x > c - w + c * r && x > last) {
        BringFirstHome(l + 1);
    } else if (std::abs(x) < kFloatZeroCompareValue) {
        SendLastBeforeStart(l);
    }
}

void ScrollRectGridLoopable::UpdateContentPosition(QPointF p)
{
    if (!_content || !std::isfinite(p.x())) {
        return;
    }
    double x = p.x();
    if (_loopable) {
        LoopStep(x);
    }
    _content->setX(x);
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
        _content->setX(target);
        _lastContentX = target;
        CheckVisibility();
        EndOfSnap();
        return;
    }
    QQuickItem* content = _content;
    _tweener = Tweens::Number(
        content, [content] { return content->x(); },
        [this, content](double x) {
            content->setX(x);
            _lastContentX = x;
            CheckVisibility();
        },
        target, _animTime);
    _tweener->OnComplete([this, target] {
        if (_content) {
            _content->setX(target);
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
