/*
 * Makes a scroll view come to rest on whole cells. The view's drag events drive it: the start
 * stops a running snap, the moves are summed, and the end picks a cell from the sum, the time
 * taken and the content's position. MoveTo then sets the index and glides or jumps there, and
 * EndOfSnap wraps the index of a looping grid and reports the finish. A cell width above 0 makes
 * the grid horizontal; the height counts only without one.
 */
#include "ui/scroll/ScrollRectGrid.h"

#include "platform/scene/FrameLoop.h"
#include "ui/display/ScreenValues.h"
#include "ui/scroll/CellIndex.h"
#include "ui/scroll/ScrollRectExtended.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace folivo {

namespace {
constexpr double kEpsilon = std::numeric_limits<float>::denorm_min();
}  // namespace

ScrollRectGrid::ScrollRectGrid(QObject* parent) : Component(parent)
{
}

// Looping needs the content to travel beyond its first and last cell. If the view is not known
// yet, OnReady lifts the limit instead.
void ScrollRectGrid::SetLoopable(bool loopable)
{
    _loopable = loopable;
    if (loopable && _scrollRect) {
        _scrollRect->SetMovementType(ScrollView::MovementType::Unrestricted);
    }
}

void ScrollRectGrid::OnReady()
{
    UpdateSizeToRectTransform();
    // Converted in place, so this must run once only; a second pass would scale the distances
    // again.
    dragSpeedForPageSwitch =
        QPointF(ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(dragSpeedForPageSwitch.x())),
                ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(dragSpeedForPageSwitch.y())));
    ThresholdRule();
    if (!_scrollRect) {
        _scrollRect = qobject_cast<ScrollRectExtended*>(Object());
    }
    if (!_scrollRect) {
        return;
    }
    if (_loopable) {
        _scrollRect->SetMovementType(ScrollView::MovementType::Unrestricted);
    }
    // The snap decides where the content rests after release; inertia would move it at the same
    // time.
    _scrollRect->SetInertia(false);
    _scrollRect->onDragStart.AddListener(this, [this](PointerData& d) { OnBeginDrag(d); });
    _scrollRect->onDragging.AddListener(this, [this](PointerData& d) { OnDrag(d); });
    _scrollRect->onDragEnd.AddListener(this, [this](PointerData& d) { OnEndDrag(d); });
}

// Takes the item's size as the cell and half of it as the threshold, replacing thresholds set
// before: 1080 by 600 gives 540 and 300.
void ScrollRectGrid::UpdateSizeToRectTransform()
{
    QQuickItem* own = Object();
    if (own == nullptr) {
        return;
    }
    cellSize = QSizeF(own->width(), own->height());
    pageSwitchThreshold = QPointF(cellSize.width() / 2, cellSize.height() / 2);
    ThresholdRule();
}

void ScrollRectGrid::SetPageSwitchThreshold(QPointF values)
{
    pageSwitchThreshold = values;
    ThresholdRule();
}

// Fills in a threshold of 0 with half a cell divided by the screen factor: a cell of 800 and a
// factor of 2 give 200. Other values stay, and a factor of 0 leaves early because of the division.
void ScrollRectGrid::ThresholdRule()
{
    const double factor = ScreenValues::ScreenScaleFactor();
    if (factor == 0) {
        return;
    }
    if (std::abs(pageSwitchThreshold.x()) < kEpsilon && std::abs(cellSize.width()) >= kEpsilon) {
        pageSwitchThreshold.setX(cellSize.width() * 0.5 / factor);
    }
    if (std::abs(pageSwitchThreshold.y()) < kEpsilon && std::abs(cellSize.height()) >= kEpsilon) {
        pageSwitchThreshold.setY(cellSize.height() * 0.5 / factor);
    }
}

int ScrollRectGrid::HorizontalCellCount() const
{
    if (!_scrollRect || _scrollRect->Content() == nullptr || cellSize.width() <= 0) {
        return 0;
    }
    return NearestCell(_scrollRect->Content()->width() / cellSize.width());
}

void ScrollRectGrid::KillTween()
{
    // Held until the kill is done: the tween may be the one whose completion got here.
    if (const std::shared_ptr<Tween> tween = std::exchange(tweener, nullptr)) {
        tween->Kill(false);
    }
}

void ScrollRectGrid::OnBeginDrag(PointerData& data)
{
    KillTween();
    deltaDrag = data.delta;
    // Holds the start time during the drag; OnEndDrag turns it into the length.
    dragTimeDuration = FrameLoop::Instance().UnscaledTime();
}

void ScrollRectGrid::OnDrag(PointerData& data)
{
    deltaDrag += data.delta;
}

void ScrollRectGrid::RaiseNext(int index)
{
    onSwitchToNextElement.Raise(index);
    emit switchedToNext(index);
}

void ScrollRectGrid::RaisePrevious(int index)
{
    onSwitchToPreviousElement.Raise(index);
    emit switchedToPrevious(index);
}

// Along x a fast swipe is tried first, then the threshold, and the content's position only if
// neither changed the cell. Along y the position comes first. When not interactable, the content
// stays where it was released.
void ScrollRectGrid::OnEndDrag(PointerData& data)
{
    if (!interactable) {
        return;
    }
    deltaDrag += data.delta;
    dragTimeDuration = FrameLoop::Instance().UnscaledTime() - dragTimeDuration;
    if (!snapToGrid || !_scrollRect || _scrollRect->Content() == nullptr) {
        return;
    }
    const bool fast = dragTimeDuration <= maxTimeForFastSwipePageSwitch;
    const QPointF anchored = _scrollRect->ContentAnchoredPosition();
    QQuickItem* content = _scrollRect->Content();
    int a = currentIndex;
    int n = 0;
    if (cellSize.width() > 0) {
        n = NearestCell(content->width() / cellSize.width());
        // The limit is a distance, despite its name. With a limit of 50, a fast drag summing to
        // -60 goes one cell on, as content moved left shows the next cell; a slow one of -60 has
        // to reach the threshold.
        if (fast && dragSpeedForPageSwitch.x() > 0) {
            if (deltaDrag.x() >= dragSpeedForPageSwitch.x()) {
                a = currentIndex - 1;
            } else if (deltaDrag.x() <= -dragSpeedForPageSwitch.x()) {
                a = currentIndex + 1;
            }
        }
        if (a == currentIndex && pageSwitchThreshold.x() > 0) {
            if (deltaDrag.x() >= pageSwitchThreshold.x()) {
                a = currentIndex - 1;
            } else if (deltaDrag.x() <= -pageSwitchThreshold.x()) {
                a = currentIndex + 1;
            }
        }
        if (a == currentIndex) {
            // The anchored x falls as the index grows, hence the minus: -880 with cells of 400
            // gives 2.2 for NearestCell.
            a = NearestCell(-anchored.x() / cellSize.width());
        }
    } else if (cellSize.height() > 0) {
        n = NearestCell(content->height() / cellSize.height());
        a = NearestCell(anchored.y() / cellSize.height());
        // The swipe and threshold tests apply only while the position still points to the current
        // cell, so they cannot add a step to one already made. The signs are opposite to those
        // along x: a positive sum leads to the next cell.
        if (a == currentIndex && fast && dragSpeedForPageSwitch.y() > 0) {
            if (deltaDrag.y() >= dragSpeedForPageSwitch.y()) {
                a = currentIndex + 1;
            } else if (deltaDrag.y() <= -dragSpeedForPageSwitch.y()) {
                a = currentIndex - 1;
            }
        }
        if (a == currentIndex && pageSwitchThreshold.y() > 0) {
            if (deltaDrag.y() >= pageSwitchThreshold.y()) {
                a = currentIndex + 1;
            } else if (deltaDrag.y() <= -pageSwitchThreshold.y()) {
                a = currentIndex - 1;
            }
        }
    }
    // Listeners get the index before it is limited: a swipe past the last of 5 cells raises next
    // with 5.
    if (a > currentIndex) {
        RaiseNext(a);
    } else if (a < currentIndex) {
        RaisePrevious(a);
    }
    // Without looping, 5 of 5 cells becomes 4, and an empty grid gives 0. A looping grid keeps 5
    // or -1, so the glide runs on in the drag's direction and EndOfSnap wraps it.
    const int target = _loopable ? a : std::max(std::min(a, n - 1), 0);
    MoveTo(target, true);
}

// The index changes at once, before the glide ends, and is taken as given; callers limit it.
void ScrollRectGrid::MoveTo(int index, bool animated)
{
    KillTween();
    currentIndex = index;
    if (!_scrollRect) {
        return;
    }
    ScrollRectExtended* view = _scrollRect;
    const bool horizontal = cellSize.width() > 0;
    const bool vertical = !horizontal && cellSize.height() > 0;
    if (!horizontal && !vertical) {
        return;
    }
    view->StopMovement();
    const QPointF now = view->ContentAnchoredPosition();
    // Cell 3 lies at -1200 along x with a width of 400, but at +1200 along y with a height of 400.
    const double target = horizontal ? -index * cellSize.width() : index * cellSize.height();
    if (!animated) {
        view->SetContentAnchoredPosition(horizontal ? QPointF(target, now.y()) : QPointF(now.x(), target));
        // A jump is reported as finished just like a glide, here before MoveTo returns.
        EndOfSnap();
        return;
    }
    auto get = [view, horizontal] {
        return horizontal ? view->ContentAnchoredPosition().x() : view->ContentAnchoredPosition().y();
    };
    auto set = [view, horizontal](double v) {
        // Read afresh at each step, so that the other axis keeps its current value.
        const QPointF p = view->ContentAnchoredPosition();
        view->SetContentAnchoredPosition(horizontal ? QPointF(v, p.y()) : QPointF(p.x(), v));
    };
    tweener = Tweens::Number(view, get, set, target, animTime);
    tweener->OnComplete([this, set, target] {
        set(target);  // exactly on the cell, whatever the tween's rounding
        EndOfSnap();
    });
}

// On the last cell the index stays, but the event is still raised and the snap still runs, so
// listeners get the same index again. A looping grid does not wrap here either.
int ScrollRectGrid::MoveToNext(bool animated)
{
    if (currentIndex < HorizontalCellCount() - 1) {
        ++currentIndex;
    }
    RaiseNext(currentIndex);
    MoveTo(currentIndex, animated);
    return currentIndex;
}

int ScrollRectGrid::MoveToPrevious(bool animated)
{
    if (currentIndex > 0) {
        --currentIndex;
    }
    RaisePrevious(currentIndex);
    MoveTo(currentIndex, animated);
    return currentIndex;
}

void ScrollRectGrid::EndOfSnap()
{
    KillTween();
    if (_loopable && _scrollRect) {
        const int n = HorizontalCellCount();
        // With 5 cells, index 5 becomes 0 and -1 becomes 4, and the content is then set to that
        // cell's own place without a glide. The maximum keeps the index at 0 when there are no
        // cells.
        if (currentIndex >= n) {
            currentIndex = 0;
        } else if (currentIndex < 0) {
            currentIndex = std::max(n - 1, 0);
        }
        const QPointF p = _scrollRect->ContentAnchoredPosition();
        _scrollRect->SetContentAnchoredPosition(QPointF(-currentIndex * cellSize.width(), p.y()));
    }
    onSnapFinished.Raise(currentIndex);
    emit snapFinished(currentIndex);
}

void ScrollRectGridPageSizeSetter::SetSource(QQuickItem* source)
{
    // Without this, the former source would go on triggering Apply whenever its width changed.
    if (_source) {
        disconnect(_source, nullptr, this, nullptr);
    }
    _source = source;
    if (source != nullptr) {
        // Follows the source's width as it changes, rather than polling every frame.
        connect(source, &QQuickItem::widthChanged, this, &ScrollRectGridPageSizeSetter::Apply);
    }
    // The signal reports later changes only, so the present width is taken over here.
    Apply();
}

void ScrollRectGridPageSizeSetter::Apply()
{
    if (_source && Object() != nullptr) {
        Object()->setWidth(_source->width());
    }
}

}  // namespace folivo
