/*
 * Supplies the figures LoopingGrid works from: cell size, cell count, swipe thresholds and the
 * screen-to-reference factor. OnStart takes the size from the item and the factor from the screen
 * values, while the cell count is derived again from the content's width on each call. The most
 * visible cell is worked out from the content's position, and its event is raised when the result
 * differs from the last one.
 */
#include "ui/scroll/ScrollRectGridLoopable.h"

#include "ui/display/ScreenValues.h"
#include "ui/scroll/CellIndex.h"

#include <cmath>

namespace folivo {

ScrollRectGridLoopable::ScrollRectGridLoopable(QQuickItem* parent)
    : LoopingGrid(parent, Rules{.homeTolerance = kFloatZeroCompareValue})
{
    _loopable = true;
}

void ScrollRectGridLoopable::componentComplete()
{
    // The cell width is not known yet: any content of some width counts as holding cells.
    const bool hasCells = _content && _content->width() > 0;
    if (hasCells && _currentIndex < 0) {
        _currentIndex = 0;
    }
    LoopingGrid::componentComplete();
}

void ScrollRectGridLoopable::OnStart()
{
    UpdateSizeToRectTransform();
    _scaleFactorScreenToReferenceScreen = ScreenValues::IsDPIScaledUI() && ScreenValues::DPIScaleFactor() > 0
                                              ? 1.0 / ScreenValues::DPIScaleFactor()
                                              : ScreenValues::ScreenScaleFactor();
    // The converted speed overwrites the configured one, so a second run would convert it twice.
    _dragSpeedForPageSwitch =
        QPointF(ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(_dragSpeedForPageSwitch.x())),
                ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(_dragSpeedForPageSwitch.y())));
    ThresholdRule();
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
    // Zero counts as not set and becomes half a cell; without a cell size it stays zero.
    if (_pageSwitchThreshold.x() == 0 && _cellSize.width() != 0) {
        _pageSwitchThreshold.setX(_cellSize.width() / 2);
    }
    if (_pageSwitchThreshold.y() == 0 && _cellSize.height() != 0) {
        _pageSwitchThreshold.setY(_cellSize.height() / 2);
    }
}

int ScrollRectGridLoopable::CellCount() const
{
    if (!_content || _cellSize.width() <= 0) {
        return 0;
    }
    return NearestCell(_content->width() / _cellSize.width());
}

int ScrollRectGridLoopable::GetCurrentMostVisibleElementIndex()
{
    const int n = CellCount();
    if (!_content || n <= 0 || _content->width() <= 0) {
        return _currentIndexByCenterCrossing;
    }
    double x = _content->x();
    if (x > 0) {
        x = _content->width() - x;
    }
    // With five cells in a content 500 wide, x = -120 gives 1.2, so cell 1; x = 100 first becomes
    // 400 and gives cell 4.
    int i = NearestCell(std::abs(x) / _content->width() * n);
    // x = -460 gives 4.6, which rounds to 5: the first cell is coming round again.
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

}  // namespace folivo
