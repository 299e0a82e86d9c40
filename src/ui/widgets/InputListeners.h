#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/widgets/EventSystem.h"

#include <QPointF>
#include <QPointer>

namespace folivo {
namespace ui {

// Follows the primary pointer (the mouse, or the first finger) of the window, wherever it goes.
class PrimaryPointerWatcher : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Component::Component;

protected:
    void OnCreate() override;
    // Scene positions.
    virtual void PointerDown(QPointF /*scene*/) {}
    virtual void PointerMoved(QPointF /*scene*/) {}
    virtual void PointerUp(QPointF /*scene*/) {}
    bool Inside(QPointF scene) const;
    double PixelRatio() const;
};

// Raises click and drag-begin events for presses inside or outside its item.
class RectTransformInteractionListener : public folivo::ui::PrimaryPointerWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _clickInside READ ClickInsideForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _clickOutside READ ClickOutsideForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragBeginInside READ DragInsideForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _dragBeginOutside READ DragOutsideForScene CONSTANT)
public:
    using PrimaryPointerWatcher::PrimaryPointerWatcher;
    VoidEvent& ClickInside() { return _clickInside; }
    VoidEvent& ClickOutside() { return _clickOutside; }
    VoidEvent& DragBeginInside() { return _dragBeginInside; }
    VoidEvent& DragBeginOutside() { return _dragBeginOutside; }

protected:
    void PointerDown(QPointF scene) override;
    void PointerMoved(QPointF scene) override;
    void PointerUp(QPointF scene) override;

private:
    SceneEvent* ClickInsideForScene() { return &_clickInside; }
    SceneEvent* ClickOutsideForScene() { return &_clickOutside; }
    SceneEvent* DragInsideForScene() { return &_dragBeginInside; }
    SceneEvent* DragOutsideForScene() { return &_dragBeginOutside; }

    VoidEvent _clickInside;
    VoidEvent _clickOutside;
    VoidEvent _dragBeginInside;
    VoidEvent _dragBeginOutside;
    bool _downInside = false;
    bool _wasDragged = false;
    bool _down = false;
    QPointF _downPosition;
};

// Raises an event for every press, inside or outside its item.
class RectTransformPressDownListener : public folivo::ui::PrimaryPointerWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _pressDownInside READ InsideForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pressDownOutside READ OutsideForScene CONSTANT)
public:
    using PrimaryPointerWatcher::PrimaryPointerWatcher;
    VoidEvent& PressDownInside() { return _pressDownInside; }
    VoidEvent& PressDownOutside() { return _pressDownOutside; }

protected:
    void PointerDown(QPointF scene) override { Inside(scene) ? _pressDownInside.Raise() : _pressDownOutside.Raise(); }

private:
    SceneEvent* InsideForScene() { return &_pressDownInside; }
    SceneEvent* OutsideForScene() { return &_pressDownOutside; }
    VoidEvent _pressDownInside;
    VoidEvent _pressDownOutside;
};

// Scales the event system's drag threshold to the display once, then goes.
class EventSystemDragThresholdSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::EventSystem* eventSystem MEMBER eventSystem)
public:
    using Component::Component;
    QPointer<EventSystem> eventSystem;

protected:
    void OnCreate() override;
};

// Picks touch input over the desktop's, once, then goes.
class EventSystemInputChooser : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::EventSystem* eventSystem MEMBER eventSystem)
    Q_PROPERTY(folivo::InputModule* desktopInputModule MEMBER desktopInputModule)
    Q_PROPERTY(folivo::InputModule* touchInputModule MEMBER touchInputModule)
public:
    using Component::Component;
    QPointer<EventSystem> eventSystem;
    QPointer<InputModule> desktopInputModule;
    QPointer<InputModule> touchInputModule;

protected:
    void OnCreate() override;
};

// Removes its own object when another event system is already loaded; otherwise switches its one on.
class EventSystemRemover : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::EventSystem* eventSystem MEMBER eventSystem)
    Q_PROPERTY(folivo::InputModule* desktopInputModule MEMBER desktopInputModule)
    Q_PROPERTY(folivo::InputModule* touchInputModule MEMBER touchInputModule)
public:
    using Component::Component;
    QPointer<EventSystem> eventSystem;
    QPointer<InputModule> desktopInputModule;
    QPointer<InputModule> touchInputModule;

protected:
    void OnCreate() override;
};

// Knows whether the on-screen keyboard is open.
class TouchScreenKeyboardListener : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wasOpen READ WasOpen NOTIFY openChanged)
public:
    using Component::Component;
    bool WasOpen() const { return _wasOpen; }

signals:
    void openChanged();

protected:
    void OnReady() override;

private:
    bool _wasOpen = false;
};

}  // namespace ui
}  // namespace folivo
