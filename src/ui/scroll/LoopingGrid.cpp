/*
 * Turns drags and calls to move into positions of the content, and settles on a cell when a drag
 * ends. Drags, tween steps, direct moves and outside changes of the content's x all pass through
 * UpdateContentPosition, which applies the loop step and then looks at which cells have come into
 * view. A finished drag goes from DragTarget through wrapping or clamping to MoveTo, and a
 * completed move ends in EndOfSnap, which reports the snap. Start has to run first, since it lets
 * the subclass set sizes and connects the content.
 */
#include "ui/scroll/LoopingGrid.h"

#include "platform/scene/FrameLoop.h"
#include "ui/scroll/CellIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace folivo {

LoopingGrid::LoopingGrid(QQuickItem* parent, Rules rules) : PointerArea(parent), _rules(rules)
{
}

void LoopingGrid::componentComplete()
{
    PointerArea::componentComplete();
    Start();
}

void LoopingGrid::Start()
{
    // A second run would connect the content twice and let OnStart scale its thresholds again.
    if (_started) {
        return;
    }
    _started = true;
    OnStart();
    if (_content) {
        _lastContentX = _content->x();
        // The strip follows its content however it moves, as it would in a step of every frame; a frame in
        // which the content stands still has nothing to do.
        connect(_content, &QQuickItem::xChanged, this, [this] {
            // The setX in UpdateContentPosition emits xChanged at once; without this flag the
            // position would be stepped again from inside its own update.
            if (!_updating && _content) {
                UpdateContentPosition(_content->position());
            }
        });
    }
}

LoopStrip LoopingGrid::Strip() const
{
    // Built afresh for each use, so changed sizes, neighbours or content count from the next call
    // on.
    LoopStrip strip;
    strip.content = _content;
    strip.cellWidth = _cellSize.width();
    strip.left = _visibleLeft;
    strip.right = _visibleRight;
    strip.tolerance = _rules.homeTolerance;
    strip.currentXPassesZero = _rules.currentXPassesZero;
    return strip;
}

double LoopingGrid::GetCurrentScrollValue() const
{
    if (!_content) {
        return 0;
    }
    // Four cells of 100 at x = -100 give 100 / 400 = 0.25 when looping and 100 / 300 otherwise;
    // VisibleIndexes multiplies by 4 or by 3 to match, and both lead to cell 1.
    const double range = _content->width() - (_loopable ? 0 : _cellSize.width());
    return range != 0 ? std::abs(_content->x() / range) : 0;
}

QList<int> LoopingGrid::GetVisibleChildIndexes() const
{
    return Strip().VisibleIndexes(CellCount(), GetCurrentScrollValue(), _loopable);
}

void LoopingGrid::UpdateContentPosition(QPointF p)
{
    if (!_content || !std::isfinite(p.x())) {
        return;
    }
    const double x = _loopable ? Strip().Step(p.x(), _lastContentX) : p.x();
    _updating = true;
    _content->setX(x);
    _updating = false;
    // Taken after the step, so that a wrap by the strip's width is not read as a change of
    // direction next time.
    _lastContentX = _content->x();
    CheckVisibility();
}

void LoopingGrid::CheckVisibility()
{
    const QList<QQuickItem*> cells = Strip().Cells();
    QList<QPointer<QQuickItem>> now;
    for (int i : GetVisibleChildIndexes()) {
        if (i >= 0 && i < cells.size()) {
            QQuickItem* cell = cells.at(i);
            // Compared with the previous look, so a cell is reported when it arrives and not while
            // it stays. A destroyed cell's pointer has become null and matches nothing.
            const bool was = std::any_of(_visibleChildren.begin(), _visibleChildren.end(),
                                         [cell](const QPointer<QQuickItem>& v) { return v == cell; });
            if (!was) {
                _cellScrollsIn.Raise(i);
            }
            now << cell;
        }
    }
    _visibleChildren = now;
    OnVisibilityChecked();
}

void LoopingGrid::KillTween()
{
    // Held until the kill is done: the tween may be the one whose completion got here.
    if (const std::shared_ptr<Tween> tween = std::exchange(_tweener, nullptr)) {
        tween->Kill(false);
    }
}

void LoopingGrid::OnBeginDrag(PointerData& data)
{
    if (!_interactable) {
        return;
    }
    KillTween();
    _deltaDrag = data.delta * DragSumScale();
    // Holds the start time while the drag runs; OnEndDrag turns it into the duration that
    // DragTarget reads.
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime();
    _beginDrag.Raise(_currentIndex);
}

void LoopingGrid::OnDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta * DragSumScale();
    // Added to the content's present x rather than to its x at the press, so a wrap in the middle
    // of a drag does not make it jump.
    UpdateContentPosition(QPointF(_content->x() + data.delta.x() * ContentScale(), _content->y()));
}

int LoopingGrid::DragTarget() const
{
    const double cell = _cellSize.width();
    const double dx = _deltaDrag.x();
    const double speed = _dragSpeedForPageSwitch.x();
    const double threshold = _pageSwitchThreshold.x();
    // A drag to the right shows the previous cell.
    if (_dragTimeDuration <= _maxTimeForFastSwipePageSwitch && speed > 0) {
        if (dx >= speed) {
            return _currentIndex - 1;
        }
        if (dx <= -speed) {
            return _currentIndex + 1;
        }
    }
    // A drag of more than one cell has shown where it wants to be: the nearest cell.
    if (threshold > 0 && std::abs(dx) <= cell) {
        if (dx >= threshold) {
            return _currentIndex - 1;
        }
        if (dx <= -threshold) {
            return _currentIndex + 1;
        }
    }
    return NearestCell(-_content->x() / cell);
}

void LoopingGrid::OnEndDrag(PointerData& data)
{
    if (!_interactable || !_content) {
        return;
    }
    _deltaDrag += data.delta * DragSumScale();
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime() - _dragTimeDuration;
    // DragTarget divides by the cell width, so a width of 0 must stop here.
    if (!_snapToGrid || _cellSize.width() <= 0) {
        return;
    }
    const int n = CellCount();
    int a = DragTarget();
    if (a >= n) {
        OnDraggedPastLast();
        a = _loopable ? 0 : std::max(0, n - 1);
    } else if (a < 0) {
        a = _loopable ? std::max(0, n - 1) : 0;
    }
    // The switch events go out before MoveTo, while _currentIndex still names the old cell.
    if (a > _currentIndex) {
        _switchToNext.Raise(a);
    } else if (a < _currentIndex) {
        _switchToPrevious.Raise(a);
    }
    MoveTo(a, true);
}

void LoopingGrid::MoveTo(int index, bool animated)
{
    KillTween();
    if (!_content) {
        return;
    }
    const QList<QQuickItem*> cells = Strip().Cells();
    const bool exists = index >= 0 && index < cells.size();
    if (!exists && !_rules.missingCellIsStart) {
        return;
    }
    // The place where the cell stands now, not its home: a cell 0 sent to 400 gives -400, so the
    // content runs on past the end instead of back through the strip.
    const double target = exists ? -cells.at(index)->x() : 0;
    // Set before the tween has run, so a further MoveToNext counts from the goal and not from the
    // cell in view.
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
    // Sets the target itself once more, since a tolerance of 0 compares places for exact equality.
    _tweener->OnComplete([this, target] {
        if (_content) {
            UpdateContentPosition(QPointF(target, _content->y()));
        }
        EndOfSnap();
    });
}

void LoopingGrid::EndOfSnap()
{
    // The finished tween is dropped before the event, so a handler may start a new move without
    // having it killed here.
    KillTween();
    _snapped.Raise(_currentIndex);
}

int LoopingGrid::MoveToNext(bool animated)
{
    const int n = CellCount();
    int index = _currentIndex + 1;
    // Rewinding follows _autoRewind and not _loopable: after the last of 4 cells comes 0 with it
    // and 3 without. Even when the index stays the same, the event is raised and the move made.
    if (index >= n) {
        index = _autoRewind ? 0 : std::max(0, n - 1);
    }
    _switchToNext.Raise(index);
    MoveTo(index, animated);
    return index;
}

int LoopingGrid::MoveToPrevious(bool animated)
{
    const int n = CellCount();
    int index = _currentIndex - 1;
    if (index < 0) {
        index = _autoRewind ? std::max(0, n - 1) : 0;
    }
    _switchToPrevious.Raise(index);
    MoveTo(index, animated);
    return index;
}

}  // namespace folivo
