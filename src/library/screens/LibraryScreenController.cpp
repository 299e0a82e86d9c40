/*
 * Builds the list of books in the library from AppState and gives it to QML by index, together
 * with a count text and a busy flag. Forward navigation rebuilds the list and then loads the
 * covers, while a return rebuilds it only when the rebuild mark is set. cardsChanged announces the
 * list and the count text alike, so both must be up to date before it is emitted. The bulk actions
 * run as coroutines over a copy of the list once a dialog is confirmed.
 */
#include "library/screens/LibraryScreenController.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/model/AppState.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/LibraryScreenView.h"
#include "library/screens/RateApp.h"
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/widgets/ScrollView.h"

#include <QQmlEngine>

namespace folivo::library {

LibraryScreenController::LibraryScreenController(QObject* parent) : Component(parent)
{
}

LibraryScreenController::~LibraryScreenController() = default;

void LibraryScreenController::OnCreate()
{
    // Lets the book menu screen resolve this controller and set its rebuild mark after it removes
    // a book.
    Container::RegisterInstance(this);
    // A book joined the library elsewhere (its detail screen, a scan): the cards follow on return.
    PublicationViewModel::AddedToLibrary().AddListener(
        this, [this](PublicationViewModel*) { _markRebuildPublicationCards = true; });
    // _bookCountText holds the finished string, so a language change has to build it again;
    // bindings read it anew on cardsChanged, its notify signal.
    Language::LanguageChanged().AddListener(this, [this] {
        UpdateBookCountText(Language::Text(_bookCountTextId));
        emit cardsChanged();
    });
}

QObject* LibraryScreenController::CardAt(int index) const
{
    // An index outside the list gives null, and so does a view model destroyed since the list was
    // built, as the entries are QPointers.
    PublicationViewModel* vm = index >= 0 && index < _cards.size() ? _cards.at(index).data() : nullptr;
    // A book handed to QML without a parent would become the script engine's to collect.
    if (vm != nullptr) {
        QQmlEngine::setObjectOwnership(vm, QQmlEngine::CppOwnership);
    }
    return vm;
}

void LibraryScreenController::BuildPublicationCards()
{
    _markRebuildPublicationCards = false;
    _cards.clear();
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        if (vm != nullptr && vm->IsInLibrary()) {
            _cards.append(vm);
        }
    }
    _publicationCardImagesMustBeLoaded = true;
    // Must follow the loop, since it counts _cards, and precede cardsChanged, on which QML reads
    // the text.
    UpdateBookCountText(Language::Text(_bookCountTextId));
    emit cardsChanged();
}

void LibraryScreenController::UpdateBookCountText(const QString& newTextFromXML)
{
    // A null text keeps the old count text; an empty one that is not null replaces it. With three
    // cards, "XX books" becomes "3 books".
    if (newTextFromXML.isNull()) {
        return;
    }
    QString text = newTextFromXML;
    _bookCountText = text.replace(QStringLiteral("XX"), QString::number(_cards.size()));
}

void LibraryScreenController::OnClickButtonAddBook()
{
    NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(NavigationParameters::None(), false, true);
}

void LibraryScreenController::OpenLibraryAsRootScreen()
{
    NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters::None(), true, true);
}

void LibraryScreenController::OnClickButtonDeleteAllBookDownloads()
{
    // The dialog may be answered after this screen is gone; the callback then does nothing.
    QPointer<LibraryScreenController> self(this);
    ConfirmDeletePopUpController::ShowDeleteAllPublicationsContentDialog([self](const CustomParameters&) {
        if (self) {
            self->StartRoutine(self->DeleteAllDownloads());
        }
    });
}

void LibraryScreenController::OnClickButtonRemoveAllBooksFromLibrary()
{
    QPointer<LibraryScreenController> self(this);
    ConfirmDeletePopUpController::ShowDeleteAllPublicationsFromLibraryDialog([self](const CustomParameters&) {
        if (self) {
            self->StartRoutine(self->RemoveAllBooks());
        }
    });
}

void LibraryScreenController::SetBusy(bool busy)
{
    _busy = busy;
    emit busyChanged();
}

Task<> LibraryScreenController::DeleteAllDownloads()
{
    if (_cards.isEmpty()) {
        co_return;
    }
    SetBusy(true);
    // The coroutine is suspended at each co_await, and a rebuild of _cards meanwhile would
    // invalidate a loop over the member itself.
    const auto cards = _cards;
    for (const QPointer<PublicationViewModel>& card : cards) {
        if (card && card->IsInLibrary()) {
            co_await card->DeleteAll();
        }
    }
    SetBusy(false);
}

Task<> LibraryScreenController::RemoveAllBooks()
{
    if (_cards.isEmpty()) {
        co_return;
    }
    SetBusy(true);
    const auto cards = _cards;
    for (const QPointer<PublicationViewModel>& card : cards) {
        if (card && card->IsInLibrary()) {
            co_await card->DeleteAll();
            // The view model can be destroyed during the wait, so the pointer is tested again
            // before use.
            if (card) {
                card->RemoveBookFromLibrary();
            }
        }
    }
    SetBusy(false);
    BuildPublicationCards();
}

void LibraryScreenController::SetCoverLoader(RectInnerContentAsyncLoader* loader)
{
    // The member's address serves as the listener tag, so removal has to use the same one, and
    // must happen before the pointer moves to the new loader.
    if (_rectInnerContentAsyncLoader) {
        _rectInnerContentAsyncLoader->LoadingQueueCompleted()->RemoveListener(this, &_rectInnerContentAsyncLoader);
    }
    _rectInnerContentAsyncLoader = loader;
    if (loader) {
        loader->LoadingQueueCompleted()->AddListener(
            this, [this] { _publicationCardImagesMustBeLoaded = false; }, &_rectInnerContentAsyncLoader);
    }
}

void LibraryScreenController::LoadImages()
{
    if (_rectInnerContentAsyncLoader) {
        _rectInnerContentAsyncLoader->LoadCovers();
    }
}

void LibraryScreenController::ScrollToTop()
{
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
}

void LibraryScreenController::OnNavigatedTo(const NavigationParameters& parameters)
{
    if (parameters.NavigatesForward()) {
        ScrollToTop();
        BuildPublicationCards();
        if (_publicationCardImagesMustBeLoaded) {
            // Once the grid has bound its cards to the new list.
            CallLater(0, [this] { LoadImages(); });
        }
    } else if (_markRebuildPublicationCards) {
        // On a return the cards stay as they are unless a book was added or removed meanwhile.
        BuildPublicationCards();
    }
    // Comes after any rebuild because it looks at whether _cards is empty.
    CheckRating();
}

void LibraryScreenController::CheckRating()
{
    if (_cards.isEmpty() || RateApp::HasRequestedAppRating()) {
        return;
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    // The first counted opening reads 0, gets 1 and stores it. The next gets 2 and asks; the
    // stored value stays 1, so without a _rateApp the following opening tries again.
    const int count = prefs.GetInt(OPENING_COUNT_KEY, 0) + 1;
    if (count >= 2) {
        if (_rateApp) {
            _rateApp->CheckForShowingAppRatePopUp();
        }
        return;
    }
    prefs.SetInt(OPENING_COUNT_KEY, count);
    prefs.Save();
}

}  // namespace folivo::library
