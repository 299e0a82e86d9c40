#pragma once

#include "frame/navigation/NavigationScreen.h"
#include "platform/scene/Component.h"

#include <QPointer>

namespace folivo {

class NavigationCommandMB;

// The stack of screens: opens a screen as the new root or pushes it, goes back to the screen below, and shows
// screens outside the stack (detached). The screens below a new one are hidden, without animation, only once
// the new one has shown.
class NavigationController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _debugMode MEMBER _debugMode)
    Q_PROPERTY(bool _movePanelToTopOnShow MEMBER _movePanelToTopOnShow)
    Q_PROPERTY(folivo::NavigationScreen* _startScreen MEMBER _startScreen)
    Q_PROPERTY(bool _autoRegisterNavigationScreens MEMBER _autoRegisterNavigationScreens)
    Q_PROPERTY(int _minScreenCountForNavigateBack MEMBER _minScreenCountForNavigateBack)
    Q_PROPERTY(folivo::NavigationScreen* currentScreen READ CurrentScreen NOTIFY stackChanged)
    Q_PROPERTY(int stackCount READ StackCount NOTIFY stackChanged)
public:
    using Component::Component;

    NavigationScreen* CurrentScreen() const;
    QList<NavigationScreen*> CurrentStack() const;  // bottom first; its last is the current screen
    int StackCount() const { return static_cast<int>(_screenStack.size()); }
    Q_INVOKABLE bool CanNavigateBack() const;
    bool IsScreenInStack(const NavigationScreen* screen) const;
    NavigationScreen* LastOpenedDetachedScreen() const { return _lastOpenedDetachedScreen; }

    void NavigateTo(NavigationCommandMB* command);
    void NavigateTo(NavigationScreen* targetScreen, NavigationParameters parameters, bool setRootScreen, bool animate);
    void NavigateTo(const QList<NavigationScreen*>& targetScreens, NavigationParameters parameters, bool animate);
    Q_INVOKABLE void NavigateBack(bool animate = true) { NavigateBack(NavigationParameters(), animate); }
    void NavigateBack(NavigationParameters parameters, bool animate);
    void OpenDetached(NavigationCommandMB* command);
    void OpenDetached(NavigationCommandMB* command, bool moveToTop);
    void OpenDetached(NavigationScreen* targetScreen, NavigationParameters parameters, bool animate);
    void CloseDetached(NavigationCommandMB* command);
    void CloseDetached(NavigationScreen* targetScreen, NavigationParameters parameters, bool animate);

    // For scenes: push (or set as root) a screen with no parameters.
    Q_INVOKABLE void navigateTo(folivo::NavigationScreen* screen, bool setRootScreen = false, bool animate = true)
    {
        NavigateTo(screen, NavigationParameters(), setRootScreen, animate);
    }

    void SetMovePanelToTopOnShow(bool value) { _movePanelToTopOnShow = value; }
    void SetMinScreenCountForNavigateBack(int count) { _minScreenCountForNavigateBack = count; }
    void SetDebugMode(bool value) { _debugMode = value; }
    void SetStartScreen(NavigationScreen* screen) { _startScreen = screen; }
    void SetAutoRegisterNavigationScreens(bool value) { _autoRegisterNavigationScreens = value; }

    QString ToString() const;

signals:
    void stackChanged();

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    void OnCloseDelayed(const NavigationParameters& parameters, NavigationScreen* target);
    NavigationScreen* Pop();
    void Push(NavigationScreen* screen);

    bool _debugMode = false;
    bool _movePanelToTopOnShow = false;
    QPointer<NavigationScreen> _startScreen;
    bool _autoRegisterNavigationScreens = false;
    int _minScreenCountForNavigateBack = 2;
    QList<QPointer<NavigationScreen>> _screenStack;  // last = top
    QPointer<NavigationScreen> _lastOpenedDetachedScreen;
};

}  // namespace folivo
