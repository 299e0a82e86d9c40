/*
 * Carries a navigation request set up in the scene to a controller, and back clicks to the current
 * screen. NavigateTo hands the command itself to the controller, which then reads the target,
 * parameters and flags from it.
 */
#include "frame/navigation/NavigationCommandMB.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationController.h"

#include <stdexcept>

namespace folivo {

NavigationController* NavigationCommandMB::GetNavigationController() const
{
    return _navigationController;
}

void NavigationCommandMB::SetNavigationController(NavigationController* controller)
{
    _navigationController = controller;
}

NavigationScreen* NavigationCommandMB::TargetScreen() const
{
    return _targetScreen;
}

void NavigationCommandMB::SetTargetScreen(NavigationScreen* screen)
{
    _targetScreen = screen;
}

NavigationParameters NavigationCommandMB::NavigationParameters() const
{
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    folivo::NavigationParameters parameters;
    for (const StringKvp* pair : _navigationParameters) {
        if (pair != nullptr) {
            parameters.Add(pair->Key, pair->Value);
        }
    }
    return parameters;
}

void NavigationCommandMB::NavigateTo()
{
    if (!_navigationController) {
        // Names the scene object in the message, or the component itself when it has no object.
        const QString name = Object() != nullptr ? Object()->objectName() : objectName();
        throw std::runtime_error(
            (QStringLiteral("NavigationController not linked and defined for NavigationCommandMB ") + name +
             QLatin1Char('!'))
                .toStdString());
    }
    _navigationController->NavigateTo(this);
}

void BackButton::OnBackButtonClicked()
{
    // Looked up on the first click when the scene linked none, then kept for later clicks.
    if (!_navigationController) {
        _navigationController = Container::Resolve<NavigationController>();
    }
    if (_navigationController) {
        if (NavigationScreen* screen = _navigationController->CurrentScreen()) {
            screen->OnBackPressed();
        }
    }
}

}  // namespace folivo
