#pragma once

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationController.h"

namespace folivo {

// The app's entry to navigation: finds the controller and the screen of a view type in the Container.
class NavigationHelper {
public:
    // Navigates to the screen registered for the view type T unless it is the current screen; returns it.
    template <typename T>
    static NavigationScreen* NavigateTo(const NavigationParameters& parameters = NavigationParameters::None(),
                                        bool setRootScreen = false, bool animate = true)
    {
        return NavigateTo(&T::staticMetaObject, parameters, setRootScreen, animate);
    }
    static NavigationScreen* NavigateTo(const QMetaObject* viewType, NavigationParameters parameters,
                                        bool setRootScreen, bool animate);
    template <typename T>
    static NavigationScreen* GetScreen()
    {
        return Container::ResolveNavigationScreen<T>();
    }
    static NavigationScreen* GetCurrentScreen();
    static bool CanNavigateBack();
    static bool NavigateBack(bool animate = true);
    static bool IsScreenInStack(const NavigationScreen* screen);
};

}  // namespace folivo
