#pragma once

#include "platform/scene/Component.h"

namespace folivo {

// Wipes, once, what the previous generation of the app left: all preferences and every folder in the
// persistent data folder. The marker is saved before anything is deleted, so a crash half way never wipes a second
// time, and a damaged preference file (whose marker is lost) wipes nothing. Links are removed, never followed.
class AppInitializer_Upgrade_FV2_to_FV3 : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;

    static void Run();

protected:
    void OnCreate() override { Run(); }
};

}  // namespace folivo
