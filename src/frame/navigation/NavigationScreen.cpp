/*
 * Connects a screen's panel with the components that follow navigation. Open and Close store the
 * parameters, start the panel's show or hide and notify the INavigationAware components. When the
 * panel reports completion, the stored parameters are raised through the finished events, which
 * lead to the "complete" notifications. _isActive records whether the screen was last navigated to
 * or from, and keeps Open and Close from repeating a notification.
 */
#include "frame/navigation/NavigationScreen.h"

#include "frame/navigation/Panel.h"
#include "frame/navigation/QelPanel.h"

namespace folivo {

NavigationScreen::NavigationScreen(QObject* parent)
    : Component(parent), _panelOpenFinished(this), _panelCloseFinished(this)
{
}

QString NavigationScreen::Name() const
{
    return Object() != nullptr ? Object()->objectName() : objectName();
}

void NavigationScreen::OnCreate()
{
    _panel = IPanel::On(Object());
    // The same panel seen as a QObject, needed for the casts to QelPanel and tested before the
    // panel is used.
    _panelObject = dynamic_cast<QObject*>(_panel);
    if (_panel != nullptr) {
        // Raised with the parameters stored at the moment of completion, so those of the latest
        // Open or Close.
        _panel->HideCompleted()->AddListener(this, [this] { _panelCloseFinished.Raise(_currentNavigationParameters); });
        _panel->ShowCompleted()->AddListener(this, [this] { _panelOpenFinished.Raise(_currentNavigationParameters); });
    } else {
        // The screen still works without a panel as far as notifications go: Open and Close skip
        // the show or hide but tell the components.
        Log::Error(QStringLiteral("Screen (") + Name() + QStringLiteral(") could not find a Panel."));
    }
    _panelCloseFinished.AddListener(this, [this](const NavigationParameters& p) { TriggerOnNavigateFromComplete(p); });
    _panelOpenFinished.AddListener(this, [this](const NavigationParameters& p) { TriggerOnNavigateToComplete(p); });
}

// Takes the bag by reference so that Open and Close go on with the replacement for None and with
// the added entry.
void NavigationScreen::Store(NavigationParameters& parameters)
{
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    _currentNavigationParameters = parameters;
    parameters.Add(QStringLiteral("NavigationScreen"), this);
}

void NavigationScreen::Open(NavigationParameters parameters, bool animate)
{
    Store(parameters);
    auto* qel = _panelObject ? qobject_cast<QelPanel*>(_panelObject.data()) : nullptr;
    if (parameters.ContainsKey(QStringLiteral("customShow")) && qel != nullptr) {
        QObject* value = parameters[QStringLiteral("customShow")].value<QObject*>();
        // A value that is not a QelTransition arrives here as null.
        qel->Show(qobject_cast<QelTransition*>(value), animate, parameters.Direction());
    } else if (_panel != nullptr && _panelObject) {
        _panel->Show(animate, parameters.Direction());
    }
    // Opening a screen that is already active shows its panel again without a second
    // OnNavigatedTo.
    if (!_isActive) {
        TriggerOnNavigateTo(parameters);
    }
}

void NavigationScreen::Close(NavigationParameters parameters, bool animate)
{
    Store(parameters);
    // Already false when NavigateFrom has told the components earlier; the controller's delayed
    // Close then only hides the panel.
    if (_isActive) {
        TriggerOnNavigateFrom(parameters);
    }
    if (_panel != nullptr && _panelObject) {
        _panel->Hide(animate, parameters.Direction());
    }
}

void NavigationScreen::Close(QelTransition* transition, NavigationParameters parameters, bool animate)
{
    Store(parameters);
    if (_isActive) {
        TriggerOnNavigateFrom(parameters);
    }
    if (auto* qel = _panelObject ? qobject_cast<QelPanel*>(_panelObject.data()) : nullptr) {
        qel->Hide(transition, animate, parameters.Direction());
    } else if (_panel != nullptr && _panelObject) {
        _panel->Hide(animate, parameters.Direction());
    }
}

void NavigationScreen::NavigateTo(const NavigationParameters& parameters, bool animate)
{
    if (_closePanelOnNavigateFrom) {
        Open(parameters, animate);
    } else {
        // Without _closePanelOnNavigateFrom the return only activates the screen and notifies; the
        // panel gets no Show.
        TriggerOnNavigateTo(parameters);
    }
}

void NavigationScreen::NavigateFrom(const NavigationParameters& parameters, bool animate,
                                    bool disableClosePanelOnNavigateFrom)
{
    // The controller passes true here to put off the hiding, so that only the notification happens
    // now.
    if (disableClosePanelOnNavigateFrom || !_closePanelOnNavigateFrom) {
        TriggerOnNavigateFrom(parameters);
    } else {
        Close(parameters, animate);
    }
}

void NavigationScreen::OnBackPressed()
{
    for (IBackButtonAware* aware : Aware<IBackButtonAware>()) {
        aware->OnBackPressed();
    }
}

void NavigationScreen::SetToTop(bool activate)
{
    QQuickItem* item = Object();
    if (item == nullptr) {
        return;
    }
    if (activate) {
        item->setVisible(true);
    }
    if (QQuickItem* parent = item->parentItem()) {
        const auto siblings = parent->childItems();
        // An item that is already last stays put. Otherwise it goes behind none of its siblings in
        // the child order: raising A in A, B, C gives B, C, A.
        if (!siblings.isEmpty() && siblings.last() != item) {
            item->stackAfter(siblings.last());
        }
    }
}

// Finds the direct children of the screen's object that implement I, and returns them as a list of
// its own, so children added during a callback are not visited. The interfaces are not QObjects,
// hence dynamic_cast.
template <typename I>
QList<I*> NavigationScreen::Aware() const
{
    QList<I*> found;
    if (QQuickItem* item = Object()) {
        for (QObject* child : item->children()) {
            if (auto* aware = dynamic_cast<I*>(child)) {
                found << aware;
            }
        }
    }
    return found;
}

void NavigationScreen::SetActive(bool active)
{
    if (_isActive != active) {
        _isActive = active;
        emit isActiveChanged();
    }
}

void NavigationScreen::TriggerOnNavigateTo(const NavigationParameters& parameters)
{
    // Set before the components are told, so they read the new state in their callbacks.
    SetActive(true);
    for (INavigationAware* aware : Aware<INavigationAware>()) {
        aware->OnNavigatedTo(parameters);
    }
}

void NavigationScreen::TriggerOnNavigateFrom(const NavigationParameters& parameters)
{
    SetActive(false);
    for (INavigationAware* aware : Aware<INavigationAware>()) {
        aware->OnNavigatedFrom(parameters);
    }
}

void NavigationScreen::TriggerOnNavigateToComplete(const NavigationParameters& parameters)
{
    for (INavigationAware* aware : Aware<INavigationAware>()) {
        aware->OnNavigatedToComplete(parameters);
    }
}

void NavigationScreen::TriggerOnNavigateFromComplete(const NavigationParameters& parameters)
{
    for (INavigationAware* aware : Aware<INavigationAware>()) {
        aware->OnNavigatedFromComplete(parameters);
    }
}

}  // namespace folivo
