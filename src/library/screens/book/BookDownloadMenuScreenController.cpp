/*
 * Runs the screen of a single book: its chapter rows, downloads, updates and removal from the
 * library. Forward navigation takes the book from the "publication" parameter, makes it the
 * selected one in AppState, fills the rows and then asks about or checks for an update. Chapter
 * rows are kept and reused by index between visits. Listeners on the book are added and removed
 * with fixed tags, and they must be removed while _publicationViewModel still points to that book.
 */
#include "library/screens/book/BookDownloadMenuScreenController.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/util/SceneObjectPooler.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/SpritesContainer.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/screens/book/BookSourcesScreenView.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/screens/book/BookUpdateScreenView.h"
#include "library/screens/book/ChapterButtonView.h"
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/screens/book/ScreenTypes.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"

#if __has_include("library/screens/LibraryScreenController.h")
#include "library/screens/LibraryScreenController.h"
#define FOLIVO_HAS_LIBRARY_SCREEN 1
#endif

namespace folivo::library {

namespace {

// Used as listener tags by address alone; the value is never read. Distinct objects have distinct
// addresses, so each tag picks out one listener of this screen although all three hold 0.
const int kRequiredDataTag = 0;
const int kUpdateAvailableTag = 0;
const int kUpdatedFinishedTag = 0;

// The library screen skips its rebuild on a return unless this mark is set. Does nothing when no
// library controller is registered.
void MarkLibraryForRebuild()
{
#ifdef FOLIVO_HAS_LIBRARY_SCREEN
    if (auto* library = Container::Resolve<LibraryScreenController>()) {
        library->SetMarkRebuildPublicationCards(true);
    }
#endif
}

}  // namespace

BookDownloadMenuScreenController::BookDownloadMenuScreenController(QObject* parent) : Component(parent)
{
    MakeMenuEntries();
    // The list state depends on the rows, so its bindings are told whenever the rows change.
    connect(this, &BookDownloadMenuScreenController::rowsChanged, this,
            &BookDownloadMenuScreenController::listStateChanged);
    Language::OnTextsChanged(this, [this] {
        emit headerChanged();
        emit listStateChanged();
    });
}

BookDownloadMenuScreenController::~BookDownloadMenuScreenController()
{
    // The listeners capture this, so none may stay on the book after the controller is gone.
    StopListening(true);
}

NavigationScreen* BookDownloadMenuScreenController::OwnScreen() const
{
    return GetComponent<NavigationScreen>();
}

// Removes this screen's listeners from the current book. With updateEvent false the update
// listener stays, for the case that another screen is only pushed on top;
// OnPublicationUpdateAvailable drops results that arrive while that one is showing.
void BookDownloadMenuScreenController::StopListening(bool updateEvent)
{
    if (!_publicationViewModel) {
        return;
    }
    _publicationViewModel->DownloadRequiredDataForScanModeProgress()->RemoveListener(this, &kRequiredDataTag);
    if (updateEvent) {
        _publicationViewModel->UpdateAvailableEvent()->RemoveListener(this, &kUpdateAvailableTag);
    }
}

void BookDownloadMenuScreenController::OnNavigatedTo(const NavigationParameters& parameters)
{
    // Coming back from a screen on top keeps the rows, the folding and the scroll position as they
    // were.
    if (!parameters.NavigatesForward()) {
        return;
    }
    if (_scrollRect != nullptr) {
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
    NavigationScreen* last = parameters.LastScreen();
    const bool cameFromScan = last != nullptr && last == ScreenTypes::Screen(ScreenTypes::ScanScreenView);
    const bool cameFromLibrary = last != nullptr && last == ScreenTypes::Screen(ScreenTypes::LibraryScreenView);
    // Coming from the library or the scan shows the button to the library, any other way in the
    // one to all books.
    SetupHeaderButtons(cameFromLibrary || cameFromScan);

    PublicationViewModel* book = nullptr;
    if (!parameters.TryGetValue(QStringLiteral("publication"), book) || book == nullptr) {
        _publicationViewModel = nullptr;
        WatchBook(nullptr);
        return;
    }
    // Has to happen before the pointer is replaced, since StopListening works on the current book.
    // For the same book the listeners are replaced where they are added.
    if (_publicationViewModel && _publicationViewModel != book) {
        StopListening(true);
    }
    _publicationViewModel = book;
    WatchBook(book);
    AppState::SetCurrentSelectedPublicationViewModel(book);
    if (cameFromScan) {
        book->AddBookToLibrary();
    }
    SetUpContentLists(false);

    // The order sets the priority. An incomplete update comes first, unless requests are still
    // queued for it; then an update already known; and a new check starts only when neither
    // applies and nothing is loading. At most one question is shown per visit from here.
    if (book->IsIncompleteUpdated() && !book->ExistQueuedLoadingRequests()) {
        ShowUpdateNeccessaryInfo();
    } else if (book->UpdateAvailable()) {
        ShowUpdateAvailableInfo();
    } else if (book->CurrentLoadingState() == PublicationViewModel::DownloadContentState::NothingLoading) {
        CheckIfPublicationDataUpdateAvailable();
    }
}

void BookDownloadMenuScreenController::OnNavigatedFrom(const NavigationParameters& parameters)
{
    StopListening(false);
    if (!parameters.NavigatesBack() && NavigationHelper::IsScreenInStack(OwnScreen())) {
        // A screen pushed on top (scan, update, sources) keeps the book selected.
        return;
    }
    // Reached when navigating back, or when this screen has left the stack, as when another one
    // opens as the new root.
    AppState::SetCurrentSelectedPublicationViewModel(nullptr);
    StopListening(true);
}

void BookDownloadMenuScreenController::SetupHeaderButtons(bool modeToLibrary)
{
    _headerMyLibraryButtonVisible = modeToLibrary;
    _headerAllBooksButtonVisible = !modeToLibrary;
    emit headerChanged();
}

// Hides the rows but leaves them as children of the holder, where ChapterRowAt finds them again.
void BookDownloadMenuScreenController::DeactivateChaptersButtons()
{
    if (_chapterButtonsHolder) {
        const QList<QQuickItem*> rows = _chapterButtonsHolder->childItems();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            SceneObjects::SetActive(*it, false);
        }
    }
    _rows.clear();
    emit rowsChanged();
}

// Returns the holder's child at the index, or takes a further row from the pool. After a book with
// five chapters, one with seven reuses rows 0 to 4 and gets two more; one with three leaves rows 3
// and 4 hidden. Null means that no row could be had.
QQuickItem* BookDownloadMenuScreenController::ChapterRowAt(int index)
{
    if (!_chapterButtonsHolder) {
        return nullptr;
    }
    const QList<QQuickItem*> rows = _chapterButtonsHolder->childItems();
    if (index < rows.size()) {
        return rows.at(index);
    }
    QQuickItem* row = _chapterButtonsPool ? _chapterButtonsPool->GetInstance() : nullptr;
    if (row != nullptr) {
        // The parent item places the row on the screen; the QObject parent makes the holder its
        // owner, which deletes it along with itself.
        row->setParentItem(_chapterButtonsHolder);
        row->setParent(_chapterButtonsHolder);
        row->setScale(1);
    }
    return row;
}

// Hides all rows, then binds one to each chapter of the current book. forceRebuild is passed to
// CreateChapters: false for a visit, true after an update, when the chapters may have changed.
void BookDownloadMenuScreenController::SetUpContentLists(bool forceRebuild)
{
    DeactivateChaptersButtons();
    PublicationViewModel* book = _publicationViewModel;
    if (book == nullptr) {
        return;
    }
    book->CreateChapters(forceRebuild);
    if (book->PreviewImage().isNull()) {
        book->LoadAndSetPreviewImage();
    }
    if (_view != nullptr) {
        _view->SetViewModel(book);
    }
    // The rows of an earlier visit are reused by index; those beyond this book's chapters stay hidden.
    for (ChapterViewModel* chapter : book->ChapterButtonsList()) {
        if (chapter == nullptr) {
            continue;
        }
        // The index is the number of rows filled so far, not the chapter's position, so a null
        // chapter leaves no gap: with A, null, B the rows 0 and 1 are used.
        QQuickItem* row = ChapterRowAt(static_cast<int>(_rows.size()));
        if (row == nullptr) {
            break;  // no pool, or one that may not make more: the screen shows the rows it has
        }
        SceneObjects::SetActive(row, true);
        // Every chapter starts folded.
        if (chapter->ShowContent()) {
            chapter->SetShowContent(false);
        }
        if (auto* rowView = FindOn<ChapterButtonView>(row)) {
            rowView->SetViewModel(chapter);
        }
        _rows.append(chapter);
    }
    // DeactivateChaptersButtons has already announced the empty list; this announces the filled
    // one.
    emit rowsChanged();
    if (_contextMenuButtonController && _contextMenuButtonController->GetContextMenuViewModel() != nullptr) {
        _contextMenuButtonController->GetContextMenuViewModel()->SetIconAndTextColor(book->Color());
    }
    // Clears what an earlier book left on the bar, which would otherwise stand until the first
    // progress event.
    OnDownloadProgressRequiredDataForScanMode(0);
    // This method runs again for the same book, for example after an update; removing first keeps
    // it at one listener.
    book->DownloadRequiredDataForScanModeProgress()->RemoveListener(this, &kRequiredDataTag);
    book->DownloadRequiredDataForScanModeProgress()->AddListener(
        this, [this](float progress) { OnDownloadProgressRequiredDataForScanMode(progress); }, &kRequiredDataTag);
}

// Progress is dropped while the bar or its view model is absent.
void BookDownloadMenuScreenController::OnDownloadProgressRequiredDataForScanMode(float progress)
{
    if (_requiredDownloadsProgressBarView && _requiredDownloadsProgressBarView->ViewModel() != nullptr) {
        _requiredDownloadsProgressBarView->ViewModel()->SetProgress(progress);
    }
}

// Asks for an update of a book whose last one is incomplete. Unlike ShowUpdateAvailableInfo it
// also listens to cancel, and declining leaves the screen.
void BookDownloadMenuScreenController::ShowUpdateNeccessaryInfo()
{
    if (!_publicationViewModel) {
        return;
    }
    FeedbackPopUpContent content;
    content.MessageText = Language::Text(QStringLiteral("infoUpdateBookStateNeedsUpdate"));
    content.ConfirmButtonText = Language::Text(QStringLiteral("buttonDownloadNow"));
    content.HighlightColor = _publicationViewModel->Color();
    if (SpritesContainer* sprites = SpritesContainer::Instance()) {
        content.ConfirmButtonSprite = sprites->DownloadIcon();
    }
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(std::move(content), CustomParameters(), true);
    if (popUp == nullptr) {
        return;
    }
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters& p) { OnConfirmMakingBookUpdate(p); });
    popUp->CancelClicked.AddListener(this, [this](const CustomParameters& p) { OnCancelBookUpdateNeccessary(p); });
}

void BookDownloadMenuScreenController::ShowUpdateAvailableInfo()
{
    if (!_publicationViewModel) {
        return;
    }
    FeedbackPopUpContent content;
    content.MessageText = Language::Text(QStringLiteral("bookUpdateAvailable"));
    content.ConfirmButtonText = Language::Text(QStringLiteral("buttonDownloadNow"));
    content.HighlightColor = _publicationViewModel->Color();
    if (SpritesContainer* sprites = SpritesContainer::Instance()) {
        content.ConfirmButtonSprite = sprites->DownloadIcon();
    }
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(std::move(content), CustomParameters(), true);
    if (popUp != nullptr) {
        // Cancel gets no listener here: the pupil may decline and stay with the book as it is.
        popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters& p) { OnConfirmMakingBookUpdate(p); });
    }
}

void BookDownloadMenuScreenController::CheckIfPublicationDataUpdateAvailable()
{
    PublicationViewModel* book = _publicationViewModel;
    if (book == nullptr) {
        return;
    }
    book->UpdateAvailableEvent()->RemoveListener(this, &kUpdateAvailableTag);
    // Listening starts before the check, so a result that comes at once is not missed.
    book->UpdateAvailableEvent()->AddListener(
        this, [this](const QString& dir) { OnPublicationUpdateAvailable(dir); }, &kUpdateAvailableTag);
    book->checkIfUpdateAvailable();
}

// The directory must match as well: a check begun for one book may end when another is selected.
void BookDownloadMenuScreenController::OnPublicationUpdateAvailable(const QString& bookDir)
{
    // A check that ends after the pupil left the screen shows nothing.
    if (!_publicationViewModel || NavigationHelper::GetCurrentScreen() != OwnScreen() ||
        bookDir != _publicationViewModel->Directory()) {
        return;
    }
    ShowUpdateAvailableInfo();
}

void BookDownloadMenuScreenController::OnConfirmMakingBookUpdate(const CustomParameters& /*parameters*/)
{
    if (_bookUpdateScreen != nullptr) {
        // Confirming twice must not rebuild the list twice. The listener is in place before the
        // update screen opens, so that its end is noticed here.
        _bookUpdateScreen->UpdatedFinished()->RemoveListener(this, &kUpdatedFinishedTag);
        _bookUpdateScreen->UpdatedFinished()->AddListener(this, [this] { OnUpdateFinished(); }, &kUpdatedFinishedTag);
    }
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("publicationVM"), _publicationViewModel.data());
    NavigationHelper::NavigateTo<BookUpdateScreenView>(parameters, false, true);
}

void BookDownloadMenuScreenController::OnUpdateFinished()
{
    Log::Info(QStringLiteral("BookDownloadMenuScreenController OnUpdateFinished()"));
    if (_bookUpdateScreen != nullptr) {
        // The listener serves one update; the next confirmation adds it again.
        _bookUpdateScreen->UpdatedFinished()->RemoveListener(this, &kUpdatedFinishedTag);
    }
    SetUpContentLists(true);
}

void BookDownloadMenuScreenController::OnCancelBookUpdateNeccessary(const CustomParameters& /*parameters*/)
{
    NavigationHelper::NavigateBack(true);
}

void BookDownloadMenuScreenController::DownloadAll()
{
    if (_publicationViewModel) {
        _publicationViewModel->DownloadAll();
    }
}

void BookDownloadMenuScreenController::CancelAllDownloads()
{
    if (_publicationViewModel) {
        _publicationViewModel->CancelAllDownloads(true);
    }
}

void BookDownloadMenuScreenController::OnClickButtonDeleteAll()
{
    if (!_publicationViewModel) {
        return;
    }
    // The callback holds the book itself, so the answer applies to the book that was asked about,
    // even if the screen has moved on to another.
    QPointer<PublicationViewModel> book = _publicationViewModel;
    ConfirmDeletePopUpController::ShowDeletePublicationContentDialog(book->Color(), [book](const CustomParameters&) {
        if (book) {
            book->deleteAll();
        }
    });
}

void BookDownloadMenuScreenController::OnClickButtonRemoveFromLibrary()
{
    if (!_publicationViewModel) {
        return;
    }
    // Here the callback holds the screen, since confirming also navigates; the book is then the
    // one selected at that time.
    QPointer<BookDownloadMenuScreenController> self(this);
    ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog(_publicationViewModel->Color(),
                                                                         [self](const CustomParameters& p) {
                                                                             if (self) {
                                                                                 self->OnConfirmRemoveFromLibrary(p);
                                                                             }
                                                                         });
}

void BookDownloadMenuScreenController::OnConfirmRemoveFromLibrary(const CustomParameters& /*parameters*/)
{
    PublicationViewModel* book = _publicationViewModel;
    if (book == nullptr) {
        return;
    }
    // The downloaded content goes first.
    book->deleteAll();
    // A book that was only looked at, and never added, just loses its downloads.
    if (book->IsInLibrary()) {
        book->RemoveBookFromLibrary();
        MarkLibraryForRebuild();
    }
    // With no screen to go back to, the library opens as the new root, so the pupil does not stay
    // on a removed book.
    if (!NavigationHelper::NavigateBack(true)) {
        ScreenTypes::NavigateTo(ScreenTypes::LibraryScreenView, NavigationParameters(), true, true);
    }
}

void BookDownloadMenuScreenController::OnClickButtonScanPages()
{
    if (!_publicationViewModel) {
        return;
    }
    // The book joins the library before the scan opens, whether or not a page is scanned
    // afterwards.
    _publicationViewModel->AddBookToLibrary();
    ScreenTypes::ClickSceneButton(_scanPagesButton, QStringLiteral("the page scan"));
}

void BookDownloadMenuScreenController::OnClickButtonShowBookSources()
{
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("publicationVM"), _publicationViewModel.data());
    NavigationHelper::NavigateTo<BookSourcesScreenView>(parameters, false, true);
}

void BookDownloadMenuScreenController::OnClickHeaderMyLibrary()
{
    ScreenTypes::NavigateTo(ScreenTypes::LibraryScreenView, NavigationParameters(), true, true);
}

void BookDownloadMenuScreenController::OnClickHeaderAllBooks()
{
    // Going back is preferred, as it returns to the screen the pupil came from; the book selection
    // is opened as a new root only when the stack has nothing to return to.
    if (NavigationHelper::CanNavigateBack()) {
        NavigationHelper::NavigateBack(true);
        return;
    }
    ScreenTypes::NavigateTo(ScreenTypes::BookSelectionScreenView, NavigationParameters(), true, true);
}

}  // namespace folivo::library
