/*
 * Two pointer areas and a plain value object make up the gesture layer: one area raises swipe
 * events, the other turns a 3D placement that a view can bind to. Each area collects its state
 * from the begin, drag and end handlers, in that order, and is configured through properties. The
 * swipe area reports through its four events, while the rotation area writes its result into the
 * target, whose change signal then informs the view. The target is only referenced, so it may
 * vanish at any time.
 */
#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/widgets/PointerArea.h"

#include <QPointer>
#include <QQuaternion>
#include <QVector3D>

namespace folivo {

// Turns a drag on its item into swipe events, by the speed of a short horizontal drag and by the distance
// between where the drag began and where it ended.
class SwipeObject : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SwipeDirection swipeDirection MEMBER swipeDirection)
    Q_PROPERTY(SwipeMode swipeMode MEMBER swipeMode)
    Q_PROPERTY(QPointF dragSpeedForPageSwitch MEMBER dragSpeedForPageSwitch)
    Q_PROPERTY(double maxTimeForFastSwipePageSwitch MEMBER maxTimeForFastSwipePageSwitch)
    Q_PROPERTY(double minSwipeDistance MEMBER minSwipeDistance)
    Q_PROPERTY(folivo::SceneEvent* _swipeLeft READ LeftForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _swipeRight READ RightForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _swipeUp READ UpForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _swipeDown READ DownForScene CONSTANT)
public:
    // The checks compare for equality with one value or All, not by bits, so a new combination
    // would need its own case there. None blocks both axes.
    enum class SwipeDirection { None = 0, Horizontal = 1, Vertical = 2, All = 3 };
    Q_ENUM(SwipeDirection)
    enum class SwipeMode { SpeedWhileDragging = 0, DistanceBetweenUpAndDown = 1, All = 2 };
    Q_ENUM(SwipeMode)

    explicit SwipeObject(QQuickItem* parent = nullptr) : PointerArea(parent) {}

    // Listeners attach to the item's own event objects, which live as long as the item does.
    VoidEvent& SwipeLeft() { return _swipeLeft; }
    VoidEvent& SwipeRight() { return _swipeRight; }
    VoidEvent& SwipeUp() { return _swipeUp; }
    VoidEvent& SwipeDown() { return _swipeDown; }
    // Returns the scaled value once the item is complete, and the configured one before that.
    QPointF DragSpeed() const { return dragSpeedForPageSwitch; }
    double MinSwipeDistance() const { return minSwipeDistance; }

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    SwipeDirection swipeDirection = SwipeDirection::All;
    SwipeMode swipeMode = SwipeMode::All;
    // Despite the name, x is a distance: the sum of horizontal movement that a fast swipe must
    // reach.
    QPointF dragSpeedForPageSwitch{40, 40};
    // The longest time since the drag began, in the frame loop's unscaled time, at which that sum
    // still counts as a fast swipe.
    double maxTimeForFastSwipePageSwitch = 0.2;
    // Applies to each axis separately, not to the length of the diagonal: 30 across and 30 up
    // stays below 40 on both.
    double minSwipeDistance = 40;

protected:
    // Values assigned after this call are used as they are, without scaling.
    void componentComplete() override;
    // An override must call this one, because the flag that ends detection for the drag is private
    // and is set only here.
    virtual void SwipeDetected();
    // The base version also records the direction in private flags; an override that merely
    // returns true leaves them unset, and no event follows from it.
    virtual bool SwipeHorizontalOnDragSpeedTest(QPointF deltaDrag, double dragTimeDuration);
    // Scales the configured distances to the display (done once, when the item is complete).
    void ScaleToDisplay();

private:
    bool Speed() const { return swipeMode == SwipeMode::SpeedWhileDragging || swipeMode == SwipeMode::All; }
    bool Distance() const { return swipeMode == SwipeMode::DistanceBetweenUpAndDown || swipeMode == SwipeMode::All; }
    bool HorizontalAllowed() const
    {
        return swipeDirection == SwipeDirection::Horizontal || swipeDirection == SwipeDirection::All;
    }
    bool VerticalAllowed() const
    {
        return swipeDirection == SwipeDirection::Vertical || swipeDirection == SwipeDirection::All;
    }
    // The scene gets pointers to members, so the item keeps ownership and the addresses stay
    // constant, as the properties promise.
    SceneEvent* LeftForScene() { return &_swipeLeft; }
    SceneEvent* RightForScene() { return &_swipeRight; }
    SceneEvent* UpForScene() { return &_swipeUp; }
    SceneEvent* DownForScene() { return &_swipeDown; }

    VoidEvent _swipeLeft;
    VoidEvent _swipeRight;
    VoidEvent _swipeUp;
    VoidEvent _swipeDown;
    // The begin event's position less its delta, so movement made before the drag was recognised
    // counts toward the distance.
    QPointF _pressDownPosition;
    // Running sum of the event deltas; movement back reduces it.
    QPointF _deltaDrag;
    double _dragTimeDuration = 0;
    double _dragTimeStart = 0;
    // Stays set from the report until the next drag begins.
    bool _swipeDetected = false;
    // The four direction flags are cleared together at the start of a drag and read when the swipe
    // is reported.
    bool _left = false;
    bool _right = false;
    bool _up = false;
    bool _down = false;
    bool _scaled = false;
};

// A 3D object's placement as plain values: the app draws no 3D scene of its own, so a view shows these.
class SceneTransform3D : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuaternion rotation READ Rotation WRITE SetRotation NOTIFY changed)
    Q_PROPERTY(QVector3D eulerAngles READ EulerAngles NOTIFY changed)
    Q_PROPERTY(QVector3D localScale MEMBER localScale NOTIFY changed)
public:
    using QObject::QObject;
    QQuaternion Rotation() const { return _rotation; }
    void SetRotation(const QQuaternion& q)
    {
        // Each turn multiplies onto the previous rotation, so normalizing here keeps rounding
        // errors from building up. The signal goes out even if the value is unchanged.
        _rotation = q.normalized();
        emit changed();
    }
    QVector3D EulerAngles() const { return _rotation.toEulerAngles(); }
    // A write through the property emits the change signal; a direct write from C++ does not.
    QVector3D localScale{1, 1, 1};

signals:
    void changed();

private:
    QQuaternion _rotation;
};

// Turns a 3D object with the finger, relative to the view, and lets it spin on with decreasing speed.
class DragRotationObject : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RotationAxes _mode MEMBER _mode)
    Q_PROPERTY(folivo::SceneTransform3D* _targetTransform MEMBER _target)
    Q_PROPERTY(double _decelarationStrength MEMBER _decelarationStrength)
    Q_PROPERTY(double _normalizedDragSpeedMultiplier MEMBER _normalizedDragSpeedMultiplier)
public:
    // YAxis keeps only the change in the y angle and applies it about the object's own y axis.
    enum class RotationAxes { AllAxes = 0, YAxis = 1 };
    Q_ENUM(RotationAxes)

    static constexpr double kMinRotDeltaForStartingDecelaration = 0.005;
    // Degrees per unit of pointer movement for a target of scale 1.
    static constexpr double kRotationStrengthMultiplier = 10;
    // Units covered by a drag over the window's full height; at 10 degrees each that is 180
    // degrees with a multiplier of 1.
    static constexpr double kBasicNormalizedDragScaleValue = 18;

    explicit DragRotationObject(QQuickItem* parent = nullptr);
    ~DragRotationObject() override;

    void SetTarget(SceneTransform3D* target) { _target = target; }
    void SetMode(RotationAxes mode) { _mode = mode; }
    // Takes any number; the range is settled when a drag ends, where 1 or more means no spin.
    void SetDecelarationStrength(double s) { _decelarationStrength = s; }
    bool IsSlowingDown() const { return _isSlowingDown; }
    QVector3D RotationDelta() const { return _rotationDelta; }

    void OnInitializePotentialDrag(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    // One step of the spin after the finger lifted; public for tests that count the steps.
    void SlowingStep();

private:
    void Rotate(const QVector3D& delta);
    QVector3D PointerPoint(QPointF screen) const;
    // Repeated calls with the same argument change nothing, so callers need not know whether the
    // hook exists.
    void EnsureFrames(bool on);

    RotationAxes _mode = RotationAxes::AllAxes;
    // Becomes null when the target is destroyed; drags and spin steps then turn nothing.
    QPointer<SceneTransform3D> _target;
    // The share of the turn lost per frame, so 0.1 keeps nine tenths.
    double _decelarationStrength = 0.1;
    double _normalizedDragSpeedMultiplier = 1;
    QVector3D _lastPointInTargetSpace;
    // The latest turn in degrees about x and y, set by the drag and then shrunk by the spin.
    QVector3D _rotationDelta;
    bool _isDragged = false;
    bool _isSlowingDown = false;
    QPointF _pointer;
    // Zero means that no frame hook is registered.
    int _hook = 0;
};

}  // namespace folivo
