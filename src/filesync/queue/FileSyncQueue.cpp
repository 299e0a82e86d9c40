#include "filesync/queue/FileSyncQueue.h"

#include "filesync/web/SyncErrors.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

#include <QCryptographicHash>
#include <QPointer>

#include <cstring>

namespace folivo::filesync {

FileSyncQueue::FileSyncQueue(IFileSyncer& fileSyncer, bool autoStartProcessing)
    : AutoStartProcessing(autoStartProcessing), _fileSync(fileSyncer)
{
}

int FileSyncQueue::KeyOf(const QString& path)
{
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    int key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    return key;
}

bool FileSyncQueue::LiesAbove(const QString& above, const QString& below)
{
    return below.size() > above.size() && below.startsWith(above) &&
           (above.endsWith(QLatin1Char('/')) || below[above.size()] == QLatin1Char('/'));
}

void FileSyncQueue::VerifyPath(int key, const QString& path) const
{
    if (Contains(key)) {
        throw FileSyncQueueException(QStringLiteral("The path you are trying to queue is already in the queue."));
    }
    for (const auto& [k, request] : _queue) {
        if (LiesAbove(request->Path, path)) {
            throw FileSyncQueueException(
                QStringLiteral("A parent of the path you are trying to add is already in the queue."));
        }
    }
    for (const auto& [k, request] : _queue) {
        if (LiesAbove(path, request->Path)) {
            throw FileSyncQueueException(
                QStringLiteral("A child of the path you are trying to add is already in the queue."));
        }
    }
}

int FileSyncQueue::Add(const QString& path, ProgressCallback onBegin, ProgressCallback onProgressChanged,
                       ProgressCallback onComplete, CanceledCallback onCanceled, bool hasPriority)
{
    return Add(path, IFileSyncer::SyncMode::SpeedOptimized, std::move(onBegin), std::move(onProgressChanged),
               std::move(onComplete), std::move(onCanceled), hasPriority);
}

int FileSyncQueue::Add(const QString& path, IFileSyncer::SyncMode syncMode, ProgressCallback onBegin,
                       ProgressCallback onProgressChanged, ProgressCallback onComplete, CanceledCallback onCanceled,
                       bool hasPriority)
{
    const int key = KeyOf(path);
    VerifyPath(key, path);
    auto request = std::make_shared<SyncRequest>();
    request->Hash = key;
    request->Path = path;
    request->SyncMode = syncMode;
    request->OnBegin = std::move(onBegin);
    request->OnProgressChanged = std::move(onProgressChanged);
    request->OnComplete = std::move(onComplete);
    request->OnCanceled = std::move(onCanceled);
    if (hasPriority) {
        _queue.emplace_front(key, request);
    } else {
        _queue.emplace_back(key, request);
    }
    if (AutoStartProcessing && _processingDone) {
        // Not awaited: its errors reach ErrorOccurred; only a throwing listener could make it fail, and the task
        // logs that.
        ProcessQueueAsync();
    }
    return key;
}

Task<> FileSyncQueue::ProcessQueueAsync()
{
    if (!_processingDone) {
        // Another call runs the worker: wait for it and end as it ends.
        co_await WaitUntil([this] { return _processingDone; });
        if (_processingError) {
            std::rethrow_exception(_processingError);
        }
        co_return;
    }
    _processingDone = false;
    _processingError = nullptr;
    std::exception_ptr error;
    try {
        co_await ProcessQueueInternalAsync();
    } catch (const TaskStopped&) {
        _processingDone = true;
        throw;
    } catch (const TaskAbandoned&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    _processingError = error;
    _processingDone = true;
    if (error) {
        // Reported here once; a caller that waited for this worker gets the error itself.
        ErrorOccurred.Raise(this, error);
    }
}

Task<> FileSyncQueue::ProcessQueueInternalAsync()
{
    while (!_queue.empty()) {
        std::shared_ptr<SyncRequest> request = _queue.front().second;
        request->CancellationHandler = std::make_shared<CancellationHandler>();
        _isProcessing = true;
        int listener = 0;
        // A run abandoned because its queue died unwinds after the syncer, which the queue's owner frees next:
        // then it must not be touched.
        struct Unlisten {
            QPointer<const QObject> owner;
            IFileSyncer& syncer;
            int& id;
            ~Unlisten()
            {
                if (id != 0 && !owner.isNull()) {
                    syncer.DownloadedBytesChanged.RemoveListener(id);
                }
            }
        } unlisten{this, _fileSync, listener};
        try {
            const bool deep = request->SyncMode != IFileSyncer::SyncMode::LegacyRecursive;
            const qint64 total =
                co_await _fileSync.GetUpdateSizeAsync(request->Path, request->CancellationHandler, deep);
            auto info = std::make_shared<Queue::ProgressInfo>();
            info->TotalBytes = total;
            info->hash = request->Hash;
            info->path = request->Path;
            if (request->OnBegin) {
                request->OnBegin(*info);
            }
            listener = _fileSync.DownloadedBytesChanged.AddListener(this, [request, info](IFileSyncer*, qint64 b) {
                // An update of size 0 has nothing to download: it reads as complete, never as a division by 0.
                info->Progress =
                    info->TotalBytes > 0
                        ? static_cast<float>(static_cast<double>(b) / static_cast<double>(info->TotalBytes))
                        : 1.0F;
                info->DownloadedBytes = b;
                if (request->OnProgressChanged) {
                    request->OnProgressChanged(*info);
                }
            });
            co_await _fileSync.SynchronizeAsync(request->Path, request->CancellationHandler, request->SyncMode);
            _fileSync.DownloadedBytesChanged.RemoveListener(listener);
            listener = 0;
            // Remove this run's own entry, not a newer request for the same path queued after a cancel.
            _queue.remove_if([&](const auto& entry) { return entry.second == request; });
            _isProcessing = false;
            if (request->OnComplete) {
                request->OnComplete(*info);
            }
        } catch (const OperationCanceledException&) {
            if (request->OnCanceled) {
                request->OnCanceled(*request);
            }
            _isProcessing = false;
        } catch (const TaskStopped&) {
            _isProcessing = false;
            throw;
        } catch (const TaskAbandoned&) {
            throw;
        } catch (...) {
            _isProcessing = false;
            throw;
        }
    }
    _isProcessing = false;
}

bool FileSyncQueue::Contains(int hashCode) const
{
    for (const auto& [key, request] : _queue) {
        if (key == hashCode) {
            return true;
        }
    }
    return false;
}

void FileSyncQueue::ClearCallbacksAndCancel(SyncRequest& request)
{
    request.OnBegin = nullptr;
    request.OnProgressChanged = nullptr;
    request.OnComplete = nullptr;
    if (request.CancellationHandler) {
        request.CancellationHandler->Cancel();
    }
}

void FileSyncQueue::Cancel(int hashCode)
{
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (it->first == hashCode) {
            std::shared_ptr<SyncRequest> request = it->second;
            _queue.erase(it);
            ClearCallbacksAndCancel(*request);
            return;
        }
    }
}

void FileSyncQueue::CancelAll()
{
    auto requests = _queue;
    _queue.clear();
    for (auto& [key, request] : requests) {
        ClearCallbacksAndCancel(*request);
    }
}

}  // namespace folivo::filesync
