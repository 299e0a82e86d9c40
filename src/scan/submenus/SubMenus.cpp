/*
 * Fills, shows and closes two scan submenus: one offers the books a scanned cover may stand for,
 * the other lists the media found on a page. In both, a call with ids builds the buttons first and
 * then shows the panels, and a listener that removes itself passes the panel's completion on as
 * the submenu's own event. The media list exists in a portrait and a landscape form; both are
 * filled alike and the controller shows the one that fits the orientation. Book buttons and
 * dividers come from pools and are kept from one showing to the next.
 */
#include "scan/submenus/SubMenus.h"

#include "frame/localization/Language.h"
#include "library/model/AppState.h"
#include "library/screens/book/ContentButtonView.h"
#include "platform/core/Log.h"

#include <QVariantMap>

namespace folivo::scan {

using library::AppState;
using library::ChapterViewModel;
using library::ContentViewModel;
using library::PublicationViewModel;

namespace {
// Only the addresses of these three matter, not their equal values: each marks one kind of
// listener, so that it can be removed without touching the others of the same object.
const int kShowTag = 0;
const int kHideTag = 0;
const int kStateTag = 0;
QString WithCount(const QString& key, int count)
{
    // Replaces every XX in the text, so "XX books" with 3 becomes "3 books"; a text without XX
    // stays as it is.
    return Language::Text(key).replace(QStringLiteral("XX"), QString::number(count));
}
}  // namespace

PublicationViewModel* GetPublication(const QString& id)
{
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        // The id is compared with the publication's directory. A model without data is passed
        // over, so callers may use PublicationData() of the result unchecked.
        if (vm && vm->PublicationData() && vm->PublicationData()->directory == id) {
            return vm;
        }
    }
    return nullptr;
}

void SimilarBookButtonView::ViewModelUpdated()
{
    PublicationViewModel* book = ViewModel();
    // Without data the view keeps its former texts and sends no change signal.
    if (book == nullptr || !book->PublicationData()) {
        return;
    }
    const auto& data = book->PublicationData();
    // The first text that is not empty wins: with no special button text and the subtitle "Volume
    // 2", the button reads "Volume 2". The title comes last, even if it is empty itself.
    _titleText = !data->scannedMultipleBooksButton.isEmpty() ? data->scannedMultipleBooksButton
                 : !data->subtitle.isEmpty()                 ? data->subtitle
                                                             : data->title;
    _bookTitle = data->title;
    _directory = data->directory;
    _color = book->Color();
    emit buttonChanged();
}

void SimilarBookButtonController::OnButtonClicked()
{
    PublicationViewModel* book = _view ? _view->ViewModel() : nullptr;
    if (book == nullptr) {
        return;
    }
    // Asked before the menu opens: a book that needs an app update gets the hint and no download
    // menu.
    if (book->IsAppUpdatedRequired()) {
        book->ShowAppUpdateRequiredHint();
        return;
    }
    book->ShowInBookDownloadMenu(false);
}

void SubmenuFoundDifferentBooksController::ReturnHolderChildrenToPools()
{
    if (!_similarBookButtonsHolder) {
        return;
    }
    // childItems returns a list of its own, so a child that leaves the holder for its pool does
    // not disturb the loop.
    const QList<QQuickItem*> children = _similarBookButtonsHolder->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // The button view tells the two kinds apart; a child without one is taken for a divider.
        SceneObjectPool* pool =
            FindOn<SimilarBookButtonView>(*it) != nullptr ? _similarBookButtonsPool : _similarBookButtonsDividerPool;
        if (pool) {
            pool->Add(*it, true);
        }
    }
}

void SubmenuFoundDifferentBooksController::ShowFoundBooks(const QStringList& ids)
{
    // Only before the first showing: objects already under the holder go to the pools, from which
    // BuildButtons can fetch them. Later the children are the ones BuildButtons keeps in its
    // lists, and returning them would leave those lists pointing at pooled objects.
    if (!_initiated) {
        ReturnHolderChildrenToPools();
        _initiated = true;
    }
    _coverIds = ids;
    // The first id alone decides the header. If it has no publication, the header keeps its former
    // content.
    if (PublicationViewModel* first = ids.isEmpty() ? nullptr : GetPublication(ids.first())) {
        const auto& data = first->PublicationData();
        _headerText = data->scannedMultipleBooksTitle.isEmpty() ? data->title : data->scannedMultipleBooksTitle;
        _headerColor = first->Color();
        _headerPicture = first->CoverUrl();
    }
    _countText = WithCount(_countTextKey, static_cast<int>(ids.size()));
    QList<PublicationViewModel*> books;
    for (const QString& id : ids) {
        // An id without a publication gets no button; the others keep their order.
        if (PublicationViewModel* book = GetPublication(id)) {
            books << book;
        }
    }
    BuildButtons(books);
    emit contentChanged();
    if (_backgroundBlockerPanel) {
        _backgroundBlockerPanel->Show(true, NavigationDirection::Forward);
    }
    if (_panel) {
        // Removed before it is added, so that a second showing before the first has completed
        // still leaves one listener and one event.
        _panel->ShowCompleted()->RemoveListener(this, &kShowTag);
        _panel->ShowCompleted()->AddListener(
            this,
            [this] {
                _panel->ShowCompleted()->RemoveListener(this, &kShowTag);
                _showCompleted.Raise();
            },
            &kShowTag);
        _panel->Show(true, NavigationDirection::Forward);
    }
    emit contentChanged();
}

void SubmenuFoundDifferentBooksController::BuildButtons(const QList<PublicationViewModel*>& books)
{
    // Everything is hidden first and then shown again as needed. After three books, a list of two
    // shows buttons 0 and 1 and divider 0, while button 2 and divider 1 stay hidden for later use.
    for (const auto& view : _similarBookButtonViews) {
        if (view && view->Object()) {
            view->Object()->setVisible(false);
        }
    }
    for (const auto& divider : _dividerGOs) {
        if (divider) {
            divider->setVisible(false);
        }
    }
    // A pooled object placed under the holder at its own size, in the order it is placed.
    auto place = [this](QQuickItem* item) {
        // The visual parent makes the holder draw and lay out the item, while the QObject parent
        // ties its lifetime to the holder. Both are needed.
        item->setParentItem(_similarBookButtonsHolder);
        item->setParent(_similarBookButtonsHolder);
        item->setScale(1);
    };
    for (qsizetype i = 0; i < books.size() && _similarBookButtonsHolder; ++i) {
        // Divider i - 1 stands before button i.
        if (i > 0) {
            // Divider i - 1 is missing while the list holds fewer than i. For i = 2 and one
            // divider in the list, a new one is fetched and becomes index 1.
            if (_dividerGOs.size() < i) {
                QQuickItem* divider =
                    _similarBookButtonsDividerPool ? _similarBookButtonsDividerPool->GetInstance() : nullptr;
                if (divider != nullptr) {
                    place(divider);
                    divider->setVisible(true);
                    _dividerGOs.append(divider);
                }
            } else if (_dividerGOs.at(i - 1)) {
                _dividerGOs.at(i - 1)->setVisible(true);
            }
        }
        // Button i belongs to book i. New buttons are fetched only past the end of the list, so a
        // longer list of books extends it and a shorter one reuses its beginning.
        SimilarBookButtonView* view =
            i < _similarBookButtonViews.size() ? _similarBookButtonViews.at(i).data() : nullptr;
        if (i >= _similarBookButtonViews.size()) {
            QQuickItem* button = _similarBookButtonsPool ? _similarBookButtonsPool->GetInstance() : nullptr;
            view = button != nullptr ? FindOn<SimilarBookButtonView>(button) : nullptr;
            if (view == nullptr) {
                // No pool, or one that may make no more: the list shows the books it has buttons for.
                if (button != nullptr) {
                    _similarBookButtonsPool->Add(button, true);
                }
                break;
            }
            place(button);
            _similarBookButtonViews.append(view);
        }
        // A kept slot whose view is gone is passed over, so the later books keep their index.
        if (view == nullptr || view->Object() == nullptr) {
            continue;
        }
        view->Object()->setVisible(true);
        view->SetViewModel(books.at(i));
    }
    if (Object()) {
        Object()->setVisible(true);
    }
    if (_similarBookButtonsHolder) {
        // A positioner lays out at once rather than at the next polish, so that the sheet has its height now.
        if (_similarBookButtonsHolder->metaObject()->indexOfMethod("forceLayout()") >= 0) {
            // Called by name, since the holder may be any item. Without the check above, an item
            // that lacks the method would only produce a warning.
            QMetaObject::invokeMethod(_similarBookButtonsHolder, "forceLayout");
        }
    }
}

void SubmenuFoundDifferentBooksController::Close(bool animated)
{
    if (_backgroundBlockerPanel) {
        _backgroundBlockerPanel->Hide(animated, NavigationDirection::Forward);
    }
    if (_panel) {
        _panel->HideCompleted()->RemoveListener(this, &kHideTag);
        // Added before Hide, so that a completion raised within that call is not missed. The event
        // follows the panel and not the background blocker.
        _panel->HideCompleted()->AddListener(
            this,
            [this] {
                _panel->HideCompleted()->RemoveListener(this, &kHideTag);
                _hideCompleted.Raise();
            },
            &kHideTag);
        _panel->Hide(animated, NavigationDirection::Forward);
    }
    emit contentChanged();
}

void SubmenuMediaList::ShowPanel(bool animated)
{
    // Without a selected book the colour of the last showing stays.
    if (PublicationViewModel* book = AppState::CurrentSelectedPublicationViewModel()) {
        _backColor = book->Color();
    }
    if (_panel) {
        _panel->Show(animated, NavigationDirection::Forward);
    }
    emit listChanged();
}

void SubmenuMediaList::HidePanel(bool animated)
{
    if (_panel) {
        _panel->Hide(animated, NavigationDirection::Forward);
    }
    emit listChanged();
}

void SubmenuMediaList::SetTitleText(bool contentDownloaded, int contentCount)
{
    if (contentDownloaded) {
        // One item has a text of its own; every other count, 0 included, takes the plural. Three
        // items not yet downloaded give pageScanMaterialFoundNotLoaded with XX replaced by 3.
        _titleKey =
            contentCount == 1 ? QStringLiteral("pageScanOneMaterialFound") : QStringLiteral("pageScanMaterialsFound");
    } else {
        _titleKey = contentCount == 1 ? QStringLiteral("pageScan1MaterialFoundNotLoad")
                                      : QStringLiteral("pageScanMaterialFoundNotLoaded");
    }
    _infoVisible = !contentDownloaded;
    _titleText = WithCount(_titleKey, contentCount);
    emit listChanged();
}

void SubmenuMediaList::ResetContentButtons()
{
    if (_chapterButtonView) {
        _chapterButtonView->ResetContentButtons();
    }
    emit listChanged();
}

void SubmenuMediaList::BuildButtonList(ChapterViewModel* chapter, const QStringList& ids)
{
    // Returns before the ids are stored, so the list keeps its former content.
    if (!_chapterButtonView || chapter == nullptr) {
        return;
    }
    // The row fills its media buttons from the app's pool when it is bound (it always shows them); bound to
    // the same chapter again it keeps its filling, so it is asked once more.
    _ids = ids;
    _chapterButtonView->SetViewModel(chapter);
    _chapterButtonView->ShowContentButtons();
    const bool downloaded = chapter->CurrentState() == ChapterViewModel::State::Downloaded;
    for (library::ContentButtonView* view : _chapterButtonView->ContentButtonViews()) {
        // The media buttons can be used only once the chapter is downloaded, which is why the list
        // is built again when that state changes.
        view->ViewModel()->SetInteractable(downloaded);
        // Only the media found on the page.
        if (QQuickItem* button = view->Object()) {
            // The row holds a button for each medium of the chapter, and those not found are
            // hidden rather than removed. With a, b and c in the chapter and only b found, b alone
            // stays visible.
            button->setVisible(ids.contains(view->ViewModel()->ContentId()));
        }
    }
    if (Object()) {
        Object()->setVisible(true);
    }
    emit listChanged();
}

QList<ContentViewModel*> SubmenuMediaList::Buttons() const
{
    QList<ContentViewModel*> out;
    if (_chapterButtonView) {
        for (ContentViewModel* vm : _chapterButtonView->ContentButtons()) {
            // The same choice as in BuildButtonList, in the chapter's order and not that of the
            // ids.
            if (_ids.contains(vm->ContentId())) {
                out << vm;
            }
        }
    }
    return out;
}

QString SubmenuMediaList::ChapterName() const
{
    ChapterViewModel* chapter = _chapterButtonView ? _chapterButtonView->ViewModel() : nullptr;
    return chapter != nullptr ? chapter->ChapterName() : QString();
}

void SubmenuMediaListController::OnCreate()
{
    if (_canvasUIScaler) {
        _canvasUIScaler->OnCanvasAreaChanged.AddListener(
            this, [this](bool, bool orientationChanged) { OnOrientationChanged(orientationChanged); }, this);
    }
    // Both lists start hidden and without an animation, whichever orientation the app begins in.
    if (_mediaListPortrait) {
        _mediaListPortrait->HidePanel(false);
    }
    if (_mediaListLandscape) {
        _mediaListLandscape->HidePanel(false);
    }
}

bool SubmenuMediaListController::IsOpen() const
{
    return (_mediaListPortrait && _mediaListPortrait->IsOpen()) ||
           (_mediaListLandscape && _mediaListLandscape->IsOpen());
}

bool SubmenuMediaListController::ScreenOrientationIsPortrait() const
{
    // Without a scaler the answer is portrait.
    return !_canvasUIScaler || _canvasUIScaler->GetOrientation() == CanvasUIScaler::CanvasOrientation::Vertical;
}

void SubmenuMediaListController::SetTitles(bool downloaded)
{
    // The hidden list gets its title too, so that a turn of the device only has to swap the
    // panels. BuildLists does the same for the buttons.
    for (SubmenuMediaList* list : {_mediaListPortrait.data(), _mediaListLandscape.data()}) {
        if (list) {
            list->SetTitleText(downloaded, CurrentContentCount());
        }
    }
}

void SubmenuMediaListController::BuildLists()
{
    for (SubmenuMediaList* list : {_mediaListPortrait.data(), _mediaListLandscape.data()}) {
        if (list) {
            list->BuildButtonList(_chapterViewModel, _currentContentIds);
        }
    }
}

void SubmenuMediaListController::ShowFoundItems(const QStringList& ids, ChapterViewModel* chapter)
{
    _currentContentIds = ids;
    // The former chapter must stop reporting here, or its changes would rebuild the lists of the
    // new one.
    if (_chapterViewModel && _chapterViewModel != chapter) {
        _chapterViewModel->ContentStateChanged()->RemoveListener(this, &kStateTag);
    }
    _chapterViewModel = chapter;
    // The ids and the empty chapter are stored by now, but panels that are open stay as they are.
    if (chapter == nullptr) {
        return;
    }
    for (SubmenuMediaList* list : {_mediaListPortrait.data(), _mediaListLandscape.data()}) {
        if (list) {
            list->ResetContentButtons();
        }
    }
    // The same chapter may be shown again; removing first keeps it to one listener.
    chapter->ContentStateChanged()->RemoveListener(this, &kStateTag);
    chapter->ContentStateChanged()->AddListener(this, [this] { OnChapterContentStateChanged(); }, &kStateTag);
    SetTitles(chapter->CurrentState() == ChapterViewModel::State::Downloaded);
    if (Object()) {
        Object()->setVisible(true);
    }
    // Titles and buttons are ready before a panel is shown, so it does not appear with the content
    // of the last scan.
    BuildLists();
    if (_backgroundBlockerPanel) {
        _backgroundBlockerPanel->ShowCompleted()->RemoveListener(this, &kShowTag);
        // Here the completion comes from the background blocker, not from the list panel as with
        // the books. Without a blocker no event is raised.
        _backgroundBlockerPanel->ShowCompleted()->AddListener(
            this,
            [this] {
                _backgroundBlockerPanel->ShowCompleted()->RemoveListener(this, &kShowTag);
                _showCompleted.Raise();
            },
            &kShowTag);
        _backgroundBlockerPanel->Show(true, NavigationDirection::Forward);
    }
    SubmenuMediaList* shown = Current();
    // The list that does not fit the orientation is hidden at once, so the two are not seen
    // together.
    SubmenuMediaList* other = shown == _mediaListPortrait ? _mediaListLandscape : _mediaListPortrait;
    if (shown) {
        shown->ShowPanel(true);
    }
    if (other) {
        other->HidePanel(false);
    }
}

void SubmenuMediaListController::OnChapterContentStateChanged()
{
    if (!_chapterViewModel) {
        return;
    }
    if (_chapterViewModel->CurrentState() == ChapterViewModel::State::Downloaded) {
        SetTitles(true);
        // Built again because the buttons become usable only now; the panel then appears without
        // an animation, as the user already has it open.
        BuildLists();
        if (SubmenuMediaList* shown = Current()) {
            shown->ShowPanel(false);
        }
    } else if (_mediaListPortrait && !_mediaListPortrait->InfoTextFieldIsActive()) {
        // Progress changes during a download do not rebuild; only leaving the downloaded state does.
        SetTitles(false);
        BuildLists();
    }
}

void SubmenuMediaListController::OnOrientationChanged(bool orientationChanged)
{
    // A closed submenu must not open just because the device is turned.
    if (!orientationChanged || !IsOpen()) {
        return;
    }
    SubmenuMediaList* shown = Current();
    SubmenuMediaList* other = shown == _mediaListPortrait ? _mediaListLandscape : _mediaListPortrait;
    if (shown) {
        shown->ShowPanel(false);
    }
    if (other) {
        other->HidePanel(false);
    }
}

void SubmenuMediaListController::Close(bool animated)
{
    if (_chapterViewModel) {
        // Without this, a download that finishes after closing would make
        // OnChapterContentStateChanged show the panel again.
        _chapterViewModel->ContentStateChanged()->RemoveListener(this, &kStateTag);
    }
    SubmenuMediaList* shown = Current();
    SubmenuMediaList* other = shown == _mediaListPortrait ? _mediaListLandscape : _mediaListPortrait;
    if (shown) {
        shown->HidePanel(animated);
    }
    if (other) {
        other->HidePanel(false);
    }
    if (_backgroundBlockerPanel) {
        _backgroundBlockerPanel->HideCompleted()->RemoveListener(this, &kHideTag);
        _backgroundBlockerPanel->HideCompleted()->AddListener(
            this,
            [this] {
                _backgroundBlockerPanel->HideCompleted()->RemoveListener(this, &kHideTag);
                _hideCompleted.Raise();
                // The object goes only after the blocker has finished hiding; done earlier, it
                // would cut the closing animation short.
                if (Object()) {
                    Object()->setVisible(false);
                }
            },
            &kHideTag);
        _backgroundBlockerPanel->Hide(animated, NavigationDirection::Forward);
    }
}

void SubMenusController::CloseCurrentSubmenuAnimated()
{
    // Each submenu is asked for itself, so both close if both are open, and one that is already
    // closed is not told to hide again.
    if (_submenuFoundDifferentBooksController && _submenuFoundDifferentBooksController->IsOpen()) {
        _submenuFoundDifferentBooksController->Close(true);
    }
    if (_submenuMediaListController && _submenuMediaListController->IsOpen()) {
        _submenuMediaListController->Close(true);
    }
}

}  // namespace folivo::scan
