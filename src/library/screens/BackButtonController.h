#pragma once

#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/navigation/ParameterBags.h"
#include "library/screens/RateApp.h"
#include "platform/scene/Component.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/dialogs/FeedbackPopUps.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

// The device's back key (Escape on the desktop). It closes what lies over the screens first (the rating
// question, a pop-up, a context menu, then an open media player), offers the cancel of a running book update,
// then lets the screen go back; on a root screen it sends the app to the background instead of quitting.
class BackButtonController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::NavigationController* _nc MEMBER _nc)
    Q_PROPERTY(folivo::ContextMenusController* _contextMenus MEMBER _contextMenus)
    Q_PROPERTY(folivo::FeedbackPopUpsController* _feedbackPopUps MEMBER _feedbackPopUps)
    Q_PROPERTY(folivo::NavigationScreen* _bookDownloadMenuNaviScreen MEMBER _bookDownloadMenuNaviScreen)
    Q_PROPERTY(folivo::NavigationScreen* _bookUpdateNaviScreen MEMBER _bookUpdateNaviScreen)
    // The book update screen's controller; its cancel action is called by name.
    Q_PROPERTY(QObject* _bookUpdateScreenController MEMBER _bookUpdateScreenController)
    Q_PROPERTY(folivo::library::RateApp* _rateAppPopUp MEMBER _rateAppPopUp)
    // The media players over the screens (their `isOpen` and `CloseCurrent` by name): an open one closes
    // once nothing lies over it.
    Q_PROPERTY(QObject* _contentPlayers MEMBER _contentPlayers)
public:
    using Component::Component;

    Q_INVOKABLE void OnBackButtonClicked();
    void OnConfirmQuitApp(const CustomParameters& parameters);
    Q_INVOKABLE void OnBackButtonForQuitApp();

    void SetNavigationController(NavigationController* nc) { _nc = nc; }
    void SetRateApp(RateApp* rateApp) { _rateAppPopUp = rateApp; }
    void SetContentPlayers(QObject* players) { _contentPlayers = players; }
    void SetBookScreens(NavigationScreen* detail, NavigationScreen* update, QObject* updateController)
    {
        _bookDownloadMenuNaviScreen = detail;
        _bookUpdateNaviScreen = update;
        _bookUpdateScreenController = updateController;
    }

private:
    QPointer<NavigationController> _nc;
    QPointer<ContextMenusController> _contextMenus;
    QPointer<FeedbackPopUpsController> _feedbackPopUps;
    QPointer<NavigationScreen> _bookDownloadMenuNaviScreen;
    QPointer<NavigationScreen> _bookUpdateNaviScreen;
    QPointer<QObject> _bookUpdateScreenController;
    QPointer<RateApp> _rateAppPopUp;
    QPointer<QObject> _contentPlayers;
};

}  // namespace folivo::library
