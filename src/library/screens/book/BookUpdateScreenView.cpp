#include "library/screens/book/BookUpdateScreenView.h"

#include "library/files/LibraryFeedback.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/viewmodels/PublicationViewModel.h"

namespace folivo::library {

void BookUpdateScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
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
    if (LibraryFeedback::CloseCurrentPopUp()) {
        return;
    }
    if (_controller != nullptr) {
        _controller->OnClickCancel();
    }
}

}  // namespace folivo::library
