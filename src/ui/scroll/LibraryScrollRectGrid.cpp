#include "ui/scroll/LibraryScrollRectGrid.h"

#include "ui/display/ScreenValues.h"

#include <cmath>

namespace folivo::libraryui {

namespace {
double ScreenScale()
{
    const double s = ScreenValues::ScreenScaleFactor();
    return s > 0 && std::isfinite(s) ? s : 1.0;
}
}  // namespace

// A page is at home only exactly there, and a page that does not exist is the start of the strip.
ScrollRectGrid::ScrollRectGrid(QQuickItem* parent)
    : LoopingGrid(parent, Rules{.homeTolerance = 0, .currentXPassesZero = true, .missingCellIsStart = true})
{
    _currentIndex = 0;
}

void ScrollRectGrid::OnStart()
{
    _cellSize = size();
    _pageSwitchThreshold = QPointF(_cellSize.width() / 2 / ScreenScale(), _cellSize.height() / 2 / ScreenScale());
    _dragSpeedForPageSwitch *= ScreenValues::DPIScaleFactor();
}

double ScrollRectGrid::ContentScale() const
{
    return ScreenScale();
}

}  // namespace folivo::libraryui
