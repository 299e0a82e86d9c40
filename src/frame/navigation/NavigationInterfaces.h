#pragma once

#include "frame/navigation/ParameterBags.h"

namespace folivo {

// Components of a screen's object that want to hear about navigation to and from it.
class INavigationAware {
public:
    virtual ~INavigationAware() = default;
    virtual void OnNavigatedTo(const NavigationParameters& parameters) = 0;
    virtual void OnNavigatedToComplete(const NavigationParameters& parameters) = 0;
    virtual void OnNavigatedFrom(const NavigationParameters& parameters) = 0;
    virtual void OnNavigatedFromComplete(const NavigationParameters& parameters) = 0;
};

class IBackButtonAware {
public:
    virtual ~IBackButtonAware() = default;
    virtual void OnBackPressed() = 0;
};

}  // namespace folivo
