/*
 * Adds speed to short swipes and delays the stop that a touch brings to a moving list. A press
 * resets the state of the touch and starts a short wait; a drag, or a release without one, ends
 * the wait before it can stop the list. The boost is then given once per touch, either at the end
 * of the drag or on release. The subclass at the end passes its drags on as events after the
 * scroll view has handled them.
 */
#include "ui/scroll/MUScrollRect.h"

#include "platform/scene/FrameLoop.h"

#include <algorithm>

namespace folivo {

MUScrollRect::MUScrollRect(QQuickItem* parent) : ScrollView(parent)
{
}

MUScrollRect::~MUScrollRect()
{
    // The waiting call captures this object, so it must not outlive it.
    StopWait();
}

void MUScrollRect::StopWait()
{
    if (_tapAndHoldCall != 0) {
        FrameLoop::Instance().CancelCall(_tapAndHoldCall);
        _tapAndHoldCall = 0;
    }
}

void MUScrollRect::OnInitializePotentialDrag(PointerData& data)
{
    _pointerDownPos = data.position;
    _waitForStopScrolling = true;
    _dragBegan = false;
    _dragEnded = false;
    _dragEventFrames = 0;
    _velocityFrom0FramesFastSwipe = {};
    // Read while the list still moves: a swipe on a moving list may take up to 9 drag events and
    // still be boosted, against 4 on one at rest.
    _isAccellerationSwipe = !Velocity().isNull();
    StopWait();
    // A finger that rests on a moving list stops it; the toolkit's own stop on press does not run.
    _tapAndHoldCall = FrameLoop::Instance().CallLater(
        this, 0.034,
        [this] {
            _tapAndHoldCall = 0;
            if (_waitForStopScrolling) {
                _waitForStopScrolling = false;
                StopMovement();
            }
        },
        TimeKind::Unscaled);
}

void MUScrollRect::OnBeginDrag(PointerData& data)
{
    _waitForStopScrolling = false;
    _dragBegan = true;
    _dragEnded = false;
    StopWait();
    ScrollView::OnBeginDrag(data);
}

void MUScrollRect::OnDrag(PointerData& data)
{
    _waitForStopScrolling = false;
    _dragEventFrames += 1;
    ScrollView::OnDrag(data);
}

void MUScrollRect::OnEndDrag(PointerData& data)
{
    // The base goes first, so the boost is added to the velocity it leaves behind.
    ScrollView::OnEndDrag(data);
    if (_dragEnded) {
        return;
    }
    _dragEnded = true;
    if (_dragEventFrames < _maxDragFrames ||
        (_isAccellerationSwipe && _dragEventFrames < _maxDragFramesAccelarationSwipe)) {
        SetVelocityByFastSwipe(data.position - _pointerDownPos);
    }
}

void MUScrollRect::OnPointerUp(PointerData& data)
{
    // A flick that ended before any drag was reported still throws the list, now and in the next frame.
    if (!_dragBegan && _dragEventFrames == 0 && !_dragEnded && _waitForStopScrolling) {
        _dragEnded = true;
        _waitForStopScrolling = false;
        _velocityFrom0FramesFastSwipe = SetVelocityByFastSwipe(data.position - _pointerDownPos);
        WakeUp();
    }
}

QPointF MUScrollRect::SetVelocityByFastSwipe(QPointF input)
{
    QPointF v = Velocity();
    // Speed against the swipe is dropped for each axis on its own, so a reversing flick does not
    // first have to use it up.
    if ((input.x() > 0 && v.x() < 0) || (input.x() < 0 && v.x() > 0)) {
        v.setX(0);
    }
    if ((input.y() > 0 && v.y() < 0) || (input.y() < 0 && v.y() > 0)) {
        v.setY(0);
    }
    // A swipe of 30 over 2 drag events adds 30 × 20 = 600. The lower bound of 1 keeps a flick with
    // no drag events from dividing by zero.
    const double factor = 40.0 / std::max(1, _dragEventFrames);
    SetVelocity(v + input * factor);
    return Velocity();
}

void MUScrollRect::LateStep()
{
    if (!IsPointerDown()) {
        if (!_velocityFrom0FramesFastSwipe.isNull()) {
            SetVelocity(_velocityFrom0FramesFastSwipe);
        }
        // Cleared after one use; WantsFrames asks for frames as long as it is set.
        _velocityFrom0FramesFastSwipe = {};
    }
    ScrollView::LateStep();
}

void ScrollRectHeaderAndFooter::OnBeginDrag(PointerData& data)
{
    MUScrollRect::OnBeginDrag(data);
    onDragStart.Raise(data);
}

void ScrollRectHeaderAndFooter::OnDrag(PointerData& data)
{
    MUScrollRect::OnDrag(data);
    onDragging.Raise(data);
}

void ScrollRectHeaderAndFooter::OnEndDrag(PointerData& data)
{
    MUScrollRect::OnEndDrag(data);
    onDragEnd.Raise(data);
}

}  // namespace folivo
