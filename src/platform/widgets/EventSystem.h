#pragma once

#include "platform/scene/Component.h"

#include <QPointer>

namespace folivo {

// One source of pointer input of the event system (the desktop's mouse and keyboard, or touch).
class InputModule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled MEMBER enabled)
public:
    using QObject::QObject;
    bool enabled = true;
};

// The scene's dispatcher of pointer events: its pixel drag threshold is where a press becomes a drag for
// every pointer area that does not set its own.
class EventSystem : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pixelDragThreshold READ PixelThreshold WRITE SetPixelThreshold)
    Q_PROPERTY(folivo::InputModule* desktopInputModule MEMBER desktopInputModule)
    Q_PROPERTY(folivo::InputModule* touchInputModule MEMBER touchInputModule)
public:
    static constexpr int kDefaultPixelDragThreshold = 10;

    using Component::Component;

    int PixelThreshold() const { return _pixelDragThreshold; }
    void SetPixelThreshold(int pixels) { _pixelDragThreshold = std::max(0, pixels); }

    // The first active event system of the loaded scenes, or null.
    static EventSystem* Current();
    static QList<EventSystem*> All();
    // The threshold in device pixels that pointer areas use by default.
    static int PixelDragThreshold();

    QPointer<InputModule> desktopInputModule;
    QPointer<InputModule> touchInputModule;

private:
    int _pixelDragThreshold = kDefaultPixelDragThreshold;
};

}  // namespace folivo
