/*
 * Sends a back press of a view to its navigation controller, or to the container's registered one
 * when none is linked.
 */
#include "frame/navigation/NavigationViewBase.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationController.h"

namespace folivo {

NavigationController* NavigationView::GetNavigationController() const
{
    return _navigationController;
}

void NavigationView::SetNavigationController(NavigationController* controller)
{
    _navigationController = controller;
}

void NavigationView::OnBackPressed()
{
    // The QPointer turns null when the linked controller is destroyed, so the fallback also covers
    // a link that has died.
    NavigationController* controller =
        _navigationController ? _navigationController.data() : Container::Resolve<NavigationController>();
    if (controller != nullptr) {
        controller->NavigateBack(NavigationParameters::None(), true);
    }
}

}  // namespace folivo
