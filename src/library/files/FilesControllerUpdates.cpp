// The files controller's two updates: a book as a whole, and the four global folders of the catalogue.
#include "filesync/client/WireProtocol.h"
#include "filesync/web/SyncErrors.h"
#include "frame/settings/IOConfig.h"
#include "library/files/FilesController.h"
#include "library/model/MirrorFiles.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFileInfo>

namespace folivo::library {

namespace {

QString ErrorText(const std::exception& e)
{
    return QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
}

// Gives the full paths of the direct subfolders, sorted by name. A folder that does not exist
// gives an empty list, so the lists of two places can be joined without checking either first.
QStringList SubFolders(const QString& path)
{
    QStringList folders;
    const QDir dir(path);
    if (!dir.exists()) {
        return folders;
    }
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        folders.append(dir.filePath(name));
    }
    return folders;
}

// The service answered that it holds no such path (a 404, or its own error envelope), as against a request that
// never got an answer.
bool ServiceHasNoSuchPath(const std::exception& e)
{
    if (const auto* web = dynamic_cast<const filesync::WwwAsyncException*>(&e)) {
        return web->ErrorCode() == 404;
    }
    // This rests on the exact start of the message. If that wording changes, a chapter the service
    // has dropped makes UpdateBookContent fail instead of being left out.
    return dynamic_cast<const filesync::FileSyncClientException*>(&e) != nullptr &&
           QString::fromUtf8(e.what()).startsWith(QStringLiteral("Unexpected response status: Error"));
}

}  // namespace

// Clears the busy mark however the update ends: done, failed, stopped, or its controller gone.
class FilesController::BusyGuard {
public:
    explicit BusyGuard(FilesController* files) : _files(files) { _files->SetBusy(true); }
    ~BusyGuard()
    {
        // The pointer turns null when the controller is destroyed while an update is suspended, so
        // the mark is not cleared on a dead object.
        if (_files) {
            _files->SetBusy(false);
        }
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    QPointer<FilesController> _files;
};

void FilesController::ReleaseUnusedResources()
{
    // Pictures decoded for a finished step are dropped with their owners; nothing else is cached here.
}

// Asks for one path after the other and stops at the first with an update: required data, meta,
// then the given chapters. An error on the first two goes to the caller; one on a chapter is
// logged and counts as no update for it. The parameters are values because the coroutine still
// needs them after a suspension.
Task<bool> FilesController::CheckIfBookUpdateAvailable(QString bookDir, QList<ChapterPtr> localAvailableChapters)
{
    if (!IsSafeFolderName(bookDir)) {
        Log::Warning(
            QStringLiteral("A book directory that is not one plain folder name is skipped: \"%1\"").arg(bookDir));
        co_return false;
    }
    filesync::FileSyncer& syncer = RequireSyncer();
    const QString book = QStringLiteral("/books/") + bookDir;
    if (co_await syncer.IsUpdateAvailableAsync(book + QStringLiteral("/data/requiredData"))) {
        co_return true;
    }
    if (co_await syncer.IsUpdateAvailableAsync(book + QStringLiteral("/meta"))) {
        co_return true;
    }
    for (const ChapterPtr& chapter : localAvailableChapters) {
        if (!chapter || !IsSafeFolderName(chapter->foldername)) {
            continue;
        }
        bool available = false;
        try {
            available =
                co_await syncer.IsUpdateAvailableAsync(book + QStringLiteral("/data/content/") + chapter->foldername);
        } catch (const std::exception& e) {
            Log::Info(QStringLiteral("chapter update available exception : ") + QString::fromUtf8(e.what()));
        }
        if (available) {
            co_return true;
        }
    }
    co_return false;
}

// Adds what one path has to load to the caller's totals and lists the path for the download pass;
// false, with nothing changed, when there is nothing to load. Both reference parameters must stay
// alive until the task has ended.
Task<bool> FilesController::AddPathUpdateInfoToUpdateInfo(filesync::Meta::UpdateInfo& updateInfo, QString fileSyncPath,
                                                          QStringList& pathsToUpdate,
                                                          filesync::CancellationHandlerPtr handler)
{
    filesync::FileSyncer& syncer = RequireSyncer();
    const filesync::Meta::UpdateInfo info = co_await syncer.GetUpdateInfoAsync(fileSyncPath, handler);
    // Either number is enough. A result of DownloadSize 0 and FilesToLoad 2, as empty files could
    // give, would be left out if the bytes alone were tested.
    if (info.DownloadSize > 0 || info.FilesToLoad > 0) {
        updateInfo.DownloadSize += info.DownloadSize;
        updateInfo.FilesToLoad += info.FilesToLoad;
        pathsToUpdate.append(fileSyncPath);
        co_return true;
    }
    co_return false;
}

// The first pass collects the totals and the paths with something to load, the second downloads
// just those in the same order, so the full total is known before the first download. Failure and
// cancellation reach the caller as exceptions, and paths already loaded are not rolled back.
Task<> FilesController::UpdateBookContent(QString bookDir, QList<ChapterPtr> chapters,
                                          filesync::CancellationHandlerPtr handler)
{
    handler = filesync::CancellationHandler::BuildInstanceIfNull(handler);
    // Another update is waited out frame by frame. Nothing suspends between the end of this loop
    // and the busy mark, so of two updates waiting on the same thread the second finds the mark
    // set again.
    while (IsBusy() && !handler->IsCancellationRequested()) {
        co_await NextFrame();
    }
    BusyGuard busy(this);
    Device::Current().SetSleepAllowed(false);
    bytesDownloadedForBookPart = 0;
    bytesDownloadedBeforeCurrentProcess = 0;
    _currentUpdateInfo = filesync::Meta::UpdateInfo{};
    try {
        if (!IsSafeFolderName(bookDir)) {
            throw filesync::FileSyncException(QStringLiteral("The book directory is not one plain folder name."));
        }
        handler->ThrowIfCancellationRequested();
        const QString book = QStringLiteral("/books/") + bookDir;
        const QString metaPath = book + QStringLiteral("/meta");
        QStringList paths;
        // Meta is asked for first, which also puts it first in the list: the new content
        // description is read, and stale chapters are removed, before any chapter is downloaded.
        co_await AddPathUpdateInfoToUpdateInfo(_currentUpdateInfo, metaPath, paths, handler);
        co_await AddPathUpdateInfoToUpdateInfo(_currentUpdateInfo, book + QStringLiteral("/data/requiredData"), paths,
                                               handler);
        for (const ChapterPtr& chapter : chapters) {
            if (!chapter || !IsSafeFolderName(chapter->foldername)) {
                continue;
            }
            try {
                co_await AddPathUpdateInfoToUpdateInfo(
                    _currentUpdateInfo, book + QStringLiteral("/data/content/") + chapter->foldername, paths, handler);
            } catch (const filesync::OperationCanceledException&) {
                throw;
            } catch (const std::exception& e) {
                // A cancellation can surface as another kind of error from the request it broke
                // off. Turning it into the cancellation exception keeps it from being judged as a
                // chapter error.
                if (handler->IsCancellationRequested()) {
                    throw filesync::OperationCanceledException();
                }
                Log::Warning(QStringLiteral("can not get update info for chapter : ") + chapter->foldername +
                             QStringLiteral(" / Exception message ") + QString::fromUtf8(e.what()));
                // Only a chapter that the service no longer has is left out; a lost connection or a time-out
                // would otherwise end in an update reported as done with that chapter still old.
                if (!ServiceHasNoSuchPath(e)) {
                    throw;
                }
            }
        }
        SubscribeDownloadedBytes();
        for (const QString& path : std::as_const(paths)) {
            co_await DownloadFilesAndUpdateBytesForProgress(path, handler);
            // True only when meta had something to load; otherwise no chapter folder is compared
            // or deleted.
            if (path == metaPath) {
                BookContentDataPtr description;
                try {
                    description =
                        BookContentData::CreateFromFile(IOConfig::GetLocalBookContentJSONFilePath(bookDir, false));
                } catch (const std::exception& e) {
                    Log::Warning(QStringLiteral("The book's new content description could not be read: ") +
                                 QString::fromUtf8(e.what()));
                }
                CheckIfOldChaptersMustBeDeleted(bookDir, description);
            }
            ReleaseUnusedResources();
            co_await NextFrame();
        }
        if (paths.isEmpty()) {
            ReleaseUnusedResources();
            co_await NextFrame();
        }
    } catch (const std::exception& e) {
        Log::Warning(QStringLiteral("Exception in BookUpdate exc : ") + ErrorText(e));
        throw;
    }
}

// Compares the folder names on disk with those in the description and removes the unlisted ones
// with all they contain. With c1 and c2 listed and c1 and c3 on disk, c3 goes. Each doubt about
// the list ends the method before the first folder is touched.
void FilesController::CheckIfOldChaptersMustBeDeleted(const QString& bookDir, const BookContentDataPtr& bookContentData)
{
    if (!IsSafeFolderName(bookDir)) {
        Log::Warning(
            QStringLiteral("A book directory that is not one plain folder name is skipped: \"%1\"").arg(bookDir));
        return;
    }
    // Only a readable description that lists chapters says which folders are stale; a missing, empty or damaged
    // one deletes nothing.
    if (!bookContentData || bookContentData->chapters.isEmpty()) {
        Log::Warning(QStringLiteral("No chapters are deleted for %1: its content description lists none").arg(bookDir));
        return;
    }
    QStringList listed;
    for (const ChapterPtr& chapter : bookContentData->chapters) {
        // One damaged entry stops the whole clean-up, because its folder would be missing from the
        // list and so look stale.
        if (!chapter || chapter->foldername.isNull()) {
            Log::Warning(
                QStringLiteral("No chapters are deleted for %1: its content description is damaged").arg(bookDir));
            return;
        }
        listed.append(chapter->foldername);
    }
    QStringList folders = SubFolders(IOConfig::GetLocalBookContentPath(bookDir));
    folders += SubFolders(IOConfig::GetLocalUnzippedBookContentPath(bookDir));
    for (const QString& folder : std::as_const(folders)) {
        // The match is exact on the last path level: a folder "Intro" is not covered by a listed
        // "intro" and is deleted.
        if (!listed.contains(QFileInfo(folder).fileName(), Qt::CaseSensitive)) {
            Log::Info(QStringLiteral("A chapter folder that the book no longer lists is deleted: ") + folder);
            QDir(folder).removeRecursively();
        }
    }
}

const QStringList& FilesController::CoverUpdatePaths()
{
    // The update check, the total and the download of UpdateCoverData share this list, so a folder
    // added here takes part in all three. GetInitialUpdateSize names its two folders itself and
    // would not follow.
    static const QStringList paths{QStringLiteral("/coverImageTargets"), QStringLiteral("/language"),
                                   QStringLiteral("/customTypeIcons"), QStringLiteral("/meta")};
    return paths;
}

Task<bool> FilesController::CheckIfCoverUpdatesAvailable()
{
    filesync::FileSyncer& syncer = RequireSyncer();
    for (const QString& path : CoverUpdatePaths()) {
        if (co_await syncer.IsUpdateAvailableAsync(path)) {
            co_return true;
        }
    }
    co_return false;
}

Task<> FilesController::AddBytesToUpdateInfo(filesync::Meta::UpdateInfo& updateInfo, QString fileSyncPath,
                                             filesync::CancellationHandlerPtr handler)
{
    filesync::FileSyncer& syncer = RequireSyncer();
    const qint64 size = co_await syncer.GetUpdateSizeAsync(fileSyncPath, handler, true);
    // A size that comes back after the cancellation is not added. The handler may be null, as
    // GetInitialUpdateSize passes none.
    if (handler && handler->IsCancellationRequested()) {
        throw filesync::OperationCanceledException();
    }
    updateInfo.DownloadSize += size;
}

Task<qint64> FilesController::GetInitialUpdateSize()
{
    filesync::Meta::UpdateInfo info;
    try {
        co_await AddBytesToUpdateInfo(info, QStringLiteral("/coverImageTargets"), nullptr);
        co_await AddBytesToUpdateInfo(info, QStringLiteral("/meta"), nullptr);
    } catch (const std::exception& e) {
        Log::Info(QStringLiteral("GetUpdateSize exception : ") + ErrorText(e));
        throw;
    }
    co_return info.DownloadSize;
}

Task<> FilesController::UpdateCoverData()
{
    BusyGuard busy(this);
    Device::Current().SetSleepAllowed(false);
    bytesDownloadedForBookPart = 0;
    bytesDownloadedBeforeCurrentProcess = 0;
    _currentUpdateInfo = filesync::Meta::UpdateInfo{};
    auto handler = std::make_shared<filesync::CancellationHandler>();
    // The member lets CancelBooksUpdate reach this run, while the local pointer keeps the handler
    // alive for the calls below even if the member is replaced.
    _cancellationHandlerBooksMetaUpdate = handler;
    try {
        for (const QString& path : CoverUpdatePaths()) {
            co_await AddBytesToUpdateInfo(_currentUpdateInfo, path, handler);
        }
        SubscribeDownloadedBytes();
        // Each folder is synchronised, also one whose size came back as 0, whereas the book update
        // goes through only the paths with something to load.
        for (const QString& path : CoverUpdatePaths()) {
            co_await DownloadFilesAndUpdateBytesForProgress(path, handler);
        }
        _cancellationHandlerBooksMetaUpdate.reset();
        ReleaseUnusedResources();
        co_await NextFrame();
    } catch (const std::exception& e) {
        Log::Warning(QStringLiteral("UpdateCoverData exception : ") + ErrorText(e));
        throw;
    }
}

// Only asks for the stop; the run itself has to notice it. Without a handler this does nothing,
// and a book update is not reached, since that one listens to the handler its caller passed in.
void FilesController::CancelBooksUpdate()
{
    if (_cancellationHandlerBooksMetaUpdate) {
        _cancellationHandlerBooksMetaUpdate->Cancel();
    }
}

// A failure is logged and not passed on, so a caller awaiting this cannot tell it from success. No
// handler is given to the download, so CancelBooksUpdate does not stop it.
Task<> FilesController::UpdateLanguageData()
{
    try {
        filesync::FileSyncer& syncer = RequireSyncer();
        co_await syncer.SynchronizeAsync(QStringLiteral("/language"), nullptr,
                                         filesync::IFileSyncer::SyncMode::SpeedOptimized);
        ReleaseUnusedResources();
        co_await NextFrame();
    } catch (const std::exception& e) {
        Log::Info(QStringLiteral("UpdateLanguageData exception : ") + ErrorText(e));
    }
    SetBusy(false);
}

}  // namespace folivo::library
