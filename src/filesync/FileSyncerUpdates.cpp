/*
 * Works out whether the service holds something newer and how much there is to load, without
 * loading it. The public calls fetch metadata, then the recursive ones walk it, asking
 * IsRemoteNewer at each node and descending only into newer folders. GetUpdateSizeAsync adds up
 * bytes; GetUpdateInfoAsync also counts files. Both walks hand control back to the loop now and
 * then, so a large tree does not hold it up.
 */
#include "filesync/FileSyncer.h"

#include "filesync/web/Yield.h"
#include "platform/scene/FrameLoop.h"

namespace folivo::filesync {

Task<bool> FileSyncer::IsUpdateAvailableAsync(QString path, CancellationHandlerPtr cancellationHandler)
{
    auto handler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    const auto remote = co_await _client->GetMetaDataAsync(path, handler, TimeOutTime, true);
    co_return IsRemoteNewer(*remote);
}

Task<qint64> FileSyncer::GetFullSizeAsync(QString path, CancellationHandlerPtr cancellationHandler)
{
    auto handler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    co_return co_await _client->GetSize(path, handler, TimeOutTime);
}

Task<qint64> FileSyncer::GetUpdateSizeAsync(QString path, CancellationHandlerPtr cancellationHandler, bool deep)
{
    // The walk calls the handler directly, so a missing one is replaced first.
    auto handler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    const auto remote = co_await _client->GetMetaDataAsync(path, handler, TimeOutTime, deep);
    // Restarted after the answer has arrived, so waiting for the network is not counted in the
    // stretch.
    _stretch.restart();
    co_return co_await GetUpdateSizeRecursiveAsync(*remote, 0, handler);
}

Task<qint64> FileSyncer::GetUpdateSizeRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                                     CancellationHandlerPtr cancellationHandler)
{
    CheckRecursionDepth(currentDepth);
    // An unchanged folder ends the walk here: its children are neither fetched nor compared.
    if (!IsRemoteNewer(remote)) {
        co_return qint64{0};
    }
    if (!remote.directory) {
        co_return remote.size;
    }
    const Children children = co_await GetRemoteChildren(remote, cancellationHandler);
    qint64 sum = 0;
    for (ResourceMetaData& child : *children) {
        if (NeedsBreath()) {
            co_await YieldToLoop();
        }
        // Files are settled in place, which spares a coroutine for each; one past RECURSION_LIMIT
        // still takes the recursive call, so CheckRecursionDepth gets to see its depth.
        if (!child.directory && currentDepth + 1 <= RECURSION_LIMIT) {
            sum += IsRemoteNewer(child) ? child.size : 0;
        } else {
            sum += co_await GetUpdateSizeRecursiveAsync(child, currentDepth + 1, cancellationHandler);
        }
        cancellationHandler->ThrowIfCancellationRequested();
    }
    // A newer file of 100, an unchanged one of 50 and a newer folder adding 30 give 130.
    co_return sum;
}

Task<Meta::UpdateInfo> FileSyncer::GetUpdateInfoAsync(QString path, CancellationHandlerPtr cancellationHandler)
{
    auto handler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    const auto remote = co_await _client->GetMetaDataAsync(path, handler, TimeOutTime, true);
    _stretch.restart();
    co_return co_await GetUpdateInfoRecursiveAsync(*remote, 0, handler);
}

Task<Meta::UpdateInfo> FileSyncer::GetUpdateInfoRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                                               CancellationHandlerPtr cancellationHandler)
{
    CheckRecursionDepth(currentDepth);
    if (!IsRemoteNewer(remote)) {
        co_return Meta::UpdateInfo{};
    }
    if (!remote.directory) {
        // A newer file counts as one even when its size is 0, so FilesToLoad can be positive while
        // DownloadSize is 0.
        co_return Meta::UpdateInfo{remote.size, 1};
    }
    const Children children = co_await GetRemoteChildren(remote, cancellationHandler);
    Meta::UpdateInfo sum;
    for (ResourceMetaData& child : *children) {
        if (NeedsBreath()) {
            co_await YieldToLoop();
        }
        if (!child.directory && currentDepth + 1 <= RECURSION_LIMIT) {
            if (IsRemoteNewer(child)) {
                sum.DownloadSize += child.size;
                sum.FilesToLoad += 1;
            }
            continue;
        }
        const Meta::UpdateInfo part =
            co_await GetUpdateInfoRecursiveAsync(child, currentDepth + 1, cancellationHandler);
        sum.DownloadSize += part.DownloadSize;
        sum.FilesToLoad += part.FilesToLoad;
    }
    co_return sum;
}

}  // namespace folivo::filesync
