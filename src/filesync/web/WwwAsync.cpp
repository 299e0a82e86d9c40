/*
 * Runs a web request as a coroutine that looks at its reply once per frame until it is done.
 * GetResponseAsync does the work: it starts the request, reports progress, watches for silence and
 * cancellation, and cleans up on failure. The other methods wait for it and then turn the body
 * into their result, or let it stream into a file.
 */
#include "filesync/web/WwwAsync.h"

#include "filesync/web/SyncErrors.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace folivo::filesync {

Task<std::shared_ptr<net::HttpReply>> WwwAsync::GetResponseAsync(QUrl uri, std::optional<QByteArray> postData,
                                                                 std::optional<Headers> headers,
                                                                 std::shared_ptr<ToFileDownloadHandler> fileHandler,
                                                                 CancellationHandlerPtr cancellationHandler,
                                                                 double timeOutTime, qint64 bufferSize)
{
    // With a handler in place in every case, the code below needs no null checks.
    cancellationHandler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    net::HttpRequest request;
    request.url = uri;
    request.readBufferSize = bufferSize;
    if (postData) {
        request.method = net::HttpRequest::Method::Post;
        request.body = *postData;
        if (headers) {
            request.headers = *headers;
        }
    } else if (headers) {
        // Thrown before the request starts, so there is nothing to abort or delete.
        throw std::logic_error("Not implemented: headers are supported on POST requests only");
    }
    if (fileHandler) {
        request.saveTo = fileHandler->FilePath();
    }
    const std::shared_ptr<net::HttpReply> reply = net::HttpReply::Start(request);
    if (fileHandler) {
        fileHandler->Attach(reply);
    }
    // Registered before the first wait, so that a Cancel from outside reaches this request and its
    // file.
    cancellationHandler->SetWebRequest(reply, fileHandler);

    // The exception also passes through the catch block below, where the second Cancel on the file
    // handler does nothing.
    auto checkCancel = [&] {
        if (cancellationHandler->IsCancellationRequested()) {
            if (fileHandler) {
                fileHandler->Cancel();
            }
            throw OperationCanceledException();
        }
    };
    try {
        qint64 previous = 0;
        double idle = 0;
        double lastPoll = FrameLoop::Instance().UnscaledTime();
        // The loop ends without a last event, so listeners should take the end of the task, not a
        // progress of 1, as completion.
        while (!reply->IsDone()) {
            checkCancel();
            const double now = FrameLoop::Instance().UnscaledTime();
            const qint64 n = reply->BytesReceived();
            if (n == previous) {
                // Only time without new bytes adds up. With a time-out of 10 and the last bytes
                // seen at second 3, the first poll after second 13 throws; exactly 10 is still
                // allowed.
                idle += now - lastPoll;
                if (idle > timeOutTime) {
                    throw TimeoutException();
                }
            } else {
                DownloadedBytesChanged.Raise(this, n);
                double p = reply->Progress();
                // A progress of zero although bytes have arrived means the reply gives no figure,
                // so it is worked out from Content-Length: 65536 of 262144 bytes gives 0.25.
                // Without a usable length it stays as it was.
                if (std::abs(p) < std::numeric_limits<float>::min()) {
                    bool ok = false;
                    const double length = reply->Header("Content-Length").toDouble(&ok);
                    if (ok && length > 0) {
                        p = std::min(static_cast<double>(n) / length, 1.0);
                    }
                }
                ProgressChanged.Raise(this, WwwProgressInfo{static_cast<float>(p), n});
                previous = n;
                idle = 0;
            }
            lastPoll = now;
            // The listeners called above may have cancelled, which is noticed here before another
            // wait.
            checkCancel();
            co_await net::NextFrameOrDone(reply);
            // Cancel aborts the reply, which can end the loop. Checking first makes that end as a
            // cancellation and not as a web error.
            checkCancel();
        }
        if (!reply->ErrorText().isEmpty()) {
            throw WwwAsyncException(reply->ErrorText());
        }
    } catch (...) {
        if (fileHandler) {
            fileHandler->Cancel();
        }
        reply->Abort();
        throw;
    }
    co_return reply;
}

Task<QByteArray> WwwAsync::GetStringAsync(QUrl uri, std::optional<QByteArray> postData, std::optional<Headers> headers,
                                          CancellationHandlerPtr cancellationHandler, double timeOutTime)
{
    const auto reply = co_await GetResponseAsync(uri, postData, headers, {}, cancellationHandler, timeOutTime);
    // The bytes are returned as received; no text decoding takes place, so the caller has to know
    // the encoding.
    co_return reply->Body();
}

Task<QByteArray> WwwAsync::GetBytesAsync(QUrl uri, std::optional<QByteArray> postData, std::optional<Headers> headers,
                                         CancellationHandlerPtr cancellationHandler, double timeOutTime)
{
    const auto reply = co_await GetResponseAsync(uri, postData, headers, {}, cancellationHandler, timeOutTime);
    co_return reply->Body();
}

Task<QImage> WwwAsync::GetTextureAsync(QUrl uri, std::optional<QByteArray> postData, std::optional<Headers> headers,
                                       CancellationHandlerPtr cancellationHandler, double timeOutTime)
{
    const auto reply = co_await GetResponseAsync(uri, postData, headers, {}, cancellationHandler, timeOutTime);
    // Decoded in one go on the resuming thread, once the whole body is in memory.
    co_return QImage::fromData(reply->Body());
}

Task<std::shared_ptr<AssetBundle>> WwwAsync::GetAssetBundleAsync(QUrl uri, std::optional<QByteArray> postData,
                                                                 std::optional<Headers> headers,
                                                                 CancellationHandlerPtr cancellationHandler,
                                                                 double /*timeOutTime*/)
{
    const auto reply = co_await GetResponseAsync(uri, postData, headers, {}, cancellationHandler, DEFAULT_TIMEOUT);
    co_return AssetBundle::FromData(reply->Body());
}

Task<> WwwAsync::DownloadBytesToPath(QUrl uri, QString savePath, std::optional<QByteArray> postData,
                                     std::optional<Headers> headers, CancellationHandlerPtr cancellationHandler,
                                     double timeOutTime, qint64 bufferSize)
{
    // The folder has to exist beforehand, and checking it here fails before any request goes out.
    if (!QFileInfo(savePath).absoluteDir().exists()) {
        throw IOException(QStringLiteral("Could not find a part of the path '%1'.").arg(savePath));
    }
    // This coroutine keeps the handler alive during the download, as the cancellation handler
    // holds it only weakly.
    auto handler = std::make_shared<ToFileDownloadHandler>(savePath);
    co_await GetResponseAsync(uri, postData, headers, handler, cancellationHandler, timeOutTime, bufferSize);
}

}  // namespace folivo::filesync
