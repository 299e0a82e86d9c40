/*
 * Declares two scene components: one describes a navigation (controller, target, parameters,
 * flags) and starts it, the other passes a back click on. Their links to controllers and screens
 * are QPointers, so they turn null when the object is destroyed, and the code that uses them has
 * to test for that.
 */
#pragma once

#include "frame/navigation/ParameterBags.h"
#include "platform/scene/Component.h"

#include <QPointer>
#include <QQmlListProperty>

namespace folivo {

class NavigationController;
class NavigationScreen;

// The properties point to types that are only forward declared here, while the code moc generates
// needs them complete.
Q_MOC_INCLUDE("frame/navigation/NavigationController.h")

// Lets a scene button navigate: `onClicked: command.NavigateTo()`.
class NavigationCommandMB : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        folivo::NavigationController* _navigationController READ GetNavigationController WRITE SetNavigationController)
    Q_PROPERTY(QQmlListProperty<folivo::StringKvp> _navigationParameters READ ParametersList)
    Q_PROPERTY(folivo::NavigationScreen* _targetScreen READ TargetScreen WRITE SetTargetScreen)
    Q_PROPERTY(bool _animate READ Animate WRITE SetAnimate)
    Q_PROPERTY(bool _setAsRootScreen READ SetAsRootScreen WRITE SetSetAsRootScreen)
public:
    using Component::Component;

    NavigationController* GetNavigationController() const;
    void SetNavigationController(NavigationController* controller);
    NavigationScreen* TargetScreen() const;
    void SetTargetScreen(NavigationScreen* screen);
    bool Animate() const { return _animate; }
    void SetAnimate(bool animate) { _animate = animate; }
    bool SetAsRootScreen() const { return _setAsRootScreen; }
    void SetSetAsRootScreen(bool root) { _setAsRootScreen = root; }
    // The property works directly on the member list, so entries the scene adds land in
    // _navigationParameters.
    QQmlListProperty<StringKvp> ParametersList() { return {this, &_navigationParameters}; }
    QList<StringKvp*>& Pairs() { return _navigationParameters; }

    // A new bag with one text pair per configured entry, in order.
    folivo::NavigationParameters NavigationParameters() const;

    // Throws when no controller is linked: a fault of the scene.
    Q_INVOKABLE void NavigateTo();

private:
    QPointer<NavigationController> _navigationController;
    // May hold null entries; NavigationParameters() skips them.
    QList<StringKvp*> _navigationParameters;
    QPointer<NavigationScreen> _targetScreen;
    // With these defaults the command pushes its target onto the stack, animated.
    bool _animate = true;
    bool _setAsRootScreen = false;
};

// Forwards a back click to the current screen.
class BackButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::NavigationController* _navigationController MEMBER _navigationController)
public:
    using Component::Component;
    Q_INVOKABLE void OnBackButtonClicked();

private:
    // Optional in the scene: while null, a click resolves the controller from the Container.
    QPointer<NavigationController> _navigationController;
};

}  // namespace folivo
