/*
 * Pairs the panel of a scene object with the navigation state of one screen. Opening, closing and
 * navigating carry a parameter bag and an animate flag, and the screen keeps one bag as its
 * current parameters. QML and C++ can follow it through isActive, which has a change signal, and
 * through two events for the finished opening and closing of the panel.
 */
#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "frame/navigation/ParameterBags.h"
#include "platform/scene/Component.h"

namespace folivo {

class IPanel;
class QelTransition;

// One screen of the stack: shows and hides its object's panel and tells the navigation-aware components of
// its object that they are navigated to or from.
class NavigationScreen : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _closePanelOnNavigateFrom MEMBER _closePanelOnNavigateFrom)
    Q_PROPERTY(bool isActive READ IsActive NOTIFY isActiveChanged)
    Q_PROPERTY(folivo::SceneEvent* _panelOpenFinished READ PanelOpenFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _panelCloseFinished READ PanelCloseFinished CONSTANT)
public:
    explicit NavigationScreen(QObject* parent = nullptr);

    // Points into the screen itself: valid as long as the screen lives, and not the caller's to
    // delete.
    ParameterEvent* PanelOpenFinished() { return &_panelOpenFinished; }
    ParameterEvent* PanelCloseFinished() { return &_panelCloseFinished; }
    bool IsActive() const { return _isActive; }
    IPanel* GetPanel() const { return _panel; }
    NavigationParameters CurrentParameters() const { return _currentNavigationParameters; }
    QString Name() const;

    void Open(NavigationParameters parameters, bool animate);
    void Close(NavigationParameters parameters, bool animate);
    void Close(QelTransition* transition, NavigationParameters parameters, bool animate);
    void NavigateTo(const NavigationParameters& parameters, bool animate);
    virtual void NavigateFrom(const NavigationParameters& parameters, bool animate,
                              bool disableClosePanelOnNavigateFrom);
    virtual void OnBackPressed();
    void SetToTop(bool activate);
    // Only stores the flag; the call itself closes nothing. QML writes the same field through the
    // MEMBER property, without passing here.
    void SetClosePanelOnNavigateFrom(bool close) { _closePanelOnNavigateFrom = close; }

signals:
    void isActiveChanged();

protected:
    void OnCreate() override;

private:
    void Store(NavigationParameters& parameters);
    void TriggerOnNavigateTo(const NavigationParameters& parameters);
    void TriggerOnNavigateFrom(const NavigationParameters& parameters);
    void TriggerOnNavigateToComplete(const NavigationParameters& parameters);
    void TriggerOnNavigateFromComplete(const NavigationParameters& parameters);
    // Declared without a body, so it can be instantiated only where its definition is visible.
    template <typename I>
    QList<I*> Aware() const;
    void SetActive(bool active);

    bool _closePanelOnNavigateFrom = false;
    bool _isActive = false;
    NavigationParameters _currentNavigationParameters = NavigationParameters::None();
    ParameterEvent _panelOpenFinished;
    ParameterEvent _panelCloseFinished;
    // IPanel is no QObject, so this pointer is not cleared when the panel is destroyed; the
    // QPointer below, which tracks a QObject, is.
    IPanel* _panel = nullptr;
    QPointer<QObject> _panelObject;
};

}  // namespace folivo
