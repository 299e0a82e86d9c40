#pragma once

#include "filesync/web/CancellationHandler.h"
#include "platform/assets/AssetBundle.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Event.h"
#include "platform/scene/Task.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace folivo::filesync {

struct WwwProgressInfo {
    float progress = 0;          // 0..1
    qint64 downloadedBytes = 0;  // body bytes received so far
};

// One web request as an awaitable task, polled once per frame: it ends as soon as its reply ends, fails with
// "Timeout" when no new bytes arrive for the time-out (frame time), and reports bytes and progress per frame.
// Each request keeps its own progress and idle time, so requests that overlap do not disturb each other.
class WwwAsync : public QObject {
    Q_OBJECT
public:
    using Headers = net::HttpHeaders;
    static constexpr double DEFAULT_TIMEOUT = 10;
    static constexpr qint64 DEFAULT_BUFFER = 65536;

    Event<WwwAsync*, qint64> DownloadedBytesChanged;
    Event<WwwAsync*, WwwProgressInfo> ProgressChanged;

    // POST when postData is set (with the headers, in order), else GET; headers on a GET are refused.
    Task<std::shared_ptr<net::HttpReply>> GetResponseAsync(QUrl uri, std::optional<QByteArray> postData = {},
                                                           std::optional<Headers> headers = {},
                                                           std::shared_ptr<ToFileDownloadHandler> fileHandler = {},
                                                           CancellationHandlerPtr cancellationHandler = {},
                                                           double timeOutTime = DEFAULT_TIMEOUT,
                                                           qint64 bufferSize = DEFAULT_BUFFER);
    Task<QByteArray> GetStringAsync(QUrl uri, std::optional<QByteArray> postData = {},
                                    std::optional<Headers> headers = {},
                                    CancellationHandlerPtr cancellationHandler = {},
                                    double timeOutTime = DEFAULT_TIMEOUT);
    Task<QByteArray> GetBytesAsync(QUrl uri, std::optional<QByteArray> postData = {},
                                   std::optional<Headers> headers = {}, CancellationHandlerPtr cancellationHandler = {},
                                   double timeOutTime = DEFAULT_TIMEOUT);
    // The body decoded as a picture (a null image when it is none).
    Task<QImage> GetTextureAsync(QUrl uri, std::optional<QByteArray> postData = {}, std::optional<Headers> headers = {},
                                 CancellationHandlerPtr cancellationHandler = {}, double timeOutTime = DEFAULT_TIMEOUT);
    // The body mounted as a resource bundle; its idle time-out is always the default, whatever is passed.
    Task<std::shared_ptr<AssetBundle>> GetAssetBundleAsync(QUrl uri, std::optional<QByteArray> postData = {},
                                                           std::optional<Headers> headers = {},
                                                           CancellationHandlerPtr cancellationHandler = {},
                                                           double timeOutTime = DEFAULT_TIMEOUT);
    // Streams the body into savePath. On any failure the file is gone.
    Task<> DownloadBytesToPath(QUrl uri, QString savePath, std::optional<QByteArray> postData = {},
                               std::optional<Headers> headers = {}, CancellationHandlerPtr cancellationHandler = {},
                               double timeOutTime = DEFAULT_TIMEOUT, qint64 bufferSize = DEFAULT_BUFFER);
};

}  // namespace folivo::filesync
