// The flows that take a book's content away or bring it up to date: cancels, deletions and the book update.
#include "filesync/web/SyncErrors.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/FilesController.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"

namespace folivo::library {

// Cancels one chapter's request and removes what it has already written. The book-wide requests go
// too when no other chapter needs them, and both states are computed last, from what is left.
void PublicationViewModel::CancelDownloadingChapter(ChapterViewModel* vm)
{
    if (vm == nullptr) {
        return;
    }
    int key = 0;
    // The requests are keyed by the hash the queue gave out, so the chapter's key has to be
    // searched by value. It stays 0 when the chapter has no active request; the deletion below
    // runs all the same.
    for (auto it = _activeLoadingRequests.cbegin(); it != _activeLoadingRequests.cend(); ++it) {
        if (it.value() == vm) {
            key = it.key();
            break;
        }
    }
    // With no other chapter folder on the device and no other chapter loading, the book's
    // description and required data would serve nobody, so their requests are canceled as well.
    if (IsLastLocalChapter(vm) && !AreOtherChaptersLoading(vm)) {
        CancelingDownloadingRequiredContent();
    }
    CancelDownloadingInLoadingQueue(key);
    DeleteChapterViaFileSyncerAndFileSystem(vm);
    UpdateLocalState();
    UpdateLoadingState();
}

// Looks at the folders on the device, not at the chapters' states. The given chapter is left out,
// so the answer is also true when it has no folder itself.
bool PublicationViewModel::IsLastLocalChapter(const ChapterViewModel* vm) const
{
    for (const ChapterViewModel* other : _chapterButtonsList) {
        if (other != vm && ChapterFolderExists(*other->Chapter())) {
            return false;
        }
    }
    return true;
}

bool PublicationViewModel::AreOtherChaptersLoading(const ChapterViewModel* vm) const
{
    // Entries without a chapter are the book-wide requests that PerformDownloadChapter queues with
    // nullptr; they do not count as a loading chapter.
    for (const ChapterViewModel* loading : _activeLoadingRequests) {
        if (loading != nullptr && loading != vm) {
            return true;
        }
    }
    return false;
}

// Cancels the requests for required data and description and drops their records, which
// OnDownloadContentRequiredDataProgressChanged uses to tell whose progress it gets.
void PublicationViewModel::CancelingDownloadingRequiredContent()
{
    if (_imageTargetsDownloadRequest) {
        const int hash = _imageTargetsDownloadRequest->hash;
        CancelDownloadingInLoadingQueue(hash);
        _imageTargetsDownloadRequest.reset();
    }
    if (_bookJsonDownloadRequest) {
        const int hash = _bookJsonDownloadRequest->hash;
        CancelDownloadingInLoadingQueue(hash);
        _bookJsonDownloadRequest.reset();
    }
}

void PublicationViewModel::CancelDownloadingInLoadingQueue(int key)
{
    Log::Info(QStringLiteral("CancelDownloadingInLoadingQueue key : ") + QString::number(key));
    if (FilesController* files = FilesController::Instance()) {
        files->CancelDownloadInLoadingQueue(key);
    }
    // The entry is dropped even without a files controller; the loop in
    // MakeTheCancelOfAllDownloads ends only because its entry disappears here.
    RemoveQueuedLoadingRequest(key);
}

void PublicationViewModel::DeleteChapterViaFileSyncerAndFileSystem(ChapterViewModel* vm)
{
    if (vm == nullptr) {
        return;
    }
    // False leaves the refresh of the book's local state to the calling flow, which does it once
    // at its end.
    DeleteChapter(vm, false);
    const QString path = ChapterServicePath(*vm->Chapter());
    FilesController* files = FilesController::Instance();
    if (!path.isEmpty() && files != nullptr) {
        files->DeleteLocalPathWithoutFileSync(path);
    }
}

void PublicationViewModel::CancelAllDownloads(bool deleteContentFromCanceledRequests)
{
    Log::Info(QStringLiteral("CancelAllDownloads deleteContentFromCanceledRequests : ") +
              (deleteContentFromCanceledRequests ? QStringLiteral("True") : QStringLiteral("False")));
    MakeTheCancelOfAllDownloads(deleteContentFromCanceledRequests, true);
}

void PublicationViewModel::MakeTheCancelOfAllDownloads(bool deleteContentFromCanceledRequests,
                                                       bool cleanUpFileSyncAndUpdateStates)
{
    Log::Info(QStringLiteral("MakeTheCancelOfAllDownloads deleteContentFromCanceledRequests : ") +
              (deleteContentFromCanceledRequests ? QStringLiteral("True") : QStringLiteral("False")));
    if (_activeLoadingRequests.isEmpty()) {
        return;
    }
    // Canceling removes the entry from the map, so the loop takes the first one anew each time
    // instead of holding an iterator that would become invalid.
    while (!_activeLoadingRequests.isEmpty()) {
        const int key = _activeLoadingRequests.firstKey();
        ChapterViewModel* vm = _activeLoadingRequests.first();
        // Book-wide requests are in the map without a chapter, so null is an ordinary value here.
        if (vm != nullptr) {
            vm->SetCurrentState(ChapterViewModel::State::Downloadable);
        }
        Log::Info(QStringLiteral("vm for chapter reset : ") +
                  (vm != nullptr ? vm->Chapter()->chaptername : QStringLiteral("null")));
        CancelDownloadingInLoadingQueue(key);
        if (deleteContentFromCanceledRequests) {
            DeleteChapterViaFileSyncerAndFileSystem(vm);
        }
    }
    CancelingDownloadingRequiredContent();
    if (cleanUpFileSyncAndUpdateStates) {
        CleanUpFileSyncAndUpdateStatesAfterCancelAllDownloads();
    } else {
        // DeleteAll takes this branch: it removes the whole folder afterwards and then runs the
        // integrity check and the local state update itself.
        UpdateLoadingState();
    }
}

void PublicationViewModel::CleanUpFileSyncAndUpdateStatesAfterCancelAllDownloads()
{
    if (FilesController* files = FilesController::Instance()) {
        files->CheckIntegritySyncron();
    }
    UpdateLoadingState();
    UpdateLocalState();
}

// Deletes one chapter, or the whole book folder when nothing else of the book is left or loading.
// The state is Deleting while the files are removed and Downloadable afterwards.
Task<> PublicationViewModel::DeleteChapter(ChapterViewModel* vm, bool updatePublicationLocalState)
{
    if (vm == nullptr) {
        co_return;
    }
    // The view model may be destroyed while the deletion is awaited; the guarded pointer then
    // turns null and the final reset is left out.
    QPointer<ChapterViewModel> chapter = vm;
    const QString directory = SafeDirectory();
    const QString chapterPath = ChapterServicePath(*vm->Chapter());
    if (chapterPath.isEmpty()) {
        co_return;  // a folder name that is not one plain level names nothing to delete
    }
    QString path;
    // With chapters A and B on the device, deleting A removes only its own folder. Deleting B
    // after that finds no other folder, and if nothing else is loading, books/ plus the directory
    // goes as a whole.
    if (!IsLastLocalChapter(vm) || AreOtherChaptersLoading(vm)) {
        path = chapterPath;
    } else {
        // The last chapter takes the book's description and required data with it.
        path = QStringLiteral("books/") + directory;
        SetUpdateState(false);
    }
    vm->SetCurrentState(ChapterViewModel::State::Deleting);
    ResetLearnProgressForChapter(*vm->Chapter(), true);
    FilesController* files = FilesController::Instance();
    if (!path.isEmpty() && files != nullptr) {
        co_await files->DeleteLocalPath(QStringLiteral("/") + path);
    }
    if (chapter) {
        // Progress is reset before the state, so a listener woken by the state change already
        // reads 0.
        chapter->SetProgress(0);
        chapter->SetCurrentState(ChapterViewModel::State::Downloadable);
    }
    // Fetched again because the controller may have gone away during the wait.
    if (FilesController* after = FilesController::Instance()) {
        after->CheckIntegritySyncron();
    }
    if (updatePublicationLocalState) {
        UpdateLocalState();
    }
}

Task<> PublicationViewModel::DeleteAll()
{
    // Tracking is secondary: an exception from it is logged and the deletion goes on.
    try {
        if (_publicationData) {
            FolivoTracker::TrackEvent(FolivoTracker::BookRemoved,
                                      {_publicationData->title, _publicationData->GetIsbnAsNumber()});
        }
    } catch (const std::exception& e) {
        Log::Warning(QStringLiteral("BookRemoved could not be tracked: ") + QString::fromUtf8(e.what()));
    }
    if (_currentLoadingState != DownloadContentState::NothingLoading) {
        // No deletion per chapter and no cleanup here, since the whole folder is removed below and
        // the same cleanup follows it.
        MakeTheCancelOfAllDownloads(false, false);
    }
    const QString directory = SafeDirectory();
    // With an empty directory the path would be /books/, the parent folder of the books, so the
    // deletion must stop here.
    if (directory.isEmpty()) {
        co_return;
    }
    if (FilesController* files = FilesController::Instance()) {
        co_await files->DeleteLocalPath(QStringLiteral("/books/") + directory);
    }
    SetCurrentContentState(LocalContentState::NothingLoaded);
    ResetAllLearnProgress();
    if (FilesController* files = FilesController::Instance()) {
        files->CheckIntegritySyncron();
    }
    UpdateLocalState();
    SetUpdateState(false);
}

Task<bool> PublicationViewModel::CheckIfUpdateAvailable()
{
    FilesController* files = FilesController::Instance();
    const QString directory = SafeDirectory();
    const QList<ChapterPtr> chapters = files != nullptr && _publicationData
                                           ? files->GetLocalAvailableChapters(*_publicationData)
                                           : QList<ChapterPtr>();
    // Without a local chapter there is nothing to bring up to date. A missing controller also ends
    // here, because it leaves the list empty, so the call below can use the pointer unchecked.
    if (chapters.isEmpty() || directory.isEmpty()) {
        SetUpdateAvailable(false);
        co_return false;
    }
    const bool available = co_await files->CheckIfBookUpdateAvailable(directory, chapters);
    SetUpdateAvailable(available);
    if (available) {
        _updateAvailableEvent.Raise(directory);
    }
    // Reads the member after the event was raised, so a change made by a listener in the meantime
    // shows in the result.
    co_return _updateAvailable;
}

Task<> PublicationViewModel::MakeUpdate()
{
    // The handler is held locally as well as in the member: CancelUpdate reaches it through the
    // member, while this run can still recognise its own handler after the wait.
    auto handler = std::make_shared<filesync::CancellationHandler>();
    _cancellationHandlerBookUpdate = handler;
    FilesController* files = FilesController::Instance();
    const QString directory = SafeDirectory();
    try {
        if (files == nullptr || directory.isEmpty() || !_publicationData) {
            throw filesync::FileSyncException(QStringLiteral("The book cannot be updated."));
        }
        const QList<ChapterPtr> chapters = files->GetLocalAvailableChapters(*_publicationData);
        SetUpdateAvailable(false);
        SetUpdateState(true);
        co_await files->UpdateBookContent(directory, chapters, handler);
        SetUpdateState(false);
        _downloadProcessFinished.Raise();
    } catch (const std::exception& e) {
        Log::Info(QStringLiteral("MakeUpdate exc : ") + QString::fromUtf8(e.what()));
        // Another MakeUpdate may have put its own handler into the member during the wait; only
        // the handler of this run may be cleared, or the newer update could no longer be canceled.
        if (_cancellationHandlerBookUpdate == handler) {
            _cancellationHandlerBookUpdate.reset();
        }
        // A canceled transfer may surface as a different error, so the handler's own flag counts
        // too. A cancel ends quietly, while other failures are passed on to the awaiting caller.
        const bool canceled = dynamic_cast<const filesync::OperationCanceledException*>(&e) != nullptr ||
                              handler->IsCancellationRequested();
        if (!canceled) {
            throw;
        }
        co_return;
    }
    if (_cancellationHandlerBookUpdate == handler) {
        _cancellationHandlerBookUpdate.reset();
    }
}

// Only requests the cancel. The member stays set until MakeUpdate, back from its wait, clears it.
void PublicationViewModel::CancelUpdate()
{
    Log::Info(QStringLiteral("CancelUpdate"));
    if (_cancellationHandlerBookUpdate) {
        Log::Info(QStringLiteral("_cancellationHandlerBookUpdate.Cancel"));
        _cancellationHandlerBookUpdate->Cancel();
    }
}

}  // namespace folivo::library
