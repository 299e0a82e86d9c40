// The download flows of a book: one chapter, or every chapter not yet on the device.
#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/SleepTimeoutController.h"
#include "library/model/SpritesContainer.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <cmath>

namespace folivo::library {

namespace {

// Tags of the pop-up listeners, so that the same handler is never added twice.
const char kConfirmChapterTag = 0;
// The address serves as the tag, not the value: both constants are 0, yet they are distinct
// objects and so distinct tags.
const char kDownloadAllTag = 0;

// Whatever else the device reports, callers treat it as mobile data and may ask before a download.
bool OnLocalAreaNetwork()
{
    return Device::Current().InternetReachability() == Reachability::LocalArea;
}

QUrl DownloadIcon()
{
    SpritesContainer* sprites = SpritesContainer::Instance();
    return sprites != nullptr ? sprites->DownloadIcon() : QUrl();
}

QUrl ConfirmIcon()
{
    SpritesContainer* sprites = SpritesContainer::Instance();
    return sprites != nullptr ? sprites->ConfirmSprite() : QUrl();
}

}  // namespace

// Queues a chapter at once, or first asks when the device is not on a local network and the size
// calls for it. On confirmation the pop-up continues in PerformDownloadChapter, so the question is
// not asked twice.
void PublicationViewModel::DownloadChapter(ChapterViewModel* vm, bool needsCheckForWiFi, bool isPartOfDownloadAll)
{
    if (vm == nullptr) {
        return;
    }
    // One flag for the whole book, read later by the queue callbacks: when set, they leave out the
    // tracking of single chapters, and the end of the batch is tracked as a book download.
    _isInDownloadModeLoadingAll = isPartOfDownloadAll;
    // Done before the question about mobile data, so it does not depend on the answer.
    AddBookToLibrary();
    const float size = vm->Chapter()->downloadSize;
    if (needsCheckForWiFi && !OnLocalAreaNetwork() && NeedsDownloadSizeFeedbackHintOnMobileData(size)) {
        CustomParameters parameters;
        parameters.Add(QStringLiteral("chapterViewModel"), vm);
        // The size shown is rounded up and is at least 1: 0.3 becomes 1 and 6.2 becomes 7.
        FeedbackPopUpHandle* popUp =
            ShowFeedbackOnDownloadWithMobileData(static_cast<int>(std::ceil(std::max(size, 1.0f))), parameters);
        // Removing the listener before adding it keeps a single one under this tag, so that one
        // confirmation does not start the download twice.
        popUp->ConfirmClicked.RemoveListener(this, &kConfirmChapterTag);
        popUp->ConfirmClicked.AddListener(
            this, [this](const CustomParameters& p) { ConfirmDownloadChapterWithoutWifi(p); }, &kConfirmChapterTag);
        return;
    }
    PerformDownloadChapter(vm);
}

// Builds the question with the size in place of YY and returns the handle, so that each caller can
// attach its own action to the confirm button.
FeedbackPopUpHandle* PublicationViewModel::ShowFeedbackOnDownloadWithMobileData(int downloadSize,
                                                                                const CustomParameters& parameters)
{
    FeedbackPopUpContent content;
    content.ConfirmButtonSprite = DownloadIcon();
    content.HighlightColor = _color;
    content.HeadlineText = Language::Text(QStringLiteral("headlineLoadMaterials"));
    content.MessageText = Language::Text(QStringLiteral("hintMissingWiFiOnDownload"))
                              .replace(QStringLiteral("YY"), QString::number(downloadSize));
    content.ConfirmButtonText = Language::Text(QStringLiteral("buttonDownloadNow"));
    return LibraryFeedback::ShowPopUp(content, parameters);
}

void PublicationViewModel::ConfirmDownloadChapterWithoutWifi(const CustomParameters& parameters)
{
    QObject* object = nullptr;
    if (!parameters.TryGetValue(QStringLiteral("chapterViewModel"), object)) {
        return;
    }
    // The parameters carry a plain QObject; the cast gives null for another type, and then nothing
    // is downloaded.
    if (auto* vm = qobject_cast<ChapterViewModel*>(object)) {
        PerformDownloadChapter(vm);
    }
}

// Queues the chapter and, for a book with nothing on the device yet, its description and required
// data before it. The returned keys go into the active requests, through which the callbacks later
// find the chapter.
void PublicationViewModel::PerformDownloadChapter(ChapterViewModel* vm)
{
    if (vm == nullptr) {
        return;
    }
    Log::Info(QStringLiteral("PerformDownloadChapter : ") + vm->Chapter()->chaptername);
    const QString chapterPath = ChapterServicePath(*vm->Chapter());
    FilesController* files = FilesController::Instance();
    if (chapterPath.isEmpty() || files == nullptr) {
        if (files == nullptr) {
            Log::Error(QStringLiteral("PerformDownloadChapter without a files controller"));
        }
        return;
    }
    vm->SetLoadingRequiredDataLanguageId(QStringLiteral(""));
    // Set before queuing, so that it cannot overwrite the Downloading state from the begin
    // callback. It also keeps PerformDownloadAll from picking the chapter again, since that takes
    // only Downloadable ones.
    vm->SetCurrentState(ChapterViewModel::State::WaitingForDownload);
    SetUpdateState(true);
    UpdateLoadingState();
    // With nothing pending a new batch begins. Three chapters requested in a row count up to 3,
    // and the toast at the end names that number.
    if (!ExistQueuedLoadingRequests()) {
        _requestedDownloadsCount = 0;
    }
    // The queue keeps these callbacks and may call them after the book's view model is gone; the
    // guarded pointer turns such a call into nothing.
    auto onBegin = [self = QPointer(this)](filesync::Queue::ProgressInfo& info) {
        if (self) {
            self->OnQueuedDownloadProcessBegin(info);
        }
    };
    auto onStructureProgress = [self = QPointer(this)](filesync::Queue::ProgressInfo& info) {
        if (self) {
            self->OnDownloadContentRequiredDataProgressChanged(info);
        }
    };
    auto onFinished = [self = QPointer(this)](filesync::Queue::ProgressInfo& info) {
        if (self) {
            self->OnQueuedDownloadProcessFinished(info);
        }
    };
    auto onCanceled = [self = QPointer(this)](filesync::FileSyncQueue::SyncRequest& request) {
        if (self) {
            self->OnQueuedDownloadProcessCanceled(request);
        }
    };
    try {
        if (_currentContentState == LocalContentState::NothingLoaded) {
            const QString directory = SafeDirectory();
            const QString meta = QStringLiteral("books/") + directory + QStringLiteral("/meta");
            const QString required = QStringLiteral("books/") + directory + QStringLiteral("/data/requiredData");
            // The content state can still be NothingLoaded when a second chapter is requested, so
            // the queue is asked first, to avoid fetching the same folder twice.
            if (!files->IsAlreadyInLoadingQueue(meta)) {
                const int key = files->DownloadBookContent(meta, nullptr, onStructureProgress, onFinished, onCanceled);
                _bookJsonDownloadRequest =
                    std::make_unique<PublicationDownloadRequest>(PublicationDownloadRequest{key, meta});
                // No chapter belongs to this request. It still counts as active, so the batch does
                // not end before it has finished.
                AddQueuedLoadingRequest(key, nullptr);
            }
            if (!files->IsAlreadyInLoadingQueue(required)) {
                const int key =
                    files->DownloadBookContent(required, nullptr, onStructureProgress, onFinished, onCanceled);
                _imageTargetsDownloadRequest =
                    std::make_unique<PublicationDownloadRequest>(PublicationDownloadRequest{key, required});
                AddQueuedLoadingRequest(key, nullptr);
            }
        }
        if (!files->IsAlreadyInLoadingQueue(chapterPath)) {
            // Progress needs no lookup by hash, so it goes straight to the chapter, which has its
            // own guard because it can be destroyed separately from the book.
            auto onChapterProgress = [chapter = QPointer(vm)](filesync::Queue::ProgressInfo& info) {
                if (chapter) {
                    chapter->OnDownloadContentProgressChanged(info);
                }
            };
            const int key = files->DownloadBookContent(chapterPath, onBegin, onChapterProgress, onFinished, onCanceled);
            AddQueuedLoadingRequest(key, vm);
        }
    } catch (const std::exception& e) {
        // The queue refused the path, or the sync is not set up (its pop-up is shown): the chapter is not queued.
        Log::Warning(QStringLiteral("PerformDownloadChapter could not queue ") + chapterPath + QStringLiteral(" : ") +
                     QString::fromUtf8(e.what()));
        // The chapter may still be queued from an earlier call; then its state belongs to that
        // request and must stay.
        if (!_activeLoadingRequests.values().contains(vm)) {
            vm->SetCurrentState(ChapterViewModel::State::Downloadable);
        }
        UpdateLoadingState();
    }
    // Takes back the update state set above when neither this call nor an earlier one has left a
    // request pending.
    if (!ExistQueuedLoadingRequests()) {
        SetUpdateState(false);
    }
    ++_requestedDownloadsCount;
}

void PublicationViewModel::OnDownloadContentRequiredDataProgressChanged(filesync::Queue::ProgressInfo& info)
{
    // Description and required data share this callback, but only one of them should drive the
    // progress. While the required data has a record, only its hash passes; with only the
    // description recorded nothing passes, and with neither, the value goes through.
    if (_imageTargetsDownloadRequest) {
        if (info.hash == _imageTargetsDownloadRequest->hash) {
            _downloadRequiredDataForScanModeProgress.Raise(info.Progress);
        }
    } else if (!_bookJsonDownloadRequest) {
        _downloadRequiredDataForScanModeProgress.Raise(info.Progress);
    }
}

void PublicationViewModel::OnQueuedDownloadProcessBegin(filesync::Queue::ProgressInfo& info)
{
    // Null when the request has been removed from the active ones in the meantime; a late begin
    // then changes nothing.
    ChapterViewModel* vm = GetDownloadContentVMFromActiveLoadingRequests(info.hash);
    if (vm == nullptr) {
        return;
    }
    if (!_isInDownloadModeLoadingAll) {
        FolivoTracker::TrackEvent(FolivoTracker::ChapterDownload, {vm->Chapter()->chaptername});
    }
    vm->OnDownloadContentBegin(info);
}

void PublicationViewModel::OnQueuedDownloadProcessFinished(filesync::Queue::ProgressInfo& info)
{
    // Must come before the removal, which drops the link from hash to chapter.
    ChapterViewModel* vm = GetDownloadContentVMFromActiveLoadingRequests(info.hash);
    RemoveQueuedLoadingRequest(info.hash);
    if (vm != nullptr) {
        // Set explicitly, because the last progress report may have been below 1 or, without a
        // total size, ignored as not finite.
        vm->SetProgress(1);
        vm->SetCurrentState(ChapterViewModel::State::Downloaded);
        if (!_isInDownloadModeLoadingAll) {
            FolivoTracker::TrackEvent(FolivoTracker::ChapterDownloadCompleted, {vm->Chapter()->chaptername});
        }
    }
    // While requests remain, only the local state is refreshed. The last one to finish closes the
    // batch: states, toast, counter and the tracking of the book.
    if (!_activeLoadingRequests.isEmpty()) {
        UpdateLocalState();
    } else {
        SetUpdateState(false);
        // Also completes chapters that have full progress but still stand at Downloading, for
        // instance when no chapter was found for their hash.
        for (ChapterViewModel* chapter : std::as_const(_chapterButtonsList)) {
            if (chapter->Progress() >= 1 && chapter->CurrentState() == ChapterViewModel::State::Downloading) {
                chapter->SetCurrentState(ChapterViewModel::State::Downloaded);
            }
        }
        UpdateLocalState();
        UpdateLoadingState();
        ShowToastMessageOnFinishedDownloads(_requestedDownloadsCount);
        _requestedDownloadsCount = 0;
        if (_isInDownloadModeLoadingAll && _publicationData) {
            FolivoTracker::TrackEvent(FolivoTracker::BookDownloadCompleted,
                                      {_publicationData->title, _publicationData->GetIsbnAsNumber()});
        }
    }
    _downloadProcessFinished.Raise();
    FilesController* files = FilesController::Instance();
    // The queue may still be working for something else, so the screen's sleep timeout goes back
    // to the default only once it is idle or there is no controller.
    if (files == nullptr || !files->IsBusy()) {
        SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
    }
}

// CancelDownloadingInLoadingQueue removes the active entry itself, so this callback does not touch
// it.
void PublicationViewModel::OnQueuedDownloadProcessCanceled(filesync::FileSyncQueue::SyncRequest& /*request*/)
{
}

void PublicationViewModel::ShowToastMessageOnFinishedDownloads(int downloadsCount)
{
    // The toast appears only while the download screen is the current one and shows this very
    // book; a batch that ends elsewhere stays silent.
    NavigationScreen* detail = NavigationHelper::GetScreen<BookDownloadMenuScreenView>();
    if (detail == nullptr || NavigationHelper::GetCurrentScreen() != detail ||
        AppState::CurrentSelectedPublicationViewModel() != this) {
        return;
    }
    // Stays empty for a count of 0, so the toast then has only its headline.
    QString message;
    if (downloadsCount == 1) {
        message = Language::Text(QStringLiteral("toastOneChapterDownloaded"));
    } else if (downloadsCount >= 2) {
        message = Language::Text(QStringLiteral("toastSomeChaptersDownloaded"))
                      .replace(QStringLiteral("XX"), QString::number(downloadsCount));
    }
    LibraryFeedback::ShowToast(Language::Text(QStringLiteral("toastDownloadSucceeded")), message);
}

// Passes up to two questions before the download starts: the permission hint, then the size on
// mobile data. A local network skips the second one.
void PublicationViewModel::DownloadAll()
{
    if (IsAuthorityHintRequired()) {
        FeedbackPopUpHandle* popUp = ShowAuthorityHint();
        popUp->ConfirmClicked.AddListener(
            this, [this](const CustomParameters& p) { OnClickConfirmAuthorityHintDownloadAll(p); });
        return;
    }
    if (OnLocalAreaNetwork()) {
        PerformDownloadAll(CustomParameters());
        return;
    }
    const int size = GetDownloadSizeOfAllUnloadedChapters();
    // The size is already rounded up, so the question appears once the sum exceeds 5: 2.4 and 2.5
    // give 5 and start at once, while 2.4 and 2.9 give 6 and ask.
    if (size < 6) {
        PerformDownloadAll(CustomParameters());
        return;
    }
    FeedbackPopUpHandle* popUp = ShowFeedbackOnDownloadWithMobileData(size, CustomParameters());
    popUp->ConfirmClicked.RemoveListener(this, &kDownloadAllTag);
    popUp->ConfirmClicked.AddListener(
        this, [this](const CustomParameters& p) { PerformDownloadAll(p); }, &kDownloadAllTag);
}

FeedbackPopUpHandle* PublicationViewModel::ShowAuthorityHint()
{
    QString name = Title();
    // The subtitle is added in brackets only when there is one, so the message shows no empty
    // pair.
    if (!Subtitle().isEmpty()) {
        name += QStringLiteral(" (") + Subtitle() + QStringLiteral(")");
    }
    FeedbackPopUpContent content;
    content.MessageText = Language::Text(QStringLiteral("popUpPermissionDownload")).replace(QStringLiteral("XY"), name);
    content.ConfirmButtonText = Language::Text(QStringLiteral("confirm"));
    content.HighlightColor = _color;
    content.ConfirmButtonSprite = ConfirmIcon();
    return LibraryFeedback::ShowPopUp(content);
}

void PublicationViewModel::OnClickConfirmAuthorityHintDownloadAll(const CustomParameters& /*parameters*/)
{
    // Must be recorded first, or DownloadAll would show the hint again. Starting over from there
    // keeps the network and size checks in force.
    SetAuthorityHintConfirmed();
    DownloadAll();
}

int PublicationViewModel::GetDownloadSizeOfAllUnloadedChapters() const
{
    float sum = 0;
    for (const ChapterViewModel* vm : _chapterButtonsList) {
        // Chapters that are waiting, loading or already on the device are left out, so the size
        // covers just what PerformDownloadAll would queue.
        if (vm->CurrentState() == ChapterViewModel::State::Downloadable) {
            sum += vm->Chapter()->downloadSize;
        }
    }
    // Rounded once, over the sum: three chapters of 0.4 give 2, not 3.
    return static_cast<int>(std::ceil(sum));
}

void PublicationViewModel::PerformDownloadAll(const CustomParameters& /*parameters*/)
{
    _isInDownloadModeLoadingAll = true;
    if (_publicationData) {
        FolivoTracker::TrackEvent(FolivoTracker::BookDownload,
                                  {_publicationData->title, _publicationData->GetIsbnAsNumber()});
    }
    // Queuing changes chapter states and so wakes listeners; looping over a copy keeps the
    // iteration valid should the book's list change meanwhile.
    const QList<ChapterViewModel*> chapters = _chapterButtonsList;
    for (ChapterViewModel* vm : chapters) {
        if (vm->CurrentState() == ChapterViewModel::State::Downloadable) {
            // False because DownloadAll has already settled the question for the whole book; true
            // keeps the flag set above, which DownloadChapter overwrites with this argument.
            DownloadChapter(vm, false, true);
        }
    }
}

}  // namespace folivo::library
