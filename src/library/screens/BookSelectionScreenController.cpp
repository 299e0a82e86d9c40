/*
 * Turns the view models in AppState into the book list's cards and narrows them by filter and
 * search text. BuildPublicationCards fills _publicationCardViews with the candidates,
 * OnFilterSettingsUpdated copies the matching ones to _shown, and cardsChanged tells QML to read
 * them again through CardAt. With _useNewFilter, the search goes into _publicationsFilter, whose
 * event triggers the copying; otherwise the predefined filters and the search are tested here.
 * While the user is on the screen, it also follows the catalogue's cover updates, for the progress
 * and the hints about new books.
 */
#include "library/screens/BookSelectionScreenController.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/util/StringUtil.h"
#include "library/model/AppState.h"
#include "library/model/filters/PredefinedFilters.h"
#include "library/model/filters/PublicationsFilter.h"
#include "library/screens/BookSelectionScreenView.h"
#include "library/screens/FiltersScreenView.h"
#include "library/screens/LibraryTexts.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/widgets/ScrollView.h"

#include <QQmlEngine>

namespace folivo::library {

namespace {

// Numbers are typed with hyphens, minus signs and spaces; the ISBN's digits hold none.
QString StripNumberSeparators(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('-'));
    s.remove(QChar(0x2212));
    s.remove(QLatin1Char(' '));
    return s;
}

bool Contains(const QString& field, const QString& lowerText)
{
    // A null field never matches, whatever the search text.
    return !field.isNull() && field.contains(lowerText, Qt::CaseInsensitive);
}

}  // namespace

BookSelectionScreenController::BookSelectionScreenController(QObject* parent) : Component(parent)
{
}

BookSelectionScreenController::~BookSelectionScreenController() = default;

void BookSelectionScreenController::OnCreate()
{
    // The texts and icon of the empty state depend on the books and the view model, so changes of
    // the cards, the language and the view model all have to announce it.
    connect(this, &BookSelectionScreenController::cardsChanged, this,
            &BookSelectionScreenController::emptyStateChanged);
    Language::OnTextsChanged(this, [this] { emit emptyStateChanged(); });
    // The view and its view model must be set before OnCreate for this connection to be made.
    if (_view && _view->ViewModel()) {
        connect(_view->ViewModel(), &BookSelectioScreenViewModel::changed, this,
                &BookSelectionScreenController::emptyStateChanged);
    }
    if (_predefinedFiltersController) {
        _predefinedFiltersController->DeselectFilterMenu();
        // Removed before it is added, so that one listener remains under this key and a filter
        // change is handled once.
        _predefinedFiltersController->FiltersChangedEvent.RemoveListener(this, &_predefinedFiltersController);
        _predefinedFiltersController->FiltersChangedEvent.AddListener(
            this, [this] { OnFilterSettingsUpdated(); }, &_predefinedFiltersController);
    }
}

QObject* BookSelectionScreenController::CardAt(int index) const
{
    // An index outside the list gives null: with three cards, 0 to 2 are looked up, while -1 and 3
    // are not.
    PublicationViewModel* vm = index >= 0 && index < _shown.size() ? _shown.at(index) : nullptr;
    // A book handed to QML without a parent would become the script engine's to collect.
    if (vm != nullptr) {
        QQmlEngine::setObjectOwnership(vm, QQmlEngine::CppOwnership);
    }
    return vm;
}

bool BookSelectionScreenController::IsCardShown(const PublicationViewModel* viewModel) const
{
    return std::find(_shown.begin(), _shown.end(), viewModel) != _shown.end();
}

bool BookSelectionScreenController::EmptyBusy() const
{
    // Busy needs both an empty library and the view model's updating hint; a filter without
    // matches is never shown as loading.
    return TotalCount() == 0 && _view && _view->ViewModel() && _view->ViewModel()->ShowUpdatingBooksInfo();
}

QString BookSelectionScreenController::EmptyIcon() const
{
    return TotalCount() == 0 ? QStringLiteral("cloud_download") : QStringLiteral("search_off");
}

QString BookSelectionScreenController::EmptyTitle() const
{
    // Books exist but none is shown, so the filters or the search are the cause; below, there are
    // no books at all. The icon, text and action button draw the same line.
    if (TotalCount() > 0) {
        return LibraryTexts::Text(QStringLiteral("noResultsTitle"));
    }
    return LibraryTexts::Text(EmptyBusy() ? QStringLiteral("booksLoadingTitle") : QStringLiteral("books_empty_title"));
}

QString BookSelectionScreenController::EmptyText() const
{
    if (TotalCount() > 0) {
        return LibraryTexts::Text(QStringLiteral("noResultsText"));
    }
    return LibraryTexts::Text(EmptyBusy() ? QStringLiteral("booksLoadingText") : QStringLiteral("books_empty_text"));
}

QString BookSelectionScreenController::EmptyActionText() const
{
    // Without any books there is nothing to reset, so the text is empty.
    return TotalCount() > 0 ? LibraryTexts::Text(QStringLiteral("buttonResetFilters")) : QString();
}

void BookSelectionScreenController::OnClickResetSearchAndFilters()
{
    // The filters are reset before the search is cleared, because clearing the search also brings
    // the cards up to date.
    if (_publicationsFilter) {
        _publicationsFilter->ResetFilters();
    }
    OnClickSearchInputDeleteButton();
}

void BookSelectionScreenController::ClearCoverButtonsList()
{
    _publicationCardViews.clear();
    _shown.clear();
    emit cardsChanged();
}

void BookSelectionScreenController::BuildPublicationCards()
{
    _publicationCardViews.clear();
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        if (vm != nullptr) {
            _publicationCardViews.append(vm);
        }
    }
    if (_predefinedFiltersController) {
        _predefinedFiltersController->SetupFilterButtons(AppState::BooksMetaData);
    }
    // Stays set until the cover loader reports its queue complete. If this screen is not the
    // current one, loading is skipped here and OnNavigatedTo makes up for it.
    _publicationCardImagesMustBeLoaded = true;
    ScrollToTop();
    if (IsCurrentScreen()) {
        // Once the grid has bound its cards to the new list.
        CallLater(0, [this] { LoadImages(); });
    }
    if (_useNewFilter && _publicationsFilter) {
        // Subscribed before the rebind, whose own recomputation then shows the cards.
        _publicationsFilter->FilterSelectionChanged.RemoveListener(this, &_publicationsFilter);
        _publicationsFilter->FilterSelectionChanged.AddListener(
            this, [this] { OnFilterSettingsUpdated(); }, &_publicationsFilter);
        _publicationsFilter->SetFilterSource(AppState::BooksMetaData ? AppState::BooksMetaData->publications
                                                                     : QList<PublicationPtr>());
    }
    // The predefined filters need this call, as nothing else on that path fills _shown from the
    // new candidates.
    OnFilterSettingsUpdated();
}

// Looks up the card's own PublicationPtr in the filter's results, so the filter source and the
// view models must hold the same pointers, or the card would disappear. Without a filter every
// card passes. The search is linear and runs once per card.
bool BookSelectionScreenController::IsInFilters(const PublicationViewModel* viewModel) const
{
    if (!_publicationsFilter || viewModel == nullptr) {
        return true;
    }
    const PublicationPtr& p = viewModel->PublicationData();
    const auto& results = _publicationsFilter->FilterResults();
    return std::find(results.begin(), results.end(), p) != results.end();
}

bool BookSelectionScreenController::IsFoundByTextSearch(const Publication& publication, const QString& searchText)
{
    const QString lower = searchText.toLower();
    return Contains(publication.title, lower) || Contains(publication.subtitle, lower) ||
           Contains(publication.subject, lower);
}

bool BookSelectionScreenController::IsFoundByISBN(const Publication& publication, const QString& searchText)
{
    // Only the typed text is stripped here: "978-3 12" becomes "978312", which may match anywhere
    // within the book's number.
    const QString digits = StripNumberSeparators(searchText.trimmed());
    // A search of just "-" leaves no digits, and an empty string is contained in every number, so
    // without this check it would find each book that has an ISBN.
    if (digits.isEmpty() || publication.isbn.isNull()) {
        return false;
    }
    return publication.GetIsbnAsNumber().contains(digits);
}

void BookSelectionScreenController::OnFilterSettingsUpdated()
{
    // A list due for rebuilding is not filtered in its old state; the rebuild leads back here
    // through BuildPublicationCards when there is no catalogue owner.
    if (AppState::BooksListMustBeRebuilt()) {
        RebuildBooksList();
        return;
    }
    _shown.clear();
    const QString search = _searchText.toLower();
    for (const QPointer<PublicationViewModel>& card : _publicationCardViews) {
        PublicationViewModel* vm = card.data();
        // The candidates are held by QPointer, so a view model deleted since the last build reads
        // as null and is passed over.
        if (vm == nullptr) {
            continue;
        }
        bool show = true;
        if (_useNewFilter) {
            show = IsInFilters(vm);
        } else if (const PublicationPtr& p = vm->PublicationData()) {
            // The predefined filters and the search must both agree, while within the search a hit
            // in either the texts or the ISBN is enough. An empty search lets every book through
            // that passes the filters.
            show = (!_predefinedFiltersController || _predefinedFiltersController->Passes(*p)) &&
                   (search.isEmpty() || IsFoundByTextSearch(*p, search) || IsFoundByISBN(*p, search));
        }
        if (show) {
            _shown.append(vm);
        }
    }
    ScrollToTop();
    emit cardsChanged();
}

void BookSelectionScreenController::OnSearchTextSelected()
{
    if (_predefinedFiltersController) {
        _predefinedFiltersController->DeselectFilterMenu();
    }
}

void BookSelectionScreenController::OnSearchTextDeselected()
{
    // With text still in the field the search bar stays active, since the list is still narrowed
    // by it.
    if (_searchText.isEmpty() && _view && _view->ViewModel()) {
        _view->ViewModel()->SetSearchBarActive(false);
    }
}

void BookSelectionScreenController::OnSearchTextChanged(const QString& text)
{
    // An unchanged text stops here, so the list is not filtered again and does not jump to the
    // top.
    if (text == _searchText) {
        return;
    }
    _searchText = text;
    emit searchTextChanged();
    if (_view && _view->ViewModel()) {
        _view->ViewModel()->SetSearchBarActive(!text.isEmpty());
    }
    if (_useNewFilter && _publicationsFilter) {
        // Digits and text are set as a pair: "978-3" goes in as "9783" and as "978-3". The digits
        // come first with false, so the recomputation brought on by the text already sees both.
        _publicationsFilter->SetSearchTextNumbers(text.isEmpty() ? QString() : StripNumberSeparators(text), false);
        // Recomputes the filter, whose event then updates the cards.
        _publicationsFilter->SetSearchText(text, true);
        return;
    }
    OnFilterSettingsUpdated();
}

void BookSelectionScreenController::OnClickSearchInputDeleteButton()
{
    // Cleared before the signals go out: if the emptied field reports its new text to
    // OnSearchTextChanged, that equals _searchText and returns at once.
    _searchText.clear();
    emit searchTextChanged();
    emit clearSearchField();
    if (_view && _view->ViewModel()) {
        _view->ViewModel()->SetSearchBarActive(false);
    }
    if (_useNewFilter && _publicationsFilter) {
        _publicationsFilter->SetSearchTextNumbers(QString(), false);
        _publicationsFilter->SetSearchText(QString(), true);
        return;
    }
    OnFilterSettingsUpdated();
}

void BookSelectionScreenController::OnClickFilterMenuButton()
{
    NavigationHelper::NavigateTo<FiltersScreenView>(NavigationParameters::None(), false, true);
}

void BookSelectionScreenController::OnHeaderBackButtonPressed()
{
    if (_predefinedFiltersController && _predefinedFiltersController->PanelVisible()) {
        _predefinedFiltersController->DeselectFilterMenu();
    }
    NavigationHelper::NavigateBack(true);
}

void BookSelectionScreenController::OnClickShowNewBooksList()
{
    RebuildBooksList();
}

void BookSelectionScreenController::RebuildBooksList()
{
    // The catalogue owner rebuilds the view models and then these cards; without one (a screen on its own)
    // the cards take the books as they stand.
    if (auto* books = Container::Resolve<AvailableBooksController>()) {
        books->BuildOrUpdatePublicationViewModels();
    } else {
        // Must come before BuildPublicationCards, which ends in OnFilterSettingsUpdated; with the
        // flag still set, that would call back into this method without end.
        AppState::SetBooksListMustBeRebuilt(false);
        BuildPublicationCards();
    }
    SetUpdatingCoversInfoVisibility();
}

void BookSelectionScreenController::SetCoverLoader(RectInnerContentAsyncLoader* loader)
{
    // The old loader is detached first, so its completed queue can no longer clear the flag meant
    // for the new one. Passing null only detaches.
    if (_rectInnerContentAsyncLoader) {
        _rectInnerContentAsyncLoader->LoadingQueueCompleted()->RemoveListener(this, &_rectInnerContentAsyncLoader);
    }
    _rectInnerContentAsyncLoader = loader;
    if (loader) {
        loader->LoadingQueueCompleted()->AddListener(
            this, [this] { _publicationCardImagesMustBeLoaded = false; }, &_rectInnerContentAsyncLoader);
    }
}

void BookSelectionScreenController::LoadImages()
{
    if (_rectInnerContentAsyncLoader) {
        _rectInnerContentAsyncLoader->LoadCovers();
    }
}

void BookSelectionScreenController::ScrollToTop()
{
    if (_scrollRect) {
        // Movement is stopped first, so that a flick still running does not carry the list away
        // from the top again.
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
}

bool BookSelectionScreenController::IsCurrentScreen() const
{
    // Without a screen set this is false, and the covers then wait for OnNavigatedTo.
    return _screen && NavigationHelper::GetCurrentScreen() == _screen;
}

void BookSelectionScreenController::SetProgress(float progress)
{
    if (_progressCoversUpdatedTextField && _progressCoversUpdatedTextField->ViewModel() != nullptr) {
        _progressCoversUpdatedTextField->ViewModel()->SetProgress(progress);
    }
}

// A running update shows the updating hint and takes back the new-books button. Otherwise only the
// hint is hidden and the button stays as it was.
void BookSelectionScreenController::SetUpdatingCoversInfoVisibility()
{
    BookSelectioScreenViewModel* vm = _view ? _view->ViewModel() : nullptr;
    if (vm == nullptr) {
        return;
    }
    if (AppState::IsMakingCoverUpdates()) {
        vm->SetShowUpdatingBooksInfo(true);
        vm->SetShowUpdatedBooksButton(false);
    } else {
        vm->SetShowUpdatingBooksInfo(false);
    }
}

void BookSelectionScreenController::OnUpdateCoversStarted()
{
    SetUpdatingCoversInfoVisibility();
    SetProgress(0);
}

void BookSelectionScreenController::OnUpdateCoversProgressChanged(float progress)
{
    SetProgress(progress);
}

void BookSelectionScreenController::OnUpdateCoversFinished()
{
    SetProgress(1);
    if (AppState::LatestCoverUpdateProcessIsOrWasInitial()) {
        SetUpdatingCoversInfoVisibility();
    } else if (_view && _view->ViewModel()) {
        // After a later update the list is not swapped under the user; the button offers the new
        // books, and OnClickShowNewBooksList does the rebuild.
        _view->ViewModel()->SetShowUpdatedBooksButton(true);
    }
}

void BookSelectionScreenController::OnUpdateCoversError()
{
    if (!AppState::LatestCoverUpdateProcessIsOrWasInitial() && _view && _view->ViewModel()) {
        _view->ViewModel()->SetShowUpdatingBooksInfo(false);
    }
}

void BookSelectionScreenController::SubscribeCoverUpdates(bool on)
{
    // Removal goes to the remembered controller and not to a freshly resolved one, which might be
    // a different object. All four listeners share one key, so an event added below needs its
    // removal here too.
    if (_coverUpdatesOf) {
        _coverUpdatesOf->UpdateCoversStarted()->RemoveListener(this, &_coverUpdatesOf);
        _coverUpdatesOf->UpdateCoversProgressChanged()->RemoveListener(this, &_coverUpdatesOf);
        _coverUpdatesOf->UpdateCoversFinished()->RemoveListener(this, &_coverUpdatesOf);
        _coverUpdatesOf->UpdateCoversErrorEvent()->RemoveListener(this, &_coverUpdatesOf);
        _coverUpdatesOf = nullptr;
    }
    AvailableBooksController* books = on ? Container::Resolve<AvailableBooksController>() : nullptr;
    if (books == nullptr) {
        return;
    }
    _coverUpdatesOf = books;
    books->UpdateCoversStarted()->AddListener(this, [this] { OnUpdateCoversStarted(); }, &_coverUpdatesOf);
    books->UpdateCoversProgressChanged()->AddListener(
        this, [this](float p) { OnUpdateCoversProgressChanged(p); }, &_coverUpdatesOf);
    books->UpdateCoversFinished()->AddListener(this, [this] { OnUpdateCoversFinished(); }, &_coverUpdatesOf);
    books->UpdateCoversErrorEvent()->AddListener(this, [this] { OnUpdateCoversError(); }, &_coverUpdatesOf);
}

void BookSelectionScreenController::OnNavigatedTo(const NavigationParameters& parameters)
{
    if (!parameters.IsNone() && parameters.NavigatesForward()) {
        if (_screen) {
            _screen->PanelOpenFinished()->RemoveListener(this, &_screen);
            // The rebuild waits until the panel has opened. The flag is read again at that moment,
            // because the list may have been rebuilt in the meantime.
            _screen->PanelOpenFinished()->AddListener(
                this,
                [this](const NavigationParameters&) {
                    if (AppState::BooksListMustBeRebuilt()) {
                        RebuildBooksList();
                    }
                },
                &_screen);
        }
        ScrollToTop();
    }
    if (AppState::BooksListMustBeRebuilt()) {
        // Outdated cards are taken away at once, so that they are not on view while the rebuild is
        // pending.
        _shown.clear();
        emit cardsChanged();
    } else if (_publicationCardImagesMustBeLoaded) {
        CallLater(0, [this] { LoadImages(); });
    }
    if (AppState::IsMakingCoverUpdates()) {
        if (auto* books = Container::Resolve<AvailableBooksController>()) {
            // Progress events are missed while the user is elsewhere, so the display picks up the
            // current value before it follows new events.
            SetProgress(books->CurrentDownloadProgress());
        }
    }
    SetUpdatingCoversInfoVisibility();
    SubscribeCoverUpdates(true);
}

void BookSelectionScreenController::OnNavigatedFrom(const NavigationParameters&)
{
    // Nothing is followed while the screen is left; OnNavigatedTo reads the state again and
    // subscribes anew.
    SubscribeCoverUpdates(false);
}

}  // namespace folivo::library
