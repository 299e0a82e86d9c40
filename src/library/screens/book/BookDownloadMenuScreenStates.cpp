// What the book detail screen's header shortcut and its empty chapter list show.
#include "library/files/LibraryFeedback.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/book/BookDownloadMenuScreenController.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/viewmodels/PublicationViewModel.h"

namespace folivo::library {

// Branches on the same flag that picks the icon, text and name below. The four have to stay in
// step, or the shortcut would announce one target and open the other.
void BookDownloadMenuScreenController::OnClickHeaderShortcut()
{
    if (_headerMyLibraryButtonVisible) {
        OnClickHeaderMyLibrary();
    } else {
        OnClickHeaderAllBooks();
    }
}

QString BookDownloadMenuScreenController::HeaderShortcutIcon() const
{
    return _headerMyLibraryButtonVisible ? QStringLiteral("local_library") : QStringLiteral("apps");
}

QString BookDownloadMenuScreenController::HeaderShortcutText() const
{
    return LibraryTexts::Text(_headerMyLibraryButtonVisible ? QStringLiteral("headerToLibrary")
                                                            : QStringLiteral("headerToAllBooks"));
}

QString BookDownloadMenuScreenController::HeaderShortcutName() const
{
    // A fixed identifier that does not go through LibraryTexts, unlike the visible text above.
    return _headerMyLibraryButtonVisible ? QStringLiteral("headerMyLibrary") : QStringLiteral("headerAllBooks");
}

// Moves the list state's subscription from the previous book to this one; null just ends the old
// one.
void BookDownloadMenuScreenController::WatchBook(PublicationViewModel* book)
{
    // Without this, changes of the earlier book would go on refreshing the list. On the first call
    // the handle is still empty, and disconnecting it does nothing.
    disconnect(_bookWatch);
    if (book != nullptr) {
        _bookWatch =
            connect(book, &PublicationViewModel::changed, this, &BookDownloadMenuScreenController::listStateChanged);
    }
    // Emitted for null too, because losing the book changes the icon, title and text as well.
    emit listStateChanged();
}

bool BookDownloadMenuScreenController::ListStateBusy() const
{
    // A missing book counts as not busy, so the list reports it as not found and does not wait for
    // it.
    return _publicationViewModel && _publicationViewModel->CurrentLoadingStateValue() > 0;
}

QString BookDownloadMenuScreenController::ListStateIcon() const
{
    return _publicationViewModel ? QStringLiteral("menu_book") : QStringLiteral("error_outline");
}

// The missing book is tested first, since ListStateBusy is false both for no book and for a loaded
// one. A loading state of 1 gives the loading title, 0 the empty title, and no book the not-found
// title.
QString BookDownloadMenuScreenController::ListStateTitle() const
{
    if (!_publicationViewModel) {
        return LibraryTexts::Text(QStringLiteral("bookNotFoundTitle"));
    }
    return LibraryTexts::Text(ListStateBusy() ? QStringLiteral("chaptersLoadingTitle")
                                              : QStringLiteral("chaptersEmptyTitle"));
}

QString BookDownloadMenuScreenController::ListStateText() const
{
    if (!_publicationViewModel) {
        return LibraryTexts::Text(QStringLiteral("bookNotFoundText"));
    }
    // While loading, the title stands alone and the text is empty.
    return ListStateBusy() ? QString() : LibraryTexts::Text(QStringLiteral("chaptersEmptyText"));
}

}  // namespace folivo::library
