// What a recognised target means: a cover opens its book (or the choice of books that share it), a page of the
// selected book lists the media printed on it. Anything that does not resolve is ignored and scanning goes on.
#include "scan/ScanScreenController.h"

#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "scan/HowToScan.h"
#include "scan/ar/ARController.h"
#include "scan/submenus/SubMenus.h"

namespace folivo::scan {

using library::AppState;
using library::ChapterViewModel;
using library::PublicationViewModel;

namespace {
const int kSubMenuTag = 1;
// Passed by address, not by value, so it is a different tag from kSubMenuTag although both hold 1.
const int kHintTag = 1;
}  // namespace

void ScanScreenController::OnArTargetFound(TrackableEventHandler* handler)
{
    if (handler != nullptr) {
        OnArTargetIdFound(handler->TargetID());
    }
}

// Each mode except Covers takes the page path, Undefined and CoversAndPages included.
void ScanScreenController::OnArTargetIdFound(const QString& targetId)
{
    if (_currentScanMode == ScanMode::Covers) {
        CheckIfTargetIsCoverTarget(targetId);
    } else {
        CheckIfTargetIsPageTarget(targetId);
    }
}

// Filters its own copy of the list, so the loaded mapping stays whole for the next target. An
// empty catalogue gives an empty result at once.
QStringList ScanScreenController::RemoveInvalidCoverIds(QStringList ids) const
{
    const auto& books = AppState::PublicationViewModels();
    if (books.isEmpty()) {
        return {};
    }
    // Runs from the end because removeAt shifts the later entries down. With three ids and the
    // middle one unknown, index 2 stays, index 1 is removed, and index 0 is still the first id.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        if (GetPublication(ids[i]) == nullptr) {
            ids.removeAt(i);
        }
    }
    return ids;
}

// The mapping is null until LoadImageTargetsDataSet has read it in Covers mode with no cover
// update running. The checks that can reject the target come before the sound and before tracking
// stops, so an id without a mapping or a known book does not interrupt the scan.
void ScanScreenController::CheckIfTargetIsCoverTarget(const QString& targetId)
{
    if (!_coverTargetMappingCollection) {
        return;
    }
    const QStringList* mapped = _coverTargetMappingCollection->GetCoverIdForTargetId(targetId);
    if (mapped == nullptr) {
        return;
    }
    const QStringList ids = RemoveInvalidCoverIds(*mapped);
    if (ids.isEmpty()) {
        return;
    }
    PlaySuccessSound();
    DeactivateArTracking();
    // Counted after filtering: a target mapped to two ids of which one is unknown goes straight to
    // the remaining book, with no choice shown.
    if (ids.size() > 1) {
        ShowFoundBooksMenu(ids);
    } else {
        ShowBookDownloadMenu(ids.first());
    }
}

void ScanScreenController::ShowBookDownloadMenu(const QString& bookId)
{
    PublicationViewModel* book = GetPublication(bookId);
    if (book == nullptr) {
        return;
    }
    // The hint takes the place of the download menu. A recognised cover has already stopped
    // tracking by now, so cancelling the hint has to start it again.
    if (book->IsAppUpdatedRequired()) {
        if (auto* hint = book->ShowAppUpdateRequiredHint()) {
            // Removed before it is added, so a hint object handed out twice does not restart
            // tracking twice on one cancel.
            hint->CancelClicked.RemoveListener(this, &kHintTag);
            hint->CancelClicked.AddListener(this, [this](const CustomParameters&) { ActivateArTracking(); }, &kHintTag);
        }
        return;
    }
    book->ShowInBookDownloadMenu(false);
}

void ScanScreenController::ShowFoundBooksMenu(const QStringList& bookIds)
{
    if (!_submenuFoundDifferentBooksController) {
        return;
    }
    SetActive(_subMenusGO, true);
    if (_scanGfxPanel) {
        _scanGfxPanel->Hide(true, NavigationDirection::Forward);
    }
    auto* menu = _submenuFoundDifferentBooksController.data();
    // Connected before the menu is opened, so an opening that completes inside ShowFoundBooks
    // still reaches OnSubMenuOpenComplete.
    menu->ShowCompleted()->RemoveListener(this, &kSubMenuTag);
    menu->ShowCompleted()->AddListener(this, [this] { OnSubMenuOpenComplete(); }, &kSubMenuTag);
    menu->ShowFoundBooks(bookIds);
    menu->HideCompleted()->RemoveListener(this, &kSubMenuTag);
    menu->HideCompleted()->AddListener(this, [this] { OnSubMenuHideComplete(); }, &kSubMenuTag);
}

void ScanScreenController::ShowPageContentMenu(const QStringList& ids, ChapterViewModel* chapter)
{
    if (!_submenuMediaListController) {
        return;
    }
    SetActive(_subMenusGO, true);
    if (_scanGfxPanel) {
        _scanGfxPanel->Hide(true, NavigationDirection::Forward);
    }
    auto* menu = _submenuMediaListController.data();
    menu->ShowCompleted()->RemoveListener(this, &kSubMenuTag);
    menu->ShowCompleted()->AddListener(this, [this] { OnSubMenuOpenComplete(); }, &kSubMenuTag);
    menu->ShowFoundItems(ids, chapter);
    menu->HideCompleted()->RemoveListener(this, &kSubMenuTag);
    menu->HideCompleted()->AddListener(this, [this] { OnSubMenuHideComplete(); }, &kSubMenuTag);
}

// Returns the first chapter in list order that holds the content, so the earlier one wins if two
// hold the same id. Null chapters and null contents are skipped.
ChapterViewModel* ScanScreenController::GetChapterOfBookByContentId(const QString& id, PublicationViewModel* book) const
{
    for (ChapterViewModel* chapter : book->ChapterButtonsList()) {
        if (chapter == nullptr) {
            continue;
        }
        for (const auto& content : chapter->Chapter()->contents) {
            if (content && content->contentId == id) {
                return chapter;
            }
        }
    }
    return nullptr;
}

void ScanScreenController::CheckIfTargetIsPageTarget(const QString& targetId)
{
    PublicationViewModel* book = AppState::CurrentSelectedPublicationViewModel();
    if (book == nullptr || !book->PublicationData()) {
        return;
    }
    const auto& content = book->PublicationData()->BookContentData();
    if (!content) {
        return;
    }
    QStringList ids;
    // The mapping wins whenever it has an entry, even an empty one, which ends at the check below.
    // The AR target is asked only when the mapping returns null.
    if (const QStringList* mapped = content->GetContentIdsForTargetId(targetId)) {
        ids = *mapped;
    } else {
        const auto target = content->GetArTargetById(targetId);
        if (!target) {
            return;
        }
        const auto targetIds = target->GetContentIds();
        if (!targetIds) {
            return;
        }
        ids = *targetIds;
    }
    if (ids.isEmpty()) {
        return;
    }
    // Only the first id picks the chapter; the others are passed on with it, without a check that
    // they belong to it.
    ChapterViewModel* chapter = GetChapterOfBookByContentId(ids.first(), book);
    if (chapter == nullptr) {
        return;
    }
    PlaySuccessSound();
    DeactivateArTracking();
    ShowPageContentMenu(ids, chapter);
}

}  // namespace folivo::scan
