#pragma once

#include "frame/ioc/Container.h"
#include "support/QuickScene.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/dialogs/Toasts.h"

#include <memory>

namespace folivo::test {

// The app's pop-up, toast and context-menu services in a window of their own, registered as the main scene
// registers them; for code that shows its pop-ups and toasts through the registry. Register after each
// reset of the registry.
class OverlayServices {
public:
    explicit OverlayServices(QSize size = {412, 915}) : _scene(std::make_unique<QuickScene>(size))
    {
        _scene->Load(QStringLiteral("import QtQuick\nimport Folivo.Ui\nOverlays { objectName: \"overlays\" }"));
        QObject* root = _scene->Root();
        popUps = root ? qobject_cast<FeedbackPopUpsController*>(root->property("popUps").value<QObject*>()) : nullptr;
        toasts = root ? qobject_cast<ToastMessagesController*>(root->property("toasts").value<QObject*>()) : nullptr;
        menus = root ? qobject_cast<ContextMenusController*>(root->property("menus").value<QObject*>()) : nullptr;
        Register();
    }
    void Register() const
    {
        for (QObject* service :
             {static_cast<QObject*>(popUps), static_cast<QObject*>(toasts), static_cast<QObject*>(menus)}) {
            if (service != nullptr) {
                Container::RegisterInstance(service);
            }
        }
    }
    QuickScene& Scene() { return *_scene; }

    FeedbackPopUpsController* popUps = nullptr;
    ToastMessagesController* toasts = nullptr;
    ContextMenusController* menus = nullptr;

private:
    std::unique_ptr<QuickScene> _scene;
};

}  // namespace folivo::test
