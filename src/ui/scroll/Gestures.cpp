/*
 * Pointer drags become two things here: swipe events with a direction, and turns of a 3D object. A
 * swipe is judged from what was gathered since the drag began, by travel against time while the
 * finger moves and at the lift, where the distance between the two ends counts too. The rotation
 * half converts pointer movement into degrees, applies them at once and keeps the last turn, so
 * that a frame hook can go on with it after the lift, reduced by the deceleration. Both halves
 * need the begin handler to run first, since it resets what the later ones read.
 */
#include "ui/scroll/Gestures.h"

#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"
#include "ui/display/ScreenValues.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivo {

void SwipeObject::componentComplete()
{
    // By now the scene has assigned its property values, so the scaling below works on the
    // configured distances.
    PointerArea::componentComplete();
    ScaleToDisplay();
}

void SwipeObject::ScaleToDisplay()
{
    // Scaling overwrites the configured fields, so a second run would scale values that are
    // already scaled.
    if (_scaled) {
        return;
    }
    _scaled = true;
    const QSize screen = Device::Current().ScreenSize();
    // An unknown screen size becomes the largest double, which in effect switches the upper limit
    // off.
    const double w = screen.width() > 0 ? screen.width() : std::numeric_limits<double>::max();
    const double h = screen.height() > 0 ? screen.height() : std::numeric_limits<double>::max();
    const double d = ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(minSwipeDistance));
    // A result under 5 is raised to 5, and one that reaches the screen's width or height is
    // dropped for the configured value. On a 640 x 1136 screen, 40 scaled to 80 gives 80, but
    // scaled to 700 it stays 40.
    if (d < 5) {
        minSwipeDistance = 5;
    } else if (d < w && d < h) {
        minSwipeDistance = d;
    }
    const double xs = ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(dragSpeedForPageSwitch.x()));
    const double ys = ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(dragSpeedForPageSwitch.y()));
    double x = dragSpeedForPageSwitch.x();
    double y = dragSpeedForPageSwitch.y();
    // The minimum of 5 applies to a positive setting only, and each axis is limited by its own
    // side of the screen.
    if (x > 0 && xs < 5) {
        x = 5;
    } else if (xs < w) {
        x = xs;
    }
    if (y > 0 && ys < 5) {
        y = 5;
    } else if (ys < h) {
        y = ys;
    }
    dragSpeedForPageSwitch = QPointF(x, y);
}

void SwipeObject::OnBeginDrag(PointerData& data)
{
    _swipeDetected = _left = _right = _up = _down = false;
    if (Speed()) {
        // The begin event already carries movement, so its delta starts the sum.
        _deltaDrag = data.delta;
        _dragTimeStart = FrameLoop::Instance().UnscaledTime();
    }
    if (Distance()) {
        _pressDownPosition = data.position - data.delta;  // where the drag began
    }
}

void SwipeObject::OnDrag(PointerData& data)
{
    // After a reported swipe the rest of the drag is ignored, which keeps one drag from being
    // reported twice.
    if (!Speed() || _swipeDetected) {
        return;
    }
    _deltaDrag += data.delta;
    _dragTimeDuration = FrameLoop::Instance().UnscaledTime() - _dragTimeStart;
    if (SwipeHorizontalOnDragSpeedTest(_deltaDrag, _dragTimeDuration)) {
        SwipeDetected();
    }
}

void SwipeObject::OnEndDrag(PointerData& data)
{
    if (_swipeDetected) {
        return;
    }
    bool detected = false;
    if (Speed()) {
        _deltaDrag += data.delta;
        _dragTimeDuration = FrameLoop::Instance().UnscaledTime() - _dragTimeStart;
        detected = SwipeHorizontalOnDragSpeedTest(_deltaDrag, _dragTimeDuration);
    }
    // Only the two ends count here: a drag that goes out 100 and comes back to 10 is no swipe with
    // a minimum of 40.
    if (Distance()) {
        const QPointF p = data.position;
        const QPointF s = _pressDownPosition;
        if (std::abs(s.x() - p.x()) >= minSwipeDistance && HorizontalAllowed()) {
            if (p.x() > s.x()) {
                _right = detected = true;
            } else if (p.x() < s.x()) {
                _left = detected = true;
            }
        }
        if (std::abs(s.y() - p.y()) >= minSwipeDistance && VerticalAllowed()) {
            if (p.y() > s.y()) {
                _up = true;
            } else if (p.y() < s.y()) {
                _down = true;
            }
            // Reports any horizontal swipe found above as well, so a long diagonal drag can raise
            // two events.
            if (_up || _down) {
                SwipeDetected();
                return;
            }
        }
    }
    if (detected) {
        SwipeDetected();
    }
}

bool SwipeObject::SwipeHorizontalOnDragSpeedTest(QPointF deltaDrag, double dragTimeDuration)
{
    // Both limits are inclusive. With 40 and 0.2, a sum of -45 after 0.15 sets the left flag;
    // after 0.3 it fails here, and only the distance test at the lift can still report the drag.
    if (std::abs(deltaDrag.x()) >= dragSpeedForPageSwitch.x() && dragTimeDuration <= maxTimeForFastSwipePageSwitch &&
        HorizontalAllowed()) {
        if (deltaDrag.x() > 0) {
            _right = true;
        } else if (deltaDrag.x() < 0) {
            _left = true;
        }
        return true;
    }
    return false;
}

void SwipeObject::SwipeDetected()
{
    // Marks the drag as handled. Left goes before right and up before down, so at most one event
    // per axis is raised.
    _swipeDetected = true;
    if (_left) {
        _swipeLeft.Raise();
    } else if (_right) {
        _swipeRight.Raise();
    }
    if (_up) {
        _swipeUp.Raise();
    } else if (_down) {
        _swipeDown.Raise();
    }
}

DragRotationObject::DragRotationObject(QQuickItem* parent) : PointerArea(parent)
{
}

DragRotationObject::~DragRotationObject()
{
    // The hook's callback captures this object, so it must not outlive it.
    EnsureFrames(false);
}

void DragRotationObject::EnsureFrames(bool on)
{
    if (on && _hook == 0) {
        // The hook steps the spin, idles during a drag and removes itself on the first frame that
        // has neither.
        _hook = FrameLoop::Instance().AddFrameHook(this, [this] {
            if (_isSlowingDown) {
                SlowingStep();
            } else if (!_isDragged) {
                EnsureFrames(false);
            }
        });
    } else if (!on && _hook != 0) {
        FrameLoop::Instance().RemoveFrameHook(_hook);
        _hook = 0;
    }
}

QVector3D DragRotationObject::PointerPoint(QPointF screen) const
{
    // The pointer on a plane through the object, in units of an object of size 1 that fills the view's
    // height: a drag across the whole view turns such an object by the same angle on any screen.
    const double h = window() != nullptr ? window()->height() * PixelRatio() : 1.0;
    // With a window height of 1800 after the pixel ratio and a multiplier of 1, a movement of 100
    // makes 1 unit. The lower bound of 1 prevents a division by zero.
    const double scale = kBasicNormalizedDragScaleValue * _normalizedDragSpeedMultiplier / std::max(1.0, h);
    return QVector3D(static_cast<float>(screen.x() * scale), static_cast<float>(screen.y() * scale), 0);
}

void DragRotationObject::OnInitializePotentialDrag(PointerData& /*data*/)
{
    // A touch alone stops a running spin, before any movement makes it a drag.
    _isSlowingDown = false;
}

void DragRotationObject::OnBeginDrag(PointerData& data)
{
    _isSlowingDown = false;
    // The first turn is measured from here, so the object does not jump when the drag starts.
    _lastPointInTargetSpace = PointerPoint(data.position);
    _rotationDelta = {};
    _isDragged = true;
    EnsureFrames(true);
}

void DragRotationObject::OnDrag(PointerData& data)
{
    // The turn follows the pointer at once; the spin after it lifts runs per frame.
    const QVector3D p = PointerPoint(data.position);
    // Cleared on each event, so a last event without movement leaves nothing to spin on with.
    _rotationDelta = {};
    if (p != _lastPointInTargetSpace && _target) {
        const QVector3D d = p - _lastPointInTargetSpace;
        const QVector3D s = _target->localScale;
        // Sideways movement turns about y, vertical movement about x, and a larger target turns
        // less: 1 unit at scale 2 gives -5 degrees. A zero scale leaves that axis unturned.
        if (std::abs(d.x()) > std::numeric_limits<float>::denorm_min() && s.x() != 0) {
            _rotationDelta.setY(static_cast<float>(-d.x() * kRotationStrengthMultiplier / s.x()));
        }
        if (std::abs(d.y()) > std::numeric_limits<float>::denorm_min() && s.y() != 0) {
            _rotationDelta.setX(static_cast<float>(-d.y() * kRotationStrengthMultiplier / s.y()));
        }
        Rotate(_rotationDelta);
    }
    _lastPointInTargetSpace = p;
}

void DragRotationObject::OnEndDrag(PointerData& /*data*/)
{
    _isDragged = false;
    _isSlowingDown = false;
    if (_decelarationStrength < 1 &&
        std::max(std::abs(_rotationDelta.x()), std::abs(_rotationDelta.y())) > kMinRotDeltaForStartingDecelaration) {
        // After the test above this can only lift a negative strength to 0, at which the spin
        // keeps its speed until a new touch.
        _decelarationStrength = std::clamp(_decelarationStrength, 0.0, 1.0);
        _isSlowingDown = true;
        EnsureFrames(true);
    }
}

void DragRotationObject::SlowingStep()
{
    const auto s = static_cast<float>(_decelarationStrength);
    // The reduction is per frame, whatever the frame's length. At 0.1 a turn of 2 degrees becomes
    // 1.8, then 1.62, and drops below 0.005 at step 57, which is still applied before the spin
    // ends.
    _rotationDelta.setX(_rotationDelta.x() - _rotationDelta.x() * s);
    _rotationDelta.setY(_rotationDelta.y() - _rotationDelta.y() * s);
    if (std::abs(_rotationDelta.x()) < kMinRotDeltaForStartingDecelaration &&
        std::abs(_rotationDelta.y()) < kMinRotDeltaForStartingDecelaration) {
        _isSlowingDown = false;
    }
    Rotate(_rotationDelta);
}

void DragRotationObject::Rotate(const QVector3D& delta)
{
    if (!_target) {
        return;
    }
    // Turned in the view's frame (the finger's), then kept to the object's own y axis when asked.
    const QQuaternion before = _target->Rotation();
    // Multiplying from the left turns about the view's axes; the right-hand product below turns
    // about the object's own.
    QQuaternion after = QQuaternion::fromEulerAngles(delta) * before;
    if (_mode == RotationAxes::YAxis) {
        // A step across the half turn does no harm: from 179 to -179 the difference is -358, the
        // same rotation as 2 degrees.
        const QVector3D change = after.toEulerAngles() - before.toEulerAngles();
        after = before * QQuaternion::fromAxisAndAngle(0, 1, 0, change.y());
    }
    _target->SetRotation(after);
}

}  // namespace folivo
