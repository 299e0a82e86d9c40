/*
 * Fills the Container from the lists configured in the scene when the controller is created, and
 * drops the whole registry when it is removed.
 */
#include "frame/ioc/IocController.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationScreen.h"

#include <stdexcept>

namespace folivo {

void IocController::OnCreate()
{
    RegisterInstances();
    RegisterNavigationScreens();
}

void IocController::OnRemove()
{
    // Replaces the singleton's removal step: a new scene brings a new registry and a new controller.
    Container::Reset();
}

void IocController::RegisterInstances()
{
    for (QObject* object : _instances) {
        // Empty list slots are passed over here, before the Container would warn about them.
        if (object != nullptr) {
            Container::RegisterInstance(object);
        }
    }
}

void IocController::RegisterNavigationScreens()
{
    for (QObject* view : _navigationViews) {
        if (view == nullptr) {
            continue;
        }
        // The screen is looked up on the view's parent, so view and NavigationScreen have to sit
        // on the same object.
        auto* screen = Component::FindOn<NavigationScreen>(view->parent());
        if (screen == nullptr) {
            // Ends the set-up at the first such view; what was registered before it stays in the
            // Container.
            throw std::logic_error(QStringLiteral("The view %1 has no NavigationScreen on its object.")
                                       .arg(QString::fromUtf8(view->metaObject()->className()))
                                       .toStdString());
        }
        Container::RegisterInstanceForNavigation(view, screen);
    }
}

}  // namespace folivo
