/*
 * Declares the scene helpers that answer what a seeker looks at, where the pointer presses, clicks
 * and drags, whether a click came with several fingers, which links may open and which of two
 * buttons shows. The component classes take their settings from QML properties and hook into the
 * scene by overriding OnCreate, OnReady or OnUpdate. Results leave through event members that
 * outside code subscribes to; the focus handler has Qt signals as well. References held in a
 * QPointer turn null when the object behind them is destroyed, so they need a check before use.
 */
#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuaternion>
#include <QQuickItem>
#include <QVector3D>

#include <array>

namespace folivo {

// A place and a turn in the 3D scene: what looks and what is looked at.
class Pose3D : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVector3D position MEMBER position)
    Q_PROPERTY(QVector3D eulerAngles READ EulerAngles WRITE SetEulerAngles)
public:
    using QObject::QObject;
    // Neither property of a pose has a notify signal, so a QML binding is not told when the pose
    // moves. Readers have to fetch the values anew each time they need them.
    QVector3D position;
    // The turn is kept as a quaternion, and the Euler angles, in degrees, are worked out on each
    // read. What is read can therefore differ in form from what was written: a yaw of 270 comes
    // back as -90, which is the same turn.
    QQuaternion rotation;
    QVector3D EulerAngles() const { return rotation.toEulerAngles(); }
    void SetEulerAngles(const QVector3D& angles) { rotation = QQuaternion::fromEulerAngles(angles); }
    // The rest direction is +Z, turned by the rotation. With Euler angles (0, 90, 0) Forward()
    // gives (1, 0, 0), up to rounding, and Right() gives (0, 0, -1).
    QVector3D Forward() const { return rotation.rotatedVector({0, 0, 1}); }
    QVector3D Up() const { return rotation.rotatedVector({0, 1, 0}); }
    QVector3D Right() const { return rotation.rotatedVector({1, 0, 0}); }
};

// Which targets lie in the viewing cone of a seeker. The cone is `_minFocusAngle` wide at
// `_minFocusValueBasicDistance` and narrows in proportion beyond it.
class LookAtFocusHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Pose3D* _focusSeeker READ FocusSeeker WRITE SetFocusSeeker)
    Q_PROPERTY(int _directionAxis MEMBER _directionAxis)
    Q_PROPERTY(int _fixedFocusAxis MEMBER _fixedFocusAxis)
    Q_PROPERTY(QList<folivo::Pose3D*> _targets MEMBER _targets)
    Q_PROPERTY(bool _checkFocus READ CheckFocus WRITE SetCheckFocus)
    Q_PROPERTY(float _minFocusAngle MEMBER _minFocusAngle)
    Q_PROPERTY(float _minFocusValueBasicDistance MEMBER _minFocusValueBasicDistance)
    Q_PROPERTY(float _minFocusDistance MEMBER _minFocusDistance)
public:
    // The numbers are part of the scene format, since `_directionAxis` is a plain int property.
    // The second three values are the opposites of the first three in the same order, so an
    // opposite lies 3 further on: Up is 1 and Down is 4.
    enum LookAtDirection { Forward = 0, Up = 1, Right = 2, Back = 3, Down = 4, Left = 5 };
    Q_ENUM(LookAtDirection)
    enum FixedFocusDirection { None = 0, X = 1, Y = 2, Z = 3 };
    Q_ENUM(FixedFocusDirection)
    using Component::Component;

    Pose3D* FocusSeeker() const { return _focusSeeker; }
    // Only the pointer changes here: no check runs, and the focused list and flag stay as they
    // were. FocusSeeker() answers null when no seeker was set or the one set has been destroyed;
    // it does not answer `_origin`.
    void SetFocusSeeker(Pose3D* seeker) { _focusSeeker = seeker; }
    bool CheckFocus() const { return _checkFocus; }
    void SetCheckFocus(bool check);
    bool IsFocused() const { return _isFocused; }
    // This is a reference to the handler's own list, so it shows whatever the list holds later.
    // Copy it to keep a snapshot, which is cheap because QList shares its data until one side
    // changes.
    const QList<Pose3D*>& FocusedObjects() const { return _focusedObjects; }
    Pose3D* LastFocusedObject() const;
    Pose3D* BestRatedFocusedObject() const;
    float GetFocusRating(const Pose3D* target) const;
    float AngleTo(const Pose3D* target) const;
    // One check now, as the frame step does.
    bool Check();

    // These events differ from the signals below only in the case of the first letter. Their
    // argument types include the handler, so one C++ subscriber can serve several handlers, while
    // the signals name the target alone.
    Event<LookAtFocusHandler*, Pose3D*> FocusFound;
    Event<LookAtFocusHandler*, Pose3D*> FocusLost;

signals:
    void focusFound(folivo::Pose3D* target);
    void focusLost(folivo::Pose3D* target);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    QPointer<Pose3D> _focusSeeker;
    // Held by value, so it lives exactly as long as the handler. Left untouched it sits at the
    // scene's zero point and faces +Z.
    Pose3D _origin;  // the seeker when the scene names none
    int _directionAxis = Forward;
    int _fixedFocusAxis = None;
    // Plain pointers that the list does not own. Unlike the seeker's QPointer they do not turn
    // null when a pose is destroyed, so a pose has to outlive its place in the list.
    QList<Pose3D*> _targets;
    bool _checkFocus = false;
    bool _isFocused = false;
    float _minFocusAngle = 60;
    float _minFocusValueBasicDistance = 1;
    float _minFocusDistance = 0;
    QList<Pose3D*> _focusedObjects;
};

// Presses, clicks and drags of the primary pointer inside and outside its object's rectangle.
class RectTransformInteractionListener : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _pointerDownInside READ PointerDownInside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pointerDownOutside READ PointerDownOutside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pointerUpInside READ PointerUpInside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pointerUpOutside READ PointerUpOutside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _clickInside READ ClickInside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _clickOutside READ ClickOutside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragBeginInside READ DragBeginInside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragBeginOutside READ DragBeginOutside CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragEndInside READ DragEndInSide CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragEndOutside READ DragEndOutside CONSTANT)
public:
    using Component::Component;
    // Each getter hands out the address of a member. The address stays the same for the listener's
    // whole life, which is what lets the properties be CONSTANT, and it must not be kept beyond
    // that life.
    VoidEvent* PointerDownInside() { return &_pointerDownInside; }
    VoidEvent* PointerDownOutside() { return &_pointerDownOutside; }
    VoidEvent* PointerUpInside() { return &_pointerUpInside; }
    VoidEvent* PointerUpOutside() { return &_pointerUpOutside; }
    VoidEvent* ClickInside() { return &_clickInside; }
    VoidEvent* ClickOutside() { return &_clickOutside; }
    VoidEvent* DragBeginInside() { return &_dragBeginInside; }
    VoidEvent* DragBeginOutside() { return &_dragBeginOutside; }
    VoidEvent* DragEndInSide() { return &_dragEndInside; }
    VoidEvent* DragEndOutside() { return &_dragEndOutside; }

    void OnPressed(QPointF position);
    void OnMoved(QPointF position);
    void OnReleased(QPointF position);

protected:
    void OnReady() override;

private:
    bool Contains(QPointF position) const;

    VoidEvent _pointerDownInside, _pointerDownOutside, _pointerUpInside, _pointerUpOutside, _clickInside, _clickOutside,
        _dragBeginInside, _dragBeginOutside, _dragEndInside, _dragEndOutside;
    QPointer<QQuickItem> _rt;
    bool _pressed = false;
    bool _downInside = false;
    bool _wasDragged = false;
    QPointF _downPosition;
};

// Tells a click that ended a gesture of several fingers from a plain one.
class MultiTouchClickEvaluator : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* onClickWithMultitouch READ OnClickWithMultitouch CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* onClickWithoutMultitouch READ OnClickWithoutMultitouch CONSTANT)
public:
    using Component::Component;
    VoidEvent* OnClickWithMultitouch() { return &_withMultitouch; }
    VoidEvent* OnClickWithoutMultitouch() { return &_withoutMultitouch; }
    Q_INVOKABLE void EvaluateClick();
    void OnTouches(int count, bool oneJustBegan);

protected:
    void OnReady() override;

private:
    bool _multiTouch = false;
    VoidEvent _withMultitouch;
    VoidEvent _withoutMultitouch;
};

// Opens the link of a tapped rich text: only web and mail addresses go to the system.
class OpenHyperlinks : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    static bool IsOpenable(const QString& link);
    Q_INVOKABLE bool OpenLink(const QString& link);
    // The link under a point of the label, in the label's coordinates.
    Q_INVOKABLE bool OpenLinkAt(QPointF position);

protected:
    void OnCreate() override;

private:
    QPointer<QQuickItem> _richTextLabel;
};

// Swaps an activate button and a deactivate button.
class SwitchActiveStateButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _activateButton MEMBER _activateButton)
    Q_PROPERTY(QQuickItem* _deactivateButton MEMBER _deactivateButton)
    Q_PROPERTY(bool _activateButtonVisible READ ActivateButtonVisible WRITE SetActivateButtonVisibleField)
    Q_PROPERTY(folivo::SceneEvent* _activateEvent READ ActivateEvent CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _deactivateEvent READ DeactivateEvent CONSTANT)
public:
    using Component::Component;
    bool ActivateButtonVisible() const { return _activateButtonVisible; }
    VoidEvent* ActivateEvent() { return &_activateEvent; }
    VoidEvent* DeactivateEvent() { return &_deactivateEvent; }
    Q_INVOKABLE void Initialize();
    Q_INVOKABLE void SetInteractionToActivate(bool activateButtonVisible);
    // The argument says which button to show next, not which action was asked for. A click on the
    // activate button passes false, so that the deactivate button takes its place, and the other
    // way round.
    Q_INVOKABLE void OnClickActivate() { SetInteractionToActivate(false); }
    Q_INVOKABLE void OnClickDeactivate() { SetInteractionToActivate(true); }

protected:
    void OnReady() override { Initialize(); }

private:
    // Setter for the scene property only: it stores the value but swaps no button and raises no
    // event. Code that wants the visible change has to call SetInteractionToActivate instead.
    void SetActivateButtonVisibleField(bool visible) { _activateButtonVisible = visible; }

    QPointer<QQuickItem> _activateButton;
    QPointer<QQuickItem> _deactivateButton;
    bool _activateButtonVisible = true;
    VoidEvent _activateEvent;
    VoidEvent _deactivateEvent;
    bool _initialized = false;
};

// Stateless helpers that work on any item, with no component needed. Window y grows downwards in
// Qt, so the lower corners have the greater y: an unturned, unscaled item 50 high with its top at
// 20 has them at 70.
class RectTransformUtils {
public:
    // In window coordinates: lower left, upper left, upper right, lower right.
    static std::array<QPointF, 4> GetWorldCorners(const QQuickItem* rt);
    static bool RectTransformCointainsWorldPoint(const QQuickItem* rt, QPointF worldPoint);
};

}  // namespace folivo
