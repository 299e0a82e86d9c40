/*
 * Stops a scroll still in motion before jumping to the top, on every navigation here, forward or
 * back.
 */
#include "library/screens/InfoScreenViews.h"

#include "platform/widgets/ScrollView.h"

namespace folivo::library {

void TextScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
}

}  // namespace folivo::library
