/*
 * Turns calls into requests to the service, signed when they carry a body, and turns the answers
 * into results or exceptions. JSON answers go through PostAsync, a parser and ThrowIfStatusError,
 * in that order. File bodies come without a wrapper, so ValidateBytes looks for an error envelope
 * in the small ones. Downloads to disk meet in DownloadInto, which writes a partial file, checks
 * it and renames it over the target. Progress events of the shared WwwAsync are passed on as the
 * client's own.
 */
#include "filesync/client/FileSyncClient.h"

#include "filesync/web/SyncErrors.h"
#include "platform/scene/Await.h"

#include <QFile>
#include <QMessageAuthenticationCode>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace folivo::filesync {

namespace {
// Large answers (a deep "/books" holds every record) are parsed off the main thread so no frame waits on them.
constexpr qsizetype PARSE_ON_WORKER_FROM = 64 * 1024;

// Runs the parser at once for a small answer and through OnWorker from 65536 bytes up. The parser
// must own what it reads, because it may run on another thread.
template <typename F>
Task<std::invoke_result_t<F>> Parse(F parse, qsizetype size)
{
    if (size < PARSE_ON_WORKER_FROM) {
        co_return parse();
    }
    co_return co_await OnWorker(std::move(parse));
}
}  // namespace

FileSyncClient::FileSyncClient(QUrl apiUri, QByteArray apiKey, PlatformType platform, int dataVersion,
                               QString customParameter)
    : FileSyncClient(std::move(apiUri), std::move(apiKey), platform, dataVersion, std::move(customParameter),
                     std::make_shared<WwwAsync>())
{
}

FileSyncClient::FileSyncClient(QUrl apiUri, QByteArray apiKey, PlatformType platform, int dataVersion,
                               QString customParameter, std::shared_ptr<WwwAsync> www)
    : _apiToken(std::move(apiKey)),
      _apiUri(std::move(apiUri)),
      _www(std::move(www)),
      _platform(platform),
      _dataVersion(dataVersion),
      _customParameter(std::move(customParameter))
{
    // The captured this is valid only while the client lives, so the returned id is kept for the
    // destructor.
    _bytesListener = _www->DownloadedBytesChanged.AddListener(
        this, [this](WwwAsync*, qint64 bytes) { DownloadedBytesChanged.Raise(this, bytes); });
    _progressListener = _www->ProgressChanged.AddListener(
        this, [this](WwwAsync*, WwwProgressInfo info) { ProgressChanged.Raise(this, info); });
}

FileSyncClient::~FileSyncClient()
{
    // _www is shared and can outlive this client; a listener left behind would then call into a
    // destroyed object.
    _www->DownloadedBytesChanged.RemoveListener(_bytesListener);
    _www->ProgressChanged.RemoveListener(_progressListener);
}

QByteArray FileSyncClient::Sign(const QByteArray& body, const QByteArray& key)
{
    return QMessageAuthenticationCode::hash(body, key, QCryptographicHash::Sha256).toHex();
}

WwwAsync::Headers FileSyncClient::HeadersFor(const QByteArray& body) const
{
    // The signature covers exactly these bytes, so the body sent has to be the same array, with no
    // reformatting in between.
    return {{"Content-Type", "application/json"}, {AUTH_HASH_NAME, Sign(body, _apiToken)}};
}

Task<QByteArray> FileSyncClient::PostAsync(Request request, CancellationHandlerPtr cancellationHandler,
                                           double timeOutTime)
{
    const QByteArray body = request.GetBytes();
    co_return co_await _www->GetStringAsync(_apiUri, body, HeadersFor(body), cancellationHandler, timeOutTime);
}

Task<std::shared_ptr<ResourceMetaData>> FileSyncClient::GetMetaDataAsync(QString path,
                                                                         CancellationHandlerPtr cancellationHandler,
                                                                         double timeOutTime, bool deep)
{
    const QByteArray text =
        co_await PostAsync(Request::CreateGetMetaDataRequest(path, _platform, _dataVersion, _customParameter, deep),
                           cancellationHandler, timeOutTime);
    // The lambda takes its own QByteArray, which shares the data instead of copying it.
    auto parse = [text] { return ParseMetaDataResponse(text); };
    const MetaDataResponse response = co_await Parse(parse, text.size());
    // Status comes before content, so an error answer with null content reports the service's
    // details and not a parsing failure.
    ThrowIfStatusError(response.status, response.details);
    if (!response.content) {
        throw FileSyncClientException(QStringLiteral("Response content could not be parsed."));
    }
    co_return response.content;
}

Task<qint64> FileSyncClient::GetSize(QString path, CancellationHandlerPtr cancellationHandler, double timeOutTime)
{
    const QByteArray text =
        co_await PostAsync(Request::CreateGetSizeRequest(path, _platform, _dataVersion, _customParameter),
                           cancellationHandler, timeOutTime);
    const SizeResponse response = ParseSizeResponse(text);
    ThrowIfStatusError(response.status, response.details);
    if (response.contentIsNull) {
        throw JsonReadException("Unexpected value for 'content' of ResponseGetSize.");
    }
    co_return response.content;
}

Task<std::vector<ResourceFileLink>> FileSyncClient::GetFileLinksAsync(QList<qint64> fileIds,
                                                                      CancellationHandlerPtr cancellationHandler,
                                                                      double timeOutTime)
{
    const QByteArray text =
        co_await PostAsync(Request::CreateGetFileLinksRequest(fileIds, _platform, _dataVersion, _customParameter),
                           cancellationHandler, timeOutTime);
    auto parse = [text] { return ParseFileLinksResponse(text); };
    FileLinksResponse response = co_await Parse(parse, text.size());
    ThrowIfStatusError(response.status, response.details);
    co_return std::move(response.content);
}

Task<QByteArray> FileSyncClient::GetFileAsync(QString path, CancellationHandlerPtr cancellationHandler,
                                              double timeOutTime)
{
    const QByteArray bytes =
        co_await PostAsync(Request::CreateGetFileRequest(path, _platform, _dataVersion, _customParameter),
                           cancellationHandler, timeOutTime);
    // A failure on the service side arrives as a small JSON body, which must not be returned as
    // file content.
    ValidateBytes(bytes);
    co_return bytes;
}

Task<> FileSyncClient::DownloadFileAsync(QString path, QString savePath, CancellationHandlerPtr cancellationHandler,
                                         double timeOutTime, qint64 bufferSize)
{
    const QByteArray body = Request::CreateGetFileRequest(path, _platform, _dataVersion, _customParameter).GetBytes();
    co_await DownloadInto(_apiUri, body, HeadersFor(body), savePath, cancellationHandler, timeOutTime, bufferSize);
}

Task<> FileSyncClient::DownloadFileWithFileLinkAsync(QString link, QString savePath,
                                                     CancellationHandlerPtr cancellationHandler, double timeOutTime,
                                                     qint64 bufferSize)
{
    // A relative link is resolved against the endpoint: with an endpoint path of /api/sync, the
    // link /f/7 becomes /f/7 on the same host, and f/7 becomes /api/f/7. An absolute link is used
    // as it stands.
    const QUrl uri = _apiUri.resolved(QUrl(link));
    // No body and no headers are given, so the signature is not sent to the link's host.
    co_await DownloadInto(uri, std::nullopt, std::nullopt, savePath, cancellationHandler, timeOutTime, bufferSize);
}

Task<> FileSyncClient::DownloadInto(QUrl uri, std::optional<QByteArray> body, std::optional<WwwAsync::Headers> headers,
                                    QString savePath, CancellationHandlerPtr cancellationHandler, double timeOutTime,
                                    qint64 bufferSize)
{
    // The body lands beside the target and replaces it only once it is whole and is not an error envelope.
    const QString partial = PartialPathFor(savePath);
    co_await _www->DownloadBytesToPath(uri, partial, body, headers, cancellationHandler, timeOutTime, bufferSize);
    // The check has to precede the rename, since after it the old target is gone.
    ValidateFile(partial);
    // Partial and target share a folder, so this is a move within one file system, and on POSIX it
    // replaces an existing target in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(savePath).constData()) != 0) {
        // Saved at once because removing the partial file can overwrite errno.
        const int error = errno;
        QFile::remove(partial);
        throw IOException(QStringLiteral("Cannot move the download into %1: %2")
                              .arg(savePath, QString::fromLocal8Bit(std::strerror(error))));
    }
}

void FileSyncClient::ValidateBytes(const QByteArray& bytes)
{
    // A body of exactly 300 bytes is still checked; one of 301 is taken as content unread.
    if (bytes.size() > ENVELOPE_CHECK_LIMIT) {
        return;
    }
    QString details;
    // No status means ordinary content and passes; a success envelope passes too.
    if (const auto status = ReadEnvelopeStatus(bytes, &details)) {
        ThrowIfStatusError(*status, details);
    }
}

void FileSyncClient::ValidateFile(const QString& filePath)
{
    QFile file(filePath);
    if (file.size() > ENVELOPE_CHECK_LIMIT) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // Closed first, because some platforms do not delete an open file.
    file.close();
    try {
        ValidateBytes(bytes);
    } catch (...) {
        // An error envelope is never left behind as if it were the file.
        QFile::remove(filePath);
        throw;
    }
}

}  // namespace folivo::filesync
