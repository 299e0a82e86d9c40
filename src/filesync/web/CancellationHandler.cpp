/*
 * Passes one cancel call on to whatever is running: the extraction, the file download and the web
 * request. Requests and file handlers are held weakly, so those that have already gone are
 * skipped.
 */
#include "filesync/web/CancellationHandler.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/zip/Unzipper.h"
#include "platform/net/HttpClient.h"

#include <QFile>

namespace folivo::filesync {

void ToFileDownloadHandler::Cancel()
{
    if (_canceled) {
        return;
    }
    _canceled = true;
    if (auto reply = _reply.lock()) {
        reply->Abort();
    }
    // Deleted after the abort, so that the request is stopped before its file goes.
    QFile::remove(_filePath);
}

void CancellationHandler::Cancel()
{
    {
        // Held during the call, so ClearUnzipper on a worker thread has to wait until Cancel on
        // the unzipper has returned.
        std::lock_guard lock(_unzipperLock);
        if (_unzipper != nullptr) {
            _unzipper->Cancel();
        }
    }
    if (auto file = _file.lock()) {
        file->Cancel();
    }
    _cancelled = true;
    if (auto reply = _webRequest.lock()) {
        reply->Abort(QStringLiteral("Request aborted"));
    }
}

void CancellationHandler::ThrowIfCancellationRequested() const
{
    if (_cancelled.load()) {
        throw OperationCanceledException();
    }
}

void CancellationHandler::SetWebRequest(std::weak_ptr<net::HttpReply> reply,
                                        const std::shared_ptr<ToFileDownloadHandler>& file)
{
    _webRequest = std::move(reply);
    _file = file;
}

void CancellationHandler::SetUnzipper(Unzipper* unzipper)
{
    std::lock_guard lock(_unzipperLock);
    _unzipper = unzipper;
}

void CancellationHandler::ClearUnzipper(Unzipper* unzipper)
{
    std::lock_guard lock(_unzipperLock);
    // An unzipper can clear only its own registration, not that of one set after it.
    if (_unzipper == unzipper) {
        _unzipper = nullptr;
    }
}

}  // namespace folivo::filesync
