// The book detail screen's menu.
#include "library/files/LibraryFeedback.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/book/BookDownloadMenuScreenController.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/viewmodels/PublicationViewModel.h"

namespace folivo::library {

void BookDownloadMenuScreenController::MakeMenuEntries()
{
    // Entries are created here without a title; MenuEntries gives each one its title when it lists
    // it. MenuEntries dereferences these pointers without a null test, so this method has to run
    // before the menu is first opened.
    _cancelAllEntry = MakeContextMenuEntry(this, QStringLiteral("menu_cancelAll"), QStringLiteral("cancel"),
                                           [this] { OnClickButtonCancelAll(); });
    _deleteAllEntry = MakeContextMenuEntry(this, QStringLiteral("menu_deleteAll"), QStringLiteral("delete"),
                                           [this] { OnClickButtonDeleteAll(); });
    _removeEntry =
        MakeContextMenuEntry(this, QStringLiteral("menu_removeFromLibrary"), QStringLiteral("bookmark_remove"),
                             [this] { OnClickButtonRemoveFromLibrary(); });
    _sourcesEntry = MakeContextMenuEntry(this, QStringLiteral("menu_sources"), QStringLiteral("info"),
                                         [this] { OnClickButtonShowBookSources(); });
}

// Builds the list afresh from the book's present state. A book in the library with no download
// running and a content state of 0 gives two entries, removal and sources; one that is also
// downloading gets the cancel entry in front of them.
QList<ContextMenuButtonViewModel*> BookDownloadMenuScreenController::MenuEntries() const
{
    // The member is a QPointer, so a book destroyed meanwhile reads as null here and fails the
    // three book tests below.
    const PublicationViewModel* book = _publicationViewModel;
    QList<ContextMenuButtonViewModel*> shown;
    auto add = [&shown](ContextMenuButtonViewModel* entry, const char* textId) {
        // The title is looked up again for each listing, so it follows what LibraryTexts returns
        // at that moment.
        entry->SetTitle(LibraryTexts::Text(QString::fromLatin1(textId)));
        shown.append(entry);
    };
    if (book != nullptr && book->ContentDownloadsRunning()) {
        add(_cancelAllEntry, "menuCancelAllDownloads");
    }
    if (book != nullptr && book->CurrentContentStateValue() > 0) {
        add(_deleteAllEntry, "menuDeleteDownloads");
    }
    if (book != nullptr && book->IsInLibrary()) {
        add(_removeEntry, "menuRemoveFromLibrary");
    }
    // Added without a condition, so the menu has at least one entry even when there is no book.
    add(_sourcesEntry, "menuBookSources");
    return shown;
}

void BookDownloadMenuScreenController::OnClickMenuButton()
{
    if (!_contextMenuButtonController || _contextMenuButtonController->GetContextMenuViewModel() == nullptr) {
        return;
    }
    // The entries are replaced before the click is passed on, so the menu does not keep those of
    // an earlier state, such as a cancel entry after the downloads have ended.
    _contextMenuButtonController->GetContextMenuViewModel()->SetButtonViewModels(MenuEntries());
    _contextMenuButtonController->OnClick();
}

}  // namespace folivo::library
