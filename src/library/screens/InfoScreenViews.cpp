#include "library/screens/InfoScreenViews.h"

#include "platform/widgets/ScrollView.h"
#include "tracking/TrackerController.h"

namespace folivo::library {

void TextScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
}

bool DataProtectionScreenView::TrackingEnabled() const
{
    tracking::TrackerController* controller = tracking::TrackerController::Instance();
    return controller != nullptr && controller->TrackingEnabled();
}

void DataProtectionScreenView::SetTrackingEnabled(bool enabled)
{
    if (tracking::TrackerController* controller = tracking::TrackerController::Instance()) {
        controller->SetTrackingEnabled(enabled);
    }
    emit trackingEnabledChanged();
}

void DataProtectionScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    TextScreenView::OnNavigatedTo(parameters);
    // The switch shows the stored choice, which may have changed elsewhere.
    emit trackingEnabledChanged();
}

}  // namespace folivo::library
