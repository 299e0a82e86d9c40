/*
 * Turns the primary pointer's presses, moves and releases into clicks and drags judged by whether
 * they began inside an item, and adds small components that set up the event system and follow the
 * on-screen keyboard. The watcher subscribes once and passes events on while it is active; the
 * interaction listener keeps the press state between them. The threshold setter and the input
 * chooser do their work on creation and then delete themselves.
 */
#include "ui/widgets/InputListeners.h"

#include "frame/native/PointerInput.h"
#include "platform/device/Device.h"
#include "ui/display/ScreenValues.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>

namespace folivo::ui {

void PrimaryPointerWatcher::OnCreate()
{
    // The app's one view of the primary pointer: presses, moves and releases as they happen.
    PointerInput& input = PointerInput::Instance();
    // Activity is checked at each event and not at subscription, so the component can be switched
    // on and off without subscribing again.
    input.Pressed.AddListener(this, [this](QPointF p) {
        if (IsActive()) {
            PointerDown(p);
        }
    });
    input.Moved.AddListener(this, [this](QPointF p) {
        if (IsActive()) {
            PointerMoved(p);
        }
    });
    input.Released.AddListener(this, [this](QPointF p) {
        if (IsActive()) {
            PointerUp(p);
        }
    });
}

// Falls back to 1 while the object has no window.
double PrimaryPointerWatcher::PixelRatio() const
{
    return Object() != nullptr && Object()->window() != nullptr ? Object()->window()->effectiveDevicePixelRatio() : 1.0;
}

bool PrimaryPointerWatcher::Inside(QPointF scene) const
{
    const QQuickItem* item = Object();
    return item != nullptr && item->contains(item->mapFromScene(scene));
}

void RectTransformInteractionListener::PointerDown(QPointF scene)
{
    _down = true;
    _downInside = Inside(scene);
    _wasDragged = false;
    // Kept in device pixels, the unit in which moves are compared with the drag threshold.
    _downPosition = scene * PixelRatio();
}

void RectTransformInteractionListener::PointerMoved(QPointF scene)
{
    if (!_down || _wasDragged) {
        return;
    }
    const QPointF d = scene * PixelRatio() - _downPosition;
    const double threshold = EventSystem::PixelDragThreshold();
    // Each axis is tested alone: with a threshold of 10, a move of 8 by 8 is no drag. At a pixel
    // ratio of 2, 6 scene units along one axis count as 12 and start one.
    if (std::abs(d.x()) > threshold || std::abs(d.y()) > threshold) {
        _downInside ? _dragBeginInside.Raise() : _dragBeginOutside.Raise();
        // Marks the press as a drag, so it raises one drag event and no click on release.
        _wasDragged = true;
    }
}

void RectTransformInteractionListener::PointerUp(QPointF scene)
{
    // A release whose press was not seen, for instance while inactive, is ignored.
    if (!_down) {
        return;
    }
    _down = false;
    if (!_wasDragged) {
        const bool inside = Inside(scene);
        // Press and release must fall on the same side; crossing the edge gives neither click.
        if (inside && _downInside) {
            _clickInside.Raise();
        } else if (!inside && !_downInside) {
            _clickOutside.Raise();
        }
    }
    _wasDragged = false;
    _downInside = false;
}

void EventSystemDragThresholdSetter::OnCreate()
{
    if (!eventSystem) {
        eventSystem = GetComponent<EventSystem>();
    }
    auto scale = [](EventSystem* system) {
        system->SetPixelThreshold(static_cast<int>(
            std::ceil(ScreenValues::GetUIPixelDistanceByDPI(static_cast<float>(system->PixelThreshold())))));
    };
    if (eventSystem) {
        scale(eventSystem);
    } else {
        for (EventSystem* system : EventSystem::All()) {
            scale(system);
        }
    }
    // The converted threshold replaces the old one, so the setter must not stay to scale it again.
    deleteLater();
}

void EventSystemInputChooser::OnCreate()
{
    if (desktopInputModule) {
        desktopInputModule->enabled = false;
    }
    if (touchInputModule) {
        touchInputModule->enabled = true;
    }
    deleteLater();
}

void EventSystemRemover::OnCreate()
{
    // When there is more than one event system, this object is removed and its modules are not
    // switched on.
    if (EventSystem::All().size() > 1) {
        if (Object() != nullptr) {
            Object()->deleteLater();
        }
        return;
    }
    if (eventSystem) {
        eventSystem->SetEnabled(true);
        if (desktopInputModule) {
            desktopInputModule->enabled = true;
        }
        if (touchInputModule) {
            touchInputModule->enabled = true;
        }
    }
}

void TouchScreenKeyboardListener::OnReady()
{
    _wasOpen = false;
    auto follow = [this] {
        const bool open = Device::Current().KeyboardVisible() || QGuiApplication::inputMethod()->isVisible();
        if (open != _wasOpen) {
            _wasOpen = open;
            emit openChanged();
        }
    };
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, follow);
    // Reports a keyboard that is already open, for which no change signal would come.
    follow();
}

}  // namespace folivo::ui
