#pragma once

#include "platform/scene/Component.h"

namespace folivo {

// Every full-screen content screen: while it shows, the app runs at a lower frame rate and the device stays
// awake. Leaving restores the frame rate that was in force when this screen was shown.
class ContentPlayerScreen : public folivo::Component {  // qualified, so that the QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _framerate MEMBER _framerate)
    Q_PROPERTY(bool _keepScreenAlive MEMBER _keepScreenAlive)
public:
    using Component::Component;

    void Shown();
    void Left();

private:
    int _framerate = 30;
    int _framerateBefore = 60;
    bool _keepScreenAlive = true;
    bool _shown = false;
};

}  // namespace folivo
