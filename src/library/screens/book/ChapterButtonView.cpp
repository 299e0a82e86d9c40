/*
 * Draws one chapter row from its view model and passes the user's clicks on to the chapter's book.
 * ViewModelUpdated does the redraw: it settles the media buttons first, then rebuilds the controls
 * for the chapter's state and emits rowChanged. Click handlers change the chapter's fold state or
 * ask the PublicationViewModel to download, cancel or delete, and the row follows when the chapter
 * notifies. Media buttons are borrowed from a pool and sit under the holder while shown, so the
 * holder's child items are the record of what is borrowed.
 */
#include "library/screens/book/ChapterButtonView.h"

#include "frame/localization/Language.h"
#include "library/analytics/FolivoTracker.h"
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/screens/book/ContentButtonView.h"
#include "library/viewmodels/ContentViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/scroll/ScrollFocus.h"

#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace folivo::library {

using State = ChapterViewModel::State;

ChapterButtonView::ChapterButtonView(QObject* parent) : PooledView(parent)
{
    // The row's texts come from the language: a switch redraws it.
    Language::LanguageChanged().AddListener(this, [this] {
        if (ViewModel() != nullptr) {
            ViewModelUpdated();
        }
    });
}

// A progress of 0.125 gives 12.5 and reads 12, while 0.375 gives 37.5 and reads 38. 0.004 rounds
// to 0 and is raised to 1, as is a NaN or infinite progress. There is no upper limit: 1.2 would
// read 120.
int ChapterButtonView::DownloadPercent(double progress)
{
    // Halves go to the even neighbour; a download that has begun never reads 0 %.
    const double p = std::isfinite(progress) ? std::nearbyint(progress * 100.0) : 0.0;
    return std::max(1, static_cast<int>(p));
}

// Rounds like DownloadPercent but without the lower limit, so 0.004 reads 0 here.
int ChapterButtonView::PreparePercent(double progress)
{
    return std::isfinite(progress) ? static_cast<int>(std::nearbyint(progress * 100.0)) : 0;
}

// Null when the row has no view model or the chapter has no book. A non-null book therefore proves
// that ViewModel() is not null either, which OnClickButtonDelete relies on.
PublicationViewModel* ChapterButtonView::Book() const
{
    ChapterViewModel* vm = ViewModel();
    return vm != nullptr ? vm->GetPublicationViewModel() : nullptr;
}

// Sets the look of a row without controls: header and content info only. Each state in
// ViewModelUpdated then switches on just what it needs, so a new control must be reset here too,
// or it would stay on after its state ends.
void ChapterButtonView::ResetControls()
{
    _downloadButtonVisible = false;
    _cancelVisible = false;
    _dropdownVisible = false;
    _submenuVisible = false;
    _progressVisible = false;
    _waitingVisible = false;
    _prepareVisible = false;
    _contentInfoVisible = true;
    _headerVisible = true;
    _progressText.clear();
    _waitingText.clear();
    _prepareProgressText.clear();
    _prepareInfoText.clear();
}

// The fold is settled before the controls are rebuilt, because folding a chapter that may no
// longer show its media starts a nested update and ends this one without a rowChanged of its own.
void ChapterButtonView::ViewModelUpdated()
{
    ChapterViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    const ChapterPtr& chapter = vm->Chapter();
    if (!chapter) {
        Log::Error(QStringLiteral("Chapter is null --> check why?!"));
        _titleText.clear();
    } else {
        _titleText = chapter->chaptername;
    }
    _color = vm->Color();
    if (_contextMenuButtonController && _contextMenuButtonController->GetContextMenuViewModel() != nullptr) {
        _contextMenuButtonController->GetContextMenuViewModel()->SetIconAndTextColor(_color);
    }

    const int count = chapter ? static_cast<int>(chapter->contents.size()) : 0;
    if (!chapter || chapter->contents.isEmpty()) {
        HideContentButtons();
    }
    // Media show for a downloaded chapter that has some and is unfolded; _alwaysShowContent
    // overrides all three conditions. A chapter with 3 media that is unfolded while Downloading
    // takes the next branch and gets folded.
    if (_alwaysShowContent || (count > 0 && vm->ShowContent() && vm->CurrentState() == State::Downloaded)) {
        ShowContentButtons();
    } else if (vm->ShowContent()) {
        // Folding notifies again, and that update draws the row.
        vm->SetShowContent(false);
        return;
    } else {
        HideContentButtons();
    }

    // Exactly one item takes the singular text; 0 goes with the plural.
    _contentInfoKey =
        count == 1 ? QStringLiteral("chapterButtonContentInfoS") : QStringLiteral("chapterButtonContentInfoP");
    const float size = chapter ? chapter->downloadSize : 0.0f;
    // Rounded up and at least 1: 12.3 reads 13, while 0.2 or the 0 of a missing chapter reads 1.
    const int megabytes = static_cast<int>(std::ceil(std::max(size, 1.0f)));
    _contentInfoText = Language::Text(_contentInfoKey)
                           .replace(QStringLiteral("XX"), QString::number(count))
                           .replace(QStringLiteral("YY"), QString::number(megabytes));

    ResetControls();
    _state = vm->CurrentStateValue();
    _progress = vm->Progress();
    switch (vm->CurrentState()) {
        case State::Downloadable:
            _downloadButtonVisible = true;
            break;
        case State::Downloading:
            _cancelVisible = true;
            _progressVisible = true;
            _progressText = QString::number(DownloadPercent(_progress)) + QStringLiteral("%");
            _contentInfoVisible = false;
            break;
        case State::Downloaded:
            if (_noHeaderWhenDownloaded) {
                _headerVisible = false;
            } else {
                _dropdownVisible = true;
                _submenuVisible = true;
            }
            break;
        case State::WaitingForDownload:
            _cancelVisible = true;
            _contentInfoVisible = false;
            _waitingVisible = true;
            _waitingText = Language::Text(QStringLiteral("waitingForDownloadBegin"));
            break;
        case State::LoadingRequiredData: {
            _cancelVisible = true;
            _contentInfoVisible = false;
            _prepareVisible = true;
            _prepareProgress = _progress;
            _prepareProgressText = QString::number(PreparePercent(_progress)) + QStringLiteral("%");
            const QString id = vm->LoadingRequiredDataLanguageId();
            _prepareInfoText = Language::Text(id.isEmpty() ? QStringLiteral("downloadPrepareExerciseFallbac") : id);
            break;
        }
        // These two states offer no control; the row keeps what ResetControls left on.
        case State::Deleting:
        case State::Inactive:
            break;
    }
    emit rowChanged();
}

// A pool set by the scene wins; otherwise the shared one is fetched on first use and kept. The
// result may still be null, and the next call then tries again.
SceneObjectPool* ChapterButtonView::MediaButtonsPool()
{
    if (!_mediaButtonsPool && ObjectPoolsController::Instance() != nullptr) {
        _mediaButtonsPool = ObjectPoolsController::Instance()->ContentButtonsPool();
    }
    return _mediaButtonsPool;
}

// Children without a ContentButtonView or without a view model are left out, so the list can be
// shorter than ContentButtonCount.
QList<ContentButtonView*> ChapterButtonView::ContentButtonViews() const
{
    QList<ContentButtonView*> views;
    if (_contentButtonsListHolder) {
        for (QQuickItem* button : _contentButtonsListHolder->childItems()) {
            auto* view = FindOn<ContentButtonView>(button);
            if (view != nullptr && view->ViewModel() != nullptr) {
                views.append(view);
            }
        }
    }
    return views;
}

QList<ContentViewModel*> ChapterButtonView::ContentButtons() const
{
    QList<ContentViewModel*> models;
    for (ContentButtonView* view : ContentButtonViews()) {
        models.append(view->ViewModel());
    }
    return models;
}

int ChapterButtonView::ContentButtonCount() const
{
    return _contentButtonsListHolder ? static_cast<int>(_contentButtonsListHolder->childItems().size()) : 0;
}

// Matches the holder's children to the contents by index, reusing what is there and borrowing the
// rest. With 2 children present and 5 contents, items 0 and 1 are refilled and items 2 to 4 come
// from the pool. A caller who wants a filled, visible list refilled has to hide it first.
void ChapterButtonView::ShowContentButtons()
{
    ChapterViewModel* vm = ViewModel();
    QQuickItem* holder = _contentButtonsListHolder;
    if (vm == nullptr || holder == nullptr) {
        return;
    }
    // Filled once, and kept while shown.
    if (_contentButtonsVisible && !holder->childItems().isEmpty()) {
        return;
    }
    const ChapterPtr& chapter = vm->Chapter();
    if (chapter) {
        for (qsizetype i = 0; i < chapter->contents.size(); ++i) {
            // Read afresh in each round, because setParentItem below adds to this list.
            const QList<QQuickItem*> children = holder->childItems();
            QQuickItem* button = i < children.size() ? children.at(i) : nullptr;
            if (button == nullptr) {
                SceneObjectPool* pool = MediaButtonsPool();
                button = pool != nullptr ? pool->GetInstance() : nullptr;
                if (button == nullptr) {
                    break;  // no pool, or one that may not make more: the row shows what it has
                }
                // The visual parent puts the button into the holder's childItems(), while the
                // QObject parent set next ties its lifetime to the holder. Qt keeps the two apart,
                // so both are needed.
                button->setParentItem(holder);
                button->setParent(holder);
            }
            auto* view = FindOn<ContentButtonView>(button);
            if (view != nullptr && view->ViewModel() != nullptr) {
                view->ViewModel()->FillFrom(chapter->contents.at(i), vm);
            }
            button->setScale(1);
            button->setVisible(true);
        }
    }
    _contentButtonsVisible = true;
    emit contentButtonsChanged();
}

// Gives the borrowed buttons back to the pool. Whether anything changes is worked out before that,
// while the holder still has its children, and a row that was already folded and empty sends no
// signal.
void ChapterButtonView::HideContentButtons()
{
    QQuickItem* holder = _contentButtonsListHolder;
    const bool filled = holder != nullptr && !holder->childItems().isEmpty();
    const bool changed = _contentButtonsVisible || filled;
    if (filled) {
        if (SceneObjectPool* pool = MediaButtonsPool()) {
            pool->AddAllChildren(holder, true);
        }
    }
    _contentButtonsVisible = false;
    if (changed) {
        emit contentButtonsChanged();
    }
}

// Downloads a Downloadable chapter, folds or unfolds a Downloaded one and does nothing in other
// states. The event is raised in each case, even without a view model, and after the action has
// been started.
void ChapterButtonView::OnItemClicked()
{
    if (ChapterViewModel* vm = ViewModel()) {
        if (vm->CurrentState() == State::Downloadable) {
            OnClickButtonDownload();
        } else if (vm->CurrentState() == State::Downloaded) {
            OnClickButtonDropdown();
        }
    }
    _chapterButtonClicked.Raise(Object());
}

// The scene can call this directly, so it checks the state itself. If the book requires the
// authority hint, this call ends without a download, which then waits for the confirm click.
void ChapterButtonView::OnClickButtonDownload()
{
    ChapterViewModel* vm = ViewModel();
    PublicationViewModel* book = Book();
    if (vm == nullptr || book == nullptr || vm->CurrentState() != State::Downloadable) {
        return;
    }
    if (book->IsAuthorityHintRequired()) {
        if (FeedbackPopUpHandle* hint = book->ShowAuthorityHint()) {
            QPointer<ChapterButtonView> self(this);
            hint->ConfirmClicked.AddListener(this, [self](const CustomParameters& parameters) {
                if (self) {
                    self->OnClickConfirmAuthorityHint(parameters);
                }
            });
        }
        return;
    }
    PerformDownloadChapter();
}

// The book is looked up again, since the row may have lost its view model while the hint was open.
void ChapterButtonView::OnClickConfirmAuthorityHint(const CustomParameters& /*parameters*/)
{
    if (PublicationViewModel* book = Book()) {
        book->SetAuthorityHintConfirmed();
        PerformDownloadChapter();
    }
}

void ChapterButtonView::PerformDownloadChapter()
{
    if (PublicationViewModel* book = Book()) {
        book->DownloadChapter(ViewModel(), true, false);
    }
}

// Other rows fold first, which lets them return their buttons to the pool before this row borrows
// its own. The scroll focus comes last, after the fold states have changed.
void ChapterButtonView::OnClickButtonDropdown()
{
    ChapterViewModel* vm = ViewModel();
    if (vm == nullptr || Book() == nullptr) {
        return;
    }
    if (vm->ShowContent()) {
        vm->SetShowContent(false);
        return;
    }
    HideContentOnOthers();
    vm->SetShowContent(true);
    SetFocusToButtonContent();
}

// Folds through the view models, so each row redraws by its own notification. Siblings that are no
// chapter rows, are inactive or are already folded are left alone.
void ChapterButtonView::HideContentOnOthers()
{
    QQuickItem* row = Object();
    QQuickItem* parent = row != nullptr ? row->parentItem() : nullptr;
    if (parent == nullptr) {
        return;
    }
    for (QQuickItem* sibling : parent->childItems()) {
        if (sibling == row) {
            continue;
        }
        auto* other = FindOn<ChapterButtonView>(sibling);
        if (other == nullptr || other == this || !other->IsActive()) {
            continue;
        }
        ChapterViewModel* vm = other->ViewModel();
        if (vm != nullptr && vm->ShowContent()) {
            vm->SetShowContent(false);
        }
    }
}

// Starts at the row itself and takes the nearest ScrollRectFocusSetter up the item tree; without
// one nothing scrolls.
void ChapterButtonView::SetFocusToButtonContent()
{
    QQuickItem* row = Object();
    for (QQuickItem* item = row; item != nullptr; item = item->parentItem()) {
        if (auto* focus = FindOn<ScrollRectFocusSetter>(item)) {
            focus->SetFocusToElementVertically(row, true);
            return;
        }
    }
}

void ChapterButtonView::OnClickButtonCancel()
{
    if (PublicationViewModel* book = Book()) {
        book->CancelDownloadingChapter(ViewModel());
    }
}

void ChapterButtonView::OnClickButtonDelete()
{
    if (Book() == nullptr) {
        return;
    }
    // The confirm listener is added without an owner and may be called after the row is gone; the
    // QPointer then makes it do nothing.
    QPointer<ChapterButtonView> self(this);
    ConfirmDeletePopUpController::ShowDeleteChapterDialog(ViewModel()->Color(),
                                                          [self](const CustomParameters& parameters) {
                                                              if (self) {
                                                                  self->OnConfirmDeleteChapter(parameters);
                                                              }
                                                          });
}

void ChapterButtonView::OnConfirmDeleteChapter(const CustomParameters& /*parameters*/)
{
    ChapterViewModel* vm = ViewModel();
    PublicationViewModel* book = Book();
    if (vm == nullptr || book == nullptr) {
        return;
    }
    // The name is read for tracking before the chapter is deleted.
    FolivoTracker::TrackEvent(FolivoTracker::ChapterRemoved, {vm->ChapterName()});
    book->deleteChapter(vm);
}

void ChapterButtonView::OnClickButtonResetLearnProgress()
{
    ResetLearnProgress(true);
}

void ChapterButtonView::ResetLearnProgress(bool save)
{
    const QList<ContentViewModel*> buttons = ContentButtons();
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        ContentViewModel* button = *it;
        if (button->ContentUsed()) {
            button->SaveContentUsedState(false, true, false);
        }
        if (save) {
            PreferenceStore::Instance().Save();
        }
    }
}

// The content info wins while it is visible, then the waiting text. A download at 0.45 gives the
// title followed by ", 45%".
QString ChapterButtonView::AccessibleName() const
{
    const QString& state = ContentInfoVisible() ? _contentInfoText : WaitingVisible() ? _waitingText : _progressText;
    return _titleText + QStringLiteral(", ") + state;
}

}  // namespace folivo::library
