/*
 * Gives one back press to the first step in a fixed chain that takes it, so a press closes or
 * leaves one thing at most. The collaborators are held by QPointer, and one that is unset or
 * destroyed just drops out of the chain.
 */
#include "library/screens/BackButtonController.h"

#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationScreen.h"
#include "library/screens/RateApp.h"
#include "platform/device/Device.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/dialogs/FeedbackPopUps.h"

#include <QCoreApplication>

namespace folivo::library {

void BackButtonController::OnBackButtonClicked()
{
    if (_rateAppPopUp && _rateAppPopUp->IsPopUpOpen()) {
        _rateAppPopUp->CancelPopUp();
        return;
    }
    // The call both closes and reports: false means no pop-up took the press, and the chain goes
    // on.
    if (_feedbackPopUps && _feedbackPopUps->CloseCurrentPopUp()) {
        return;
    }
    if (_contextMenus && _contextMenus->IsContextMenuOpen()) {
        _contextMenus->CloseCurrentContextMenu();
        return;
    }
    // The player lies over the screens but under the pop-ups and menus closed above.
    if (_contentPlayers && _contentPlayers->property("isOpen").toBool()) {
        QMetaObject::invokeMethod(_contentPlayers, "CloseCurrent");
        return;
    }
    NavigationScreen* current = _nc ? _nc->CurrentScreen() : nullptr;
    // Tested before CanNavigateBack, or the update screen would be left without its cancel action.
    if (_nc && current != nullptr && current == _bookUpdateNaviScreen) {
        if (_bookUpdateScreenController) {
            QMetaObject::invokeMethod(_bookUpdateScreenController, "OnClickCancel");
        }
        return;
    }
    if (_nc && _nc->CanNavigateBack()) {
        if (current != nullptr) {
            current->OnBackPressed();
        }
        return;
    }
    // As a root screen, the detail view still gets the press and opens the library.
    if (current != nullptr && current == _bookDownloadMenuNaviScreen) {
        current->OnBackPressed();
        return;
    }
    Device::Current().MoveToBack();
}

void BackButtonController::OnConfirmQuitApp(const CustomParameters&)
{
    OnBackButtonForQuitApp();
}

void BackButtonController::OnBackButtonForQuitApp()
{
    QCoreApplication::quit();
}

}  // namespace folivo::library
