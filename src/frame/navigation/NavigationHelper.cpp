/*
 * Static shortcuts that resolve the controller from the Container on each call and keep no state
 * of their own. Without a controller the queries answer null or false and navigation does nothing.
 */
#include "frame/navigation/NavigationHelper.h"

namespace folivo {

NavigationScreen* NavigationHelper::NavigateTo(const QMetaObject* viewType, NavigationParameters parameters,
                                               bool setRootScreen, bool animate)
{
    auto* controller = Container::Resolve<NavigationController>();
    NavigationScreen* screen = Container::ResolveNavigationScreen(viewType);
    // Navigating to the screen already shown is skipped, even when it is asked for as root.
    if (controller != nullptr && screen != nullptr && controller->CurrentScreen() != screen) {
        controller->NavigateTo(screen, std::move(parameters), setRootScreen, animate);
    }
    // Returned whether or not a navigation took place, so a result does not prove that the screen
    // was opened.
    return screen;
}

NavigationScreen* NavigationHelper::GetCurrentScreen()
{
    auto* controller = Container::Resolve<NavigationController>();
    return controller != nullptr ? controller->CurrentScreen() : nullptr;
}

bool NavigationHelper::CanNavigateBack()
{
    auto* controller = Container::Resolve<NavigationController>();
    return controller != nullptr && controller->CanNavigateBack();
}

bool NavigationHelper::NavigateBack(bool animate)
{
    auto* controller = Container::Resolve<NavigationController>();
    // Checked here because the controller's NavigateBack returns nothing; the result tells the
    // caller whether a step back was made.
    if (controller == nullptr || !controller->CanNavigateBack()) {
        return false;
    }
    controller->NavigateBack(animate);
    return true;
}

bool NavigationHelper::IsScreenInStack(const NavigationScreen* screen)
{
    auto* controller = Container::Resolve<NavigationController>();
    return controller != nullptr && controller->IsScreenInStack(screen);
}

}  // namespace folivo
