/*
 * Owns the folder synchroniser and the download queue built on it, and tells the rest of the
 * library whether content work is running. The controller that takes the instance role builds both
 * and then checks the integrity of the local files. After that, downloads go through the queue,
 * while direct synchronising, deletions and checks go to the synchroniser. A queue error ends in a
 * pop-up whose two buttons either start the queue again or cancel what is left in it. The busy
 * state combines queue, integrity check and a manual flag, and decides when the screen may sleep
 * again.
 */
#include "library/files/FilesController.h"

#include "filesync/web/SyncErrors.h"
#include "frame/localization/Language.h"
#include "frame/settings/AppSettings.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/Extensions.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/model/SleepTimeoutController.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>

#include <system_error>

namespace folivo::library {

namespace {

QString MessageOf(const std::exception_ptr& error)
{
    // Rethrowing a null exception_ptr is not allowed, so an absent error becomes an empty text
    // here.
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Finds the cause wrapped by std::throw_with_nested: such an exception also derives from
// std::nested_exception, so that catch matches it. Other errors give a null pointer, which the
// caller tests before logging. The error passed in must not be null.
std::exception_ptr InnerOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        return nested.nested_ptr();
    } catch (...) {
        return {};
    }
}

}  // namespace

FilesController::FilesController(QObject* parent) : Component(parent)
{
}

FilesController::~FilesController()
{
    // A duplicate that OnCreate turned away never sets _isInstance, so its destruction leaves the
    // busy query of the real instance in place.
    if (_isInstance) {
        SleepTimeoutController::SetBusyQuery({});
    }
}

FilesController* FilesController::Instance()
{
    return _instance;
}

void FilesController::OnCreate()
{
    // Returning from this branch before any set-up keeps a duplicate from replacing the busy query
    // or creating a second queue. Deletion is deferred because this method is still running on the
    // object, and it takes the whole scene item when there is one.
    if (_instance && _instance != this && !_instance->IsRemoved()) {
        // A later scene's controller gives way to the one that owns the syncer and the queue.
        if (QQuickItem* object = Object()) {
            object->deleteLater();
        } else {
            deleteLater();
        }
        return;
    }
    _instance = this;
    _isInstance = true;
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    // The query captures nothing and looks the instance up at each call, so it holds no pointer to
    // this controller. Without an instance it answers nullopt, which is distinct from "not busy".
    SleepTimeoutController::SetBusyQuery([] {
        FilesController* files = FilesController::Instance();
        return files != nullptr ? std::optional<bool>(files->IsBusy()) : std::nullopt;
    });
    // The order matters: the integrity check returns at once while there is no synchroniser.
    SetUpFileSyncer();
    CheckIntegritySyncron();
}

void FilesController::OnRemove()
{
    if (_isInstance && _fileSyncQueue) {
        _fileSyncQueue->CancelAll();
    }
}

// Builds the synchroniser and queue anew, for example after the build mode changed. Requests still
// in the old queue are cancelled, and the integrity check runs to its end before this returns.
void FilesController::Initialize()
{
    SetUpFileSyncer();
    CheckIntegritySyncron();
}

void FilesController::SetUpFileSyncer()
{
    try {
        const SyncEnvironment environment = IOConfig::EnvironmentFor(AppSettings::RuntimeBuildMode());
        const QByteArray apiKey = ByteArrayExtensions::ToByteArray(environment.apiKey);
        if (_fileSyncQueue) {
            _fileSyncQueue->CancelAll();
        }
        // The queue was constructed with a reference to the synchroniser, so it has to be
        // destroyed before the assignment below replaces that object.
        _fileSyncQueue.reset();
        _fileSyncer =
            std::make_unique<filesync::FileSyncer>(IOConfig::FILESYNC_STORAGE_PATH(), QUrl(environment.endpoint),
                                                   apiKey, filesync::PlatformType::Unset, 0, QString());
        _fileSyncQueue = std::make_unique<filesync::FileSyncQueue>(*_fileSyncer, true);
        _fileSyncQueue->ErrorOccurred.RemoveListener(this, &_fileSyncQueue);
        _fileSyncQueue->ErrorOccurred.AddListener(
            this,
            [this](filesync::FileSyncQueue* sender, const std::exception_ptr& error) {
                OnQueuedLoadingError(sender, error);
            },
            &_fileSyncQueue);
    } catch (const filesync::FileSyncException& e) {
        // A failed set-up is only logged, so the application still starts. The user hears of it
        // when an operation calls RequireSyncer.
        Log::Error(QStringLiteral("SetUpFileSyncer FileSyncException : ") + QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("SetUpFileSyncer Exception : ") + QString::fromUtf8(e.what()));
    }
}

// Gate for the operations that cannot work without the synchroniser. On failure it shows the
// pop-up first and then throws, so code after the call can rely on the reference.
filesync::FileSyncer& FilesController::RequireSyncer()
{
    if (IsSetUp()) {
        return *_fileSyncer;
    }
    const auto error =
        std::make_exception_ptr(filesync::FileSyncException(QStringLiteral("The content sync could not be set up.")));
    LibraryFeedback::ShowPopUp(GetFeedbackPopUpViewModelForUnqueuedLoadingError(error));
    std::rethrow_exception(error);
}

bool FilesController::IsBusy() const
{
    // A queue that stopped on an error but still holds requests counts as busy. The screen
    // therefore stays awake until the user retries or cancels.
    const bool queueBusy = _fileSyncQueue && (_fileSyncQueue->IsProcessing() || !_fileSyncQueue->IsEmpty());
    return queueBusy || _isCheckingIntegrity || _isBusy;
}

void FilesController::SetBusy(bool busy)
{
    // A plain flag, not a counter: after two calls with true, one call with false already clears
    // it.
    _isBusy = busy;
    emit busyChanged();
}

bool FilesController::IsSafeServicePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QChar(0))) {
        return false;
    }
    // One leading and one trailing slash are tolerated, and what remains is checked level by
    // level. "/books/a/" becomes "books/a" and passes, "books//a" fails on its empty middle level,
    // and "/" alone leaves nothing and is refused.
    QString rest = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    if (rest.endsWith(QLatin1Char('/'))) {
        rest.chop(1);
    }
    if (rest.isEmpty()) {
        return false;
    }
    for (const QString& level : rest.split(QLatin1Char('/'))) {
        if (level.trimmed().isEmpty() || level == QLatin1String(".") || level == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

bool FilesController::IsSafeDeletionPath(const QString& path)
{
    if (!IsSafeServicePath(path)) {
        return false;
    }
    // Counts the named levels: "/books/" has one and is refused, "books/a" has two and is
    // accepted.
    const QString rest = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    // The whole mirror, or the folder of all books, is never one operation's to delete.
    return rest.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() >= 2;
}

int FilesController::DownloadBookContent(const QString& path, ProgressCallback onBegin,
                                         ProgressCallback onProgressChanged, ProgressCallback onComplete,
                                         CanceledCallback onCanceled)
{
    if (!IsSafeServicePath(path)) {
        Log::Warning(QStringLiteral("A sync path with an empty or climbing level is not queued: \"%1\"").arg(path));
        throw filesync::FileSyncQueueException(QStringLiteral("The path is not a path of the content tree."));
    }
    // Both the path check and this call can throw, so they come before sleep is switched off; a
    // refused request then leaves the sleep setting untouched.
    RequireSyncer();
    Device::Current().SetSleepAllowed(false);
    // Every callback tells the screens that the busy state may have moved.
    auto notify = [self = QPointer(this)](ProgressCallback call) -> ProgressCallback {
        // The queue may call back after this controller is gone, so the guarded pointer is tested
        // before the signal. The caller's own callback runs first, and runs in either case.
        return [self, call = std::move(call)](filesync::Queue::ProgressInfo& info) {
            if (call) {
                call(info);
            }
            if (self) {
                emit self->busyChanged();
            }
        };
    };
    // Begin and complete go through notify, while progress and cancel are passed on as given;
    // CancelDownloadInLoadingQueue emits the signal itself. The slash put in front is part of the
    // queued path, so IsAlreadyInLoadingQueue has to add the same one to find the request.
    const int key =
        _fileSyncQueue->Add(QStringLiteral("/") + path, notify(std::move(onBegin)), std::move(onProgressChanged),
                            notify(std::move(onComplete)), std::move(onCanceled), false);
    emit busyChanged();
    return key;
}

bool FilesController::IsAlreadyInLoadingQueue(const QString& path) const
{
    return _fileSyncQueue && _fileSyncQueue->Contains(QStringLiteral("/") + path);
}

void FilesController::CancelDownloadInLoadingQueue(int hash)
{
    if (_fileSyncQueue && _fileSyncQueue->Contains(hash)) {
        _fileSyncQueue->Cancel(hash);
    }
    // Other requests may still be running, so the sleep timeout returns to its default only when
    // nothing is busy. Otherwise one waiting routine takes over, and the pending flag makes
    // several cancels in a row share it.
    if (!IsBusy()) {
        SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
    } else if (!_sleepResetPending) {
        // The cancelled request ends a moment later; the screen may sleep again once nothing runs.
        _sleepResetPending = true;
        StartRoutine(ResetSleepWhenIdle());
    }
    emit busyChanged();
}

Task<> FilesController::ResetSleepWhenIdle()
{
    co_await WaitUntil([this] { return !IsBusy(); });
    // Cleared as soon as the wait ends, so that a later cancel can start a new wait.
    _sleepResetPending = false;
    SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
    emit busyChanged();
}

bool FilesController::IsDownloadingWithQueue() const
{
    // Narrower than IsBusy: a queue stopped with requests still waiting is not downloading.
    return _fileSyncQueue && _fileSyncQueue->IsProcessing();
}

float FilesController::GetDownloadProgressAllOverProgress() const
{
    // An update with nothing to download counts as complete, which also avoids dividing by zero.
    // Otherwise, with 200 bytes in total, 50 from finished parts and 30 from the current one, the
    // result is 80 / 200 = 0.4.
    if (_currentUpdateInfo.DownloadSize == 0) {
        return 1;
    }
    return static_cast<float>(bytesDownloadedBeforeCurrentProcess + bytesDownloadedForBookPart) /
           static_cast<float>(_currentUpdateInfo.DownloadSize);
}

float FilesController::GetDownloadProgressCurrentProcess() const
{
    if (_currentUpdateInfo.DownloadSize == 0) {
        return 1;
    }
    // The divisor is the size of the whole update, not of the current part: 30 bytes of a 200-byte
    // update give 0.15.
    return static_cast<float>(bytesDownloadedForBookPart) / static_cast<float>(_currentUpdateInfo.DownloadSize);
}

// The path is taken by value because the coroutine can still need it after the caller's string is
// gone.
Task<> FilesController::DownloadFilesAndUpdateBytesForProgress(QString fileSyncPath,
                                                               filesync::CancellationHandlerPtr handler)
{
    filesync::FileSyncer& syncer = RequireSyncer();
    co_await syncer.SynchronizeAsync(fileSyncPath, handler, filesync::IFileSyncer::SyncMode::SpeedOptimized);
    // Moves the finished part into the running total: 50 and 30 become 80 and 0. The sum stays the
    // same, so the overall progress does not jump between parts. If the synchronisation throws,
    // neither counter is changed here.
    bytesDownloadedBeforeCurrentProcess += bytesDownloadedForBookPart;
    bytesDownloadedForBookPart = 0;
}

void FilesController::OnDownloadedBytesChanged(filesync::IFileSyncer* /*sender*/, qint64 downloadedBytes)
{
    // The reported number replaces the old one, so it is treated as the total for the current part
    // and not as an increment.
    bytesDownloadedForBookPart = downloadedBytes;
    _updateProgessEvent.Raise();
}

void FilesController::SubscribeDownloadedBytes()
{
    if (!_fileSyncer) {
        return;
    }
    // Zero means that no listener is registered. Removing the previous one first keeps a repeated
    // call from raising the progress event twice for one change.
    if (_bytesSubscription != 0) {
        _fileSyncer->DownloadedBytesChanged.RemoveListener(_bytesSubscription);
    }
    _bytesSubscription = _fileSyncer->DownloadedBytesChanged.AddListener(
        this, [this](filesync::IFileSyncer* sender, qint64 bytes) { OnDownloadedBytesChanged(sender, bytes); });
}

Task<> FilesController::DeleteLocalPath(QString path)
{
    if (!IsSafeDeletionPath(path)) {
        Log::Warning(
            QStringLiteral("A deletion of a path that names no single book part is skipped: \"%1\"").arg(path));
        // A refused path ends the task normally, without an exception; the log is the only sign
        // that nothing was deleted.
        co_return;
    }
    filesync::FileSyncer& syncer = RequireSyncer();
    co_await syncer.RemoveLocal(path);
}

void FilesController::DeleteLocalPathWithoutFileSync(const QString& path)
{
    if (!IsSafeDeletionPath(path)) {
        Log::Warning(
            QStringLiteral("A deletion of a path that names no single book part is skipped: \"%1\"").arg(path));
        return;
    }
    // Works directly on the mirror folder, so it needs no synchroniser and does not inform it of
    // the deletion.
    QDir folder(IOConfig::Join(IOConfig::FILES_PATH(), path));
    if (folder.exists()) {
        folder.removeRecursively();
    }
}

bool FilesController::IsLocalPathExisting(const QString& path) const
{
    if (!IsSafeServicePath(path)) {
        return false;
    }
    // True for folders only; a plain file at this path gives false.
    return QFileInfo(IOConfig::Join(IOConfig::FILES_PATH(), path)).isDir();
}

QList<ChapterPtr> FilesController::GetLocalAvailableChapters(const Publication& publication) const
{
    QList<ChapterPtr> chapters;
    // Folder names become parts of a path, so an unsafe book folder yields an empty list, and an
    // unsafe or null chapter is skipped. A chapter counts as available when its folder exists,
    // such as "books/a/data/content/c1"; its contents are not examined. Catalogue order is kept.
    if (!IsSafeFolderName(publication.directory)) {
        return chapters;
    }
    for (const ChapterPtr& chapter : publication.BookContentData()->chapters) {
        if (chapter && IsSafeFolderName(chapter->foldername) &&
            IsLocalPathExisting(QStringLiteral("books/") + publication.directory + QStringLiteral("/data/content/") +
                                chapter->foldername)) {
            chapters.append(chapter);
        }
    }
    return chapters;
}

QImage FilesController::LoadTextureLocal(const QString& filePath)
{
    QFile file(filePath);
    // A missing or unreadable file gives a null image without a warning; one that opens but cannot
    // be decoded is logged as well.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImage image;
    if (!image.loadFromData(file.readAll())) {
        Log::Warning(QStringLiteral("The picture could not be decoded: ") + filePath);
        return {};
    }
    // This format has no alpha channel, so transparency in the file is not kept.
    return image.convertToFormat(QImage::Format_RGB888);
}

void FilesController::CheckIntegritySyncron()
{
    if (!_fileSyncer) {
        return;
    }
    try {
        _fileSyncer->CheckIntegritySynchron();
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("An exception occured when FileSyncer was checking integrity synchcorn : ") +
                   QString::fromUtf8(e.what()));
    }
}

Task<> FilesController::CheckIntegrityAsynchron()
{
    // Checks run one after another: a second caller waits frame by frame and then does its own
    // check. Nothing suspends between leaving this loop and setting the flag, so two waiting
    // callers cannot both pass.
    while (_isCheckingIntegrity) {
        co_await NextFrame();
    }
    if (!_fileSyncer) {
        co_return;
    }
    _isCheckingIntegrity = true;
    emit busyChanged();
    try {
        co_await _fileSyncer->CheckIntegrity();
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("An exception occured when FileSyncer was checking integrity asynchron : ") +
                   QString::fromUtf8(e.what()));
    }
    // Reached after a logged exception too; otherwise IsBusy would stay true and later checks
    // would wait in the loop above.
    _isCheckingIntegrity = false;
    emit busyChanged();
}

void FilesController::OnQueuedLoadingError(filesync::FileSyncQueue* /*sender*/, const std::exception_ptr& error)
{
    Log::Error(QStringLiteral("OnQueuedLoadingError exc : ") + MessageOf(error));
    Log::Error(QStringLiteral("OnQueuedLoadingError exc.HResult : ") + QString::number(HResultOf(error)));
    // The inner error is logged for diagnosis only; the pop-up text is chosen from the outer one.
    if (const std::exception_ptr inner = InnerOf(error)) {
        Log::Error(QStringLiteral("OnQueuedLoadingError exc.InnerException.Message : ") + MessageOf(inner));
        Log::Error(QStringLiteral("OnQueuedLoadingError exc.InnerException.HResult : ") +
                   QString::number(HResultOf(inner)));
    }
    emit busyChanged();
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(GetFeedbackPopUpViewModelForUnqueuedLoadingError(error));
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters&) { RetryLoadingContentWithQueue(); });
    popUp->CancelClicked.AddListener(this, [this](const CustomParameters&) { CancelAllQueuedLoadingOnError(); });
}

void FilesController::RetryLoadingContentWithQueue()
{
    if (_fileSyncQueue) {
        _fileSyncQueue->ProcessQueueAsync();
        emit busyChanged();
    }
}

void FilesController::CancelAllQueuedLoadingOnError()
{
    const QList<PublicationViewModel*> books = AppState::PublicationViewModels();
    // Books cancel their own downloads first; the check after the loop then deals with requests
    // that no book claimed.
    for (PublicationViewModel* book : books) {
        if (book != nullptr) {
            book->CancelAllDownloads(true);
        }
    }
    // A failed request of no book (or of one that left the catalogue) must not keep the queue stopped.
    if (_fileSyncQueue && !_fileSyncQueue->IsEmpty() && !_fileSyncQueue->IsProcessing()) {
        _fileSyncQueue->CancelAll();
    }
    if (!IsBusy()) {
        SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
    }
    emit busyChanged();
}

qint64 FilesController::HResultOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::system_error& e) {
        // Comparing with std::errc also matches system-specific codes that map to the same
        // condition. The qint64 result keeps the constant positive (2147942512 in the log), so the
        // comparisons in FeedbackKeyForError hold; as a signed 32-bit number it would be negative.
        if (e.code() == std::errc::no_space_on_device) {
            return 0x80070070;
        }
        return e.code().value();
    } catch (...) {
        return 0x80131500;  // a plain failure
    }
}

// Despite the name, it serves queue errors as well as the set-up failure in RequireSyncer.
FeedbackPopUpContent FilesController::GetFeedbackPopUpViewModelForUnqueuedLoadingError(const std::exception_ptr& error)
{
    FeedbackPopUpContent content;
    content.ConfirmButtonText = Language::Text(QStringLiteral("yes"));
    content.HeadlineText = QStringLiteral("");
    content.MessageText = GetFeedbackMessageByErrorMessage(error);
    return content;
}

QString FilesController::GetFeedbackMessageByErrorMessage(const std::exception_ptr& error)
{
    return Language::Text(FeedbackKeyForError(error));
}

QString FilesController::FeedbackKeyForError(const std::exception_ptr& error)
{
    const qint64 hResult = HResultOf(error);
    Log::Info(QStringLiteral("errorCode : ") + QString::number(hResult));
    const QString message = MessageOf(error).toLower();
    // Both sides are lowered, so "TIMEOUT" in a message matches "Timeout" in a list.
    auto any = [&message](std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            if (message.contains(QString::fromLatin1(text).toLower())) {
                return true;
            }
        }
        return false;
    };
    QString key;
    // The first matching group wins, so the order is part of the result. "Timeout: network is
    // unreachable" gives updateErrorNoNetwConn, because connection texts are tested before
    // timeouts. The numeric code matters only in the disk-full test, where it catches a full disk
    // whose message has none of the listed words.
    if (any({"404 not found", "UnknownHostException", "FileNotFoundException", "PathNotFound"})) {
        key = QStringLiteral("updateErrorNotFound");
    } else if (any({"Internet connection appears to be offline", "Network is unreachable",
                    "Cannot connect to destination host", "Cannot resolve destination host"})) {
        key = QStringLiteral("updateErrorNoNetwConn");
    } else if (any({"The network connection was lost"})) {
        key = QStringLiteral("updateErrorNetwConnLost");
    } else if (any({"The request timed out", "Progress not changed for period of time", "Timeout"})) {
        key = QStringLiteral("updateErrorTimeout");
    } else if (any({"disk full", "diskfull", "full"}) || hResult == 0x80070027 || hResult == 0x80070070) {
        key = QStringLiteral("updateErrorDiskFull");
    } else {
        key = QStringLiteral("updateErrorUnknown");
    }
    return key;
}

}  // namespace folivo::library
