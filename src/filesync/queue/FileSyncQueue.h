#pragma once

#include "filesync/FileSyncer.h"
#include "platform/scene/Event.h"
#include "platform/scene/Task.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>

namespace folivo::filesync {

class FileSyncQueueException : public std::runtime_error {
public:
    FileSyncQueueException() : std::runtime_error("") {}
    explicit FileSyncQueueException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

namespace Queue {
// The progress of one run of a queued request; one record per run, updated in place.
struct ProgressInfo {
    float Progress = 0;
    qint64 DownloadedBytes = 0;
    qint64 TotalBytes = 1;
    int hash = 0;
    QString path;
};
}  // namespace Queue

// Runs queued path synchronisations one at a time over one syncer.
class FileSyncQueue : public QObject {
    Q_OBJECT
public:
    using ProgressCallback = std::function<void(Queue::ProgressInfo&)>;
    struct SyncRequest;
    using CanceledCallback = std::function<void(SyncRequest&)>;
    struct SyncRequest {
        int Hash = 0;
        QString Path;
        IFileSyncer::SyncMode SyncMode = IFileSyncer::SyncMode::SpeedOptimized;
        ProgressCallback OnBegin;
        ProgressCallback OnProgressChanged;
        ProgressCallback OnComplete;
        CanceledCallback OnCanceled;
        CancellationHandlerPtr CancellationHandler;
    };

    explicit FileSyncQueue(IFileSyncer& fileSyncer, bool autoStartProcessing = false);

    bool AutoStartProcessing = false;
    Event<FileSyncQueue*, std::exception_ptr> ErrorOccurred;

    // The key of a path: a 32-bit hash of its text, stable for the life of the process.
    static int KeyOf(const QString& path);

    // Pass nullptr, not {}, for a callback left out: {} would choose the overload with the sync mode.
    int Add(const QString& path, ProgressCallback onBegin = {}, ProgressCallback onProgressChanged = {},
            ProgressCallback onComplete = {}, CanceledCallback onCanceled = {}, bool hasPriority = false);
    int Add(const QString& path, IFileSyncer::SyncMode syncMode, ProgressCallback onBegin = {},
            ProgressCallback onProgressChanged = {}, ProgressCallback onComplete = {}, CanceledCallback onCanceled = {},
            bool hasPriority = false);
    Task<> ProcessQueueAsync();
    bool Contains(int hashCode) const;
    bool Contains(const QString& path) const { return Contains(KeyOf(path)); }
    void Cancel(int hashCode);
    void CancelAll();
    bool IsProcessing() const { return _isProcessing; }
    bool IsEmpty() const { return _queue.empty(); }

private:
    void VerifyPath(int key, const QString& path) const;
    static bool LiesAbove(const QString& above, const QString& below);
    static void ClearCallbacksAndCancel(SyncRequest& request);
    Task<> ProcessQueueInternalAsync();
    Task<> RunWorker();

    IFileSyncer& _fileSync;
    std::list<std::pair<int, std::shared_ptr<SyncRequest>>> _queue;
    std::shared_ptr<Task<>> _processingTask;
    bool _processingDone = true;
    std::exception_ptr _processingError;
    bool _isProcessing = false;
};

}  // namespace folivo::filesync
