#pragma once

#include "filesync/FileSyncer.h"
#include "filesync/queue/FileSyncQueue.h"
#include "frame/util/TypedEvents.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/BooksMeta.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

namespace folivo::library {

// The app's one bridge to the content sync: it owns the syncer and the queue of the build mode's environment,
// queues book parts with the caller's callbacks, cancels them, deletes local content, runs the book and
// catalogue updates with one overall progress, and turns a failed queued download into a pop-up with retry
// and cancel. One instance, kept across scene loads.
//
// Paths for the queue are given without the leading "/" ("books/D/meta"); DeleteLocalPath takes it with the
// "/"; IsLocalPathExisting and DeleteLocalPathWithoutFileSync take a path below the mirror's files folder.
// A path with an empty, "." or ".." level, or one that names no book at all, never reaches a deletion or the
// queue: it is logged and skipped.
class FilesController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isBusy READ IsBusy NOTIFY busyChanged)
public:
    explicit FilesController(QObject* parent = nullptr);
    ~FilesController() override;

    // The one controller; null before it was created.
    static FilesController* Instance();

    bool IsBusy() const;
    // Whether the set-up produced a syncer and a queue.
    bool IsSetUp() const { return _fileSyncer != nullptr && _fileSyncQueue != nullptr; }

    using ProgressCallback = filesync::FileSyncQueue::ProgressCallback;
    using CanceledCallback = filesync::FileSyncQueue::CanceledCallback;
    // Queues "/" + path at the end, keeps the screen awake, and returns the request's key. The queue's
    // refusals (already queued, a parent or child queued) and a missing set-up (after the error pop-up) throw.
    int DownloadBookContent(const QString& path, ProgressCallback onBegin, ProgressCallback onProgressChanged,
                            ProgressCallback onComplete, CanceledCallback onCanceled);
    bool IsAlreadyInLoadingQueue(const QString& path) const;
    void CancelDownloadInLoadingQueue(int hash);
    bool IsDownloadingWithQueue() const;
    static int KeyOf(const QString& queuedPath) { return filesync::FileSyncQueue::KeyOf(queuedPath); }

    // Progress of the running update (the last one's byte total when none runs).
    float GetDownloadProgressAllOverProgress() const;
    float GetDownloadProgressCurrentProcess() const;
    Task<> DownloadFilesAndUpdateBytesForProgress(QString fileSyncPath, filesync::CancellationHandlerPtr handler);
    void OnDownloadedBytesChanged(filesync::IFileSyncer* sender, qint64 downloadedBytes);
    // Raised on every downloaded-bytes report once an update has subscribed.
    VoidEvent* UpdateProgessEvent() { return &_updateProgessEvent; }
    const filesync::Meta::UpdateInfo& CurrentUpdateInfo() const { return _currentUpdateInfo; }

    Task<> DeleteLocalPath(QString path);
    void DeleteLocalPathWithoutFileSync(const QString& path);
    bool IsLocalPathExisting(const QString& path) const;
    // The chapters of the book's content description whose folder is in the mirror, in their order.
    QList<ChapterPtr> GetLocalAvailableChapters(const Publication& publication) const;
    // The picture at the path as RGB; a null image when it is missing or cannot be decoded.
    static QImage LoadTextureLocal(const QString& filePath);

    void CheckIntegritySyncron();
    Task<> CheckIntegrityAsynchron();

    static FeedbackPopUpContent GetFeedbackPopUpViewModelForUnqueuedLoadingError(const std::exception_ptr& error);
    static QString GetFeedbackMessageByErrorMessage(const std::exception_ptr& error);
    // The language key of that message.
    static QString FeedbackKeyForError(const std::exception_ptr& error);
    // The Windows-style result number of an error, as the message table's disk-full rule reads it.
    static qint64 HResultOf(const std::exception_ptr& error);

    // Sets the syncer and queue up again and checks the table.
    void Initialize();

    // Book update.
    Task<bool> CheckIfBookUpdateAvailable(QString bookDir, QList<ChapterPtr> localAvailableChapters);
    Task<> UpdateBookContent(QString bookDir, QList<ChapterPtr> chapters, filesync::CancellationHandlerPtr handler);
    Task<bool> AddPathUpdateInfoToUpdateInfo(filesync::Meta::UpdateInfo& updateInfo, QString fileSyncPath,
                                             QStringList& pathsToUpdate, filesync::CancellationHandlerPtr handler);
    void CheckIfOldChaptersMustBeDeleted(const QString& bookDir, const BookContentDataPtr& bookContentData);

    // Catalogue and cover update of the four global folders.
    static const QStringList& CoverUpdatePaths();
    Task<bool> CheckIfCoverUpdatesAvailable();
    Task<qint64> GetInitialUpdateSize();
    Task<> UpdateCoverData();
    void CancelBooksUpdate();
    Task<> AddBytesToUpdateInfo(filesync::Meta::UpdateInfo& updateInfo, QString fileSyncPath,
                                filesync::CancellationHandlerPtr handler);
    Task<> UpdateLanguageData();

    filesync::FileSyncer* FileSyncer() const { return _fileSyncer.get(); }
    filesync::FileSyncQueue* FileSyncQueue() const { return _fileSyncQueue.get(); }

    // Whether a service path may be queued or deleted: levels that are neither empty, "." nor "..", no
    // backslash or NUL, and, for a deletion, at least a book below "books".
    static bool IsSafeServicePath(const QString& path);
    static bool IsSafeDeletionPath(const QString& path);

signals:
    void busyChanged();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    class BusyGuard;
    void SetUpFileSyncer();
    void OnQueuedLoadingError(filesync::FileSyncQueue* sender, const std::exception_ptr& error);
    void RetryLoadingContentWithQueue();
    void CancelAllQueuedLoadingOnError();
    // Shows the error pop-up and throws when there is no syncer.
    filesync::FileSyncer& RequireSyncer();
    void SubscribeDownloadedBytes();
    Task<> ResetSleepWhenIdle();
    void SetBusy(bool busy);
    void ReleaseUnusedResources();

    bool _isBusy = false;
    bool _isCheckingIntegrity = false;
    std::unique_ptr<filesync::FileSyncer> _fileSyncer;
    std::unique_ptr<filesync::FileSyncQueue> _fileSyncQueue;
    filesync::CancellationHandlerPtr _cancellationHandlerBooksMetaUpdate;
    VoidEvent _updateProgessEvent;
    filesync::Meta::UpdateInfo _currentUpdateInfo;
    qint64 bytesDownloadedForBookPart = 0;
    qint64 bytesDownloadedBeforeCurrentProcess = 0;
    int _bytesSubscription = 0;
    bool _isInstance = false;
    int _busyHook = 0;
    bool _sleepResetPending = false;

    static inline QPointer<FilesController> _instance;
};

}  // namespace folivo::library
