/*
 * Asks for a store rating in a pop-up and opens the store page on confirmation.
 * CheckForShowingAppRatePopUp is the guarded way in, using a stored flag; ShowRateQuestion shows
 * the question whatever the flag says. The pop-up's open state is passed on through popUpChanged.
 */
#include "library/screens/RateApp.h"

#include "frame/localization/Language.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/StorePage.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

namespace folivo::library {

bool RateApp::HasRequestedAppRating()
{
    return PreferenceStore::Instance().GetInt(REQUESTED_KEY, 0) != 0;
}

void RateApp::CheckForShowingAppRatePopUp()
{
    if (HasRequestedAppRating()) {
        return;
    }
    ShowRateQuestion();
    // Stored without waiting for an answer, so closing the app with the question open counts as
    // asked too.
    PreferenceStore::Instance().SetInt(REQUESTED_KEY, 1);
    PreferenceStore::Instance().Save();
}

void RateApp::ShowRateQuestion()
{
    FeedbackPopUpContent content;
    content.HeadlineText = Language::Text(QStringLiteral("headlineRateApp"));
    content.MessageText = Language::Text(QStringLiteral("hintRateApp"));
    content.ConfirmButtonText = Language::Text(QStringLiteral("buttonRateNow"));
    content.CancelButtonText = Language::Text(QStringLiteral("buttonRateLater"));
    _popUp = LibraryFeedback::ShowPopUp(content);
    if (_popUp) {
        _popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters& p) { OnConfirmGiveRatingNow(p); });
        _popUp->CancelClicked.AddListener(this, [this](const CustomParameters& p) { OnCancelGiveRatingNow(p); });
        // isPopUpOpen is computed from the handle, so its bindings need the handle's own changes
        // passed on.
        connect(_popUp, &FeedbackPopUpHandle::isOpenChanged, this, &RateApp::popUpChanged);
    }
    // Emitted even when no pop-up came back, because _popUp was replaced either way.
    emit popUpChanged();
}

bool RateApp::IsPopUpOpen() const
{
    return _popUp && _popUp->IsOpen();
}

void RateApp::CancelPopUp()
{
    if (IsPopUpOpen()) {
        _popUp->cancel();
    }
}

QUrl RateApp::StorePage() const
{
    // The scene may name a page; otherwise the settings' page of the platform's store.
    return _storePage.isValid() && !_storePage.isEmpty() ? _storePage : AppStorePage();
}

void RateApp::GoToRate()
{
    if (!Device::Current().OpenUrl(StorePage())) {
        Log::Warning(QStringLiteral("The store page could not be opened"));
    }
}

void RateApp::OnConfirmGiveRatingNow(const CustomParameters&)
{
    GoToRate();
}

// Needs no bookkeeping: CheckForShowingAppRatePopUp stores its flag when it shows the question.
void RateApp::OnCancelGiveRatingNow(const CustomParameters&)
{
}

}  // namespace folivo::library
