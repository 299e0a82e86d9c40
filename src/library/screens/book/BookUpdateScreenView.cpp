/*
 * Hands the book of a forward navigation to the update controller, and turns the back key into a
 * pop-up's cancel or a request to cancel the update.
 */
#include "library/screens/book/BookUpdateScreenView.h"

#include "frame/ioc/Container.h"
#include "library/files/LibraryFeedback.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "ui/dialogs/FeedbackPopUps.h"

namespace folivo::library {

void BookUpdateScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
    // Only a forward navigation brings a new book; returning to this screen leaves the controller
    // as it is.
    if (!parameters.NavigatesForward() || _controller == nullptr) {
        return;
    }
    PublicationViewModel* book = nullptr;
    if (parameters.TryGetValue(QStringLiteral("publicationVM"), book) && book != nullptr) {
        _controller->PrepareUpdate(book);
    }
}

void BookUpdateScreenView::OnBackPressed()
{
    // An open pop-up answers the back key as its cancel; otherwise leaving asks first.
    auto* popUps = Container::Exists() ? Container::Resolve<FeedbackPopUpsController>() : nullptr;
    // A closed pop-up uses up the key press, so one press does not also ask about leaving.
    if (popUps != nullptr && popUps->CloseCurrentPopUp()) {
        return;
    }
    if (_controller != nullptr) {
        _controller->OnClickCancel();
    }
}

}  // namespace folivo::library
