#pragma once

#include "frame/mvvm/View.h"
#include "frame/navigation/NavigationInterfaces.h"

#include <QPointer>

namespace folivo {

class NavigationController;

Q_MOC_INCLUDE("frame/navigation/NavigationController.h")

// The view of a screen: a view with the navigation hooks, which screens override. Concrete screens derive
// from NavigationViewBase<T> (show moc `NavigationView` as the base under Q_MOC_RUN).
class NavigationView : public folivo::View, public INavigationAware, public IBackButtonAware {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(
        folivo::NavigationController* _navigationController READ GetNavigationController WRITE SetNavigationController)
public:
    using View::View;

    NavigationController* GetNavigationController() const;
    void SetNavigationController(NavigationController* controller);

    void OnNavigatedTo(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters&) override {}
    // Goes back on the linked controller, or on the registered one.
    void OnBackPressed() override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

private:
    QPointer<NavigationController> _navigationController;
};

template <typename T>
using NavigationViewBase = ViewBase<T, NavigationView>;

}  // namespace folivo
