/*
 * Runs HTTP requests over one shared network manager and reduces each outcome to an error text,
 * empty on success. Start checks the address, opens the target file if one is named, and sends;
 * the data then comes in through ReadAvailable, into the file or into memory. Success, failure and
 * Abort all end in Finish, which acts once, sets _done and emits finished(); destroying the
 * HttpReply ends the transfer without that signal. Fetch wraps the same object for coroutines and
 * waits on it through NextFrameOrDone.
 */
#include "platform/net/HttpClient.h"

#include "platform/scene/FrameLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace folivo::net {

namespace {

// Created on first use and parented to the application object, so the application must exist
// before the first request.
QNetworkAccessManager& Manager()
{
    // One per process, on the main thread; it keeps connections alive between requests to the same host.
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager(QCoreApplication::instance());
        // Each QNetworkReply belongs to its HttpReply, which still reads headers from it after the
        // end and deletes it in its destructor.
        m->setAutoDeleteReplies(false);
        // Follows redirects, but not from https down to http.
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return *manager;
}

// Takes the errno value as an argument because the caller has to save it before any other call can
// overwrite it.
QString WriteErrorText(const QFile& file, int error)
{
    const QString name = file.fileName();
    // A used-up quota counts as a full disk, so both give the "Disk full" text.
    if (error == ENOSPC || error == EDQUOT) {
        return QStringLiteral("Disk full: cannot write %1").arg(name);
    }
    return QStringLiteral("Cannot write %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

// The server's own phrase wins; the table serves replies without one, as under HTTP/2, which has
// no reason phrase. So 404 with an empty phrase gives "404 Not Found", and 418 with an empty
// phrase gives "418 HTTP Error".
QString StatusText(int code, const QByteArray& reasonPhrase)
{
    QString reason = QString::fromLatin1(reasonPhrase).trimmed();
    if (reason.isEmpty()) {
        switch (code) {
            case 400:
                reason = QStringLiteral("Bad Request");
                break;
            case 401:
                reason = QStringLiteral("Unauthorized");
                break;
            case 403:
                reason = QStringLiteral("Forbidden");
                break;
            case 404:
                reason = QStringLiteral("Not Found");
                break;
            case 405:
                reason = QStringLiteral("Method Not Allowed");
                break;
            case 408:
                reason = QStringLiteral("Request Timeout");
                break;
            case 410:
                reason = QStringLiteral("Gone");
                break;
            case 429:
                reason = QStringLiteral("Too Many Requests");
                break;
            case 500:
                reason = QStringLiteral("Internal Server Error");
                break;
            case 502:
                reason = QStringLiteral("Bad Gateway");
                break;
            case 503:
                reason = QStringLiteral("Service Unavailable");
                break;
            case 504:
                reason = QStringLiteral("Gateway Timeout");
                break;
            default:
                reason = QStringLiteral("HTTP Error");
                break;
        }
    }
    return QStringLiteral("%1 %2").arg(code).arg(reason);
}

// Failures found before sending are queued rather than reported here, so the caller can connect to
// finished() after Start returns and still receive it.
std::shared_ptr<HttpReply> HttpReply::Start(const HttpRequest& request)
{
    std::shared_ptr<HttpReply> reply(new HttpReply(request));
    reply->Begin();
    return reply;
}

HttpReply::HttpReply(HttpRequest request) : _request(std::move(request))
{
}

HttpReply::~HttpReply()
{
    // Disconnecting comes first because abort() emits finished() synchronously, which would call
    // back into an object being destroyed. The pointer is null when nothing was sent.
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

void HttpReply::Begin()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    // Only the web: an address from outside (a link, a setting) must not make this read a local file, and one
    // without a host (an unset base address) has nowhere to go.
    const QString scheme = _request.url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || _request.url.host().isEmpty()) {
        // The queued call has this object as its context, so it is dropped if the last handle goes
        // away before the loop turns.
        QMetaObject::invokeMethod(
            this, [this] { Finish(QStringLiteral("Cannot resolve destination host")); }, Qt::QueuedConnection);
        return;
    }
    // A readBufferSize of 0 means "no limit" to QNetworkReply, but a chunk of 0 bytes could read
    // nothing, hence the floor: 65536 gives a chunk of 65536 bytes, 0 gives 4096.
    _chunk.resize(static_cast<qsizetype>(std::max<qint64>(_request.readBufferSize, 4096)));
    if (!_request.saveTo.isEmpty()) {
        _file.setFileName(_request.saveTo);
        // Unbuffered, so that a full disk shows up at the write itself, while errno still tells
        // the cause.
        if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            const int error = errno;
            // Nothing was sent: end on the next turn of the loop, as a failed request would.
            const QString text = error == ENOSPC
                                     ? WriteErrorText(_file, error)
                                     : QStringLiteral("Cannot create %1: %2").arg(_request.saveTo, _file.errorString());
            QMetaObject::invokeMethod(this, [this, text] { Finish(text); }, Qt::QueuedConnection);
            return;
        }
    }
    QNetworkRequest request(_request.url);
    // Transparent decompression would make the byte counts disagree with the announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    // Set after the default above, so a caller's own Accept-Encoding replaces it. A name given
    // twice keeps its last value.
    for (const auto& [name, value] : _request.headers) {
        request.setRawHeader(name, value);
    }
    // Qt starts this timeout again whenever bytes move, so it limits silence and not the total
    // duration. It ends the reply with a cancel error, which TransportError turns into the timeout
    // text.
    if (_request.idleTimeoutMs > 0) {
        request.setTransferTimeout(_request.idleTimeoutMs);
    }
    QNetworkReply* reply =
        _request.method == HttpRequest::Method::Post ? Manager().post(request, _request.body) : Manager().get(request);
    _reply = reply;
    reply->setReadBufferSize(_request.readBufferSize);
    connect(reply, &QNetworkReply::readyRead, this, &HttpReply::ReadAvailable);
    connect(reply, &QNetworkReply::finished, this, &HttpReply::OnFinished);
}

// Gives -1 both when the server announced no length and when no request was sent.
qint64 HttpReply::ContentLength() const
{
    if (!_reply) {
        return -1;
    }
    const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

// 50 of 200 bytes give 0.25. An announced length of 0 also gives 0, even once the request is done,
// so use IsDone and not a value of 1 to detect the end.
double HttpReply::Progress() const
{
    const qint64 length = ContentLength();
    if (length <= 0) {
        return 0;
    }
    return std::min(1.0, static_cast<double>(_received) / static_cast<double>(length));
}

QByteArray HttpReply::Header(const QByteArray& name) const
{
    return _reply ? _reply->rawHeader(name) : QByteArray();
}

// Drains what the transport holds, on each readyRead and a last time from OnFinished. A failed
// write calls Finish from in here, so a caller that goes on afterwards must check _done again.
void HttpReply::ReadAvailable()
{
    if (_done || !_reply) {
        return;
    }
    // The status has to be known before the first byte is stored, since it decides between file
    // and memory.
    if (_status == 0) {
        _status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    // The body of an error status is not content: keep it in memory, never in the target file.
    const bool toFile = _file.isOpen() && _status < 400;
    if (!toFile && _body.isEmpty()) {
        // One allocation for a large answer, rather than copies of it each time it outgrows its buffer.
        const qint64 length = ContentLength();
        // The length is only the server's claim, so 1 GiB or more is not reserved up front; such a
        // body grows as its data arrives.
        if (length > 0 && length < (qint64{1} << 30)) {
            _body.reserve(static_cast<qsizetype>(length));
        }
    }
    for (;;) {
        const qint64 n = _reply->read(_chunk.data(), _chunk.size());
        // 0 means nothing more for now and -1 an error or the end; neither is judged here, as the
        // finished signal brings the verdict.
        if (n <= 0) {
            break;
        }
        if (toFile) {
            // Cleared first so that a stale value cannot pass for the cause; if the write fails
            // and leaves it at 0, EIO stands in. A short write counts as a failure too.
            errno = 0;
            if (_file.write(_chunk.constData(), n) != n) {
                Finish(WriteErrorText(_file, errno != 0 ? errno : EIO));
                return;
            }
        } else {
            _body.append(_chunk.constData(), n);
        }
        _received += n;
    }
    // Also emitted when this call read nothing, so listeners can see the same total twice.
    emit bytesReceived(_received);
}

void HttpReply::OnFinished()
{
    if (_done) {
        return;
    }
    // The last bytes can still sit in the transport's buffer when finished arrives. They must be
    // counted before the length check below, or a complete body would look cut off.
    ReadAvailable();
    if (_done) {
        return;
    }
    _status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString error = TransportError();
    if (error.isEmpty()) {
        const qint64 length = ContentLength();
        // With 1000 bytes announced and 600 received, the request fails even though the transport
        // reported no error. Without an announced length (-1) this check cannot apply.
        if (length >= 0 && _received < length) {
            error = QStringLiteral("The network connection was lost");
        }
    }
    if (error.isEmpty() && _file.isOpen()) {
        errno = 0;
        if (!_file.flush()) {
            error = WriteErrorText(_file, errno != 0 ? errno : EIO);
        }
    }
    Finish(error);
}

// An HTTP error status goes before the transport code, because Qt also reports a 404 as a network
// error of its own. _status must therefore be up to date before the call, which OnFinished sees
// to.
QString HttpReply::TransportError() const
{
    const QNetworkReply::NetworkError code = _reply->error();
    if (_status >= 400) {
        return StatusText(_status, _reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    }
    switch (code) {
        case QNetworkReply::NoError:
            return {};
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("Cannot resolve destination host");
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return QStringLiteral("Cannot connect to destination host");
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            // A transfer timeout arrives as a cancel. Abort() does not lead here, since Finish
            // disconnects the signals before it aborts the transport.
            if (_timedOut || _request.idleTimeoutMs > 0) {
                return QStringLiteral("The request timed out");
            }
            return QStringLiteral("Request aborted");
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionClosedError:
            // Any byte or status proves that the connection once stood, so it was lost; without
            // either it counts as never made.
            return _received > 0 || _status > 0 ? QStringLiteral("The network connection was lost")
                                                : QStringLiteral("Cannot connect to destination host");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("Secure connection failed: %1").arg(_reply->errorString());
        default:
            return _reply->errorString();
    }
}

void HttpReply::Abort(const QString& why)
{
    if (_done) {
        return;
    }
    Finish(why);
}

void HttpReply::Finish(const QString& error)
{
    if (_done) {
        return;
    }
    // Set before anything else, so that a nested or later call returns at the guard and the first
    // error text stays.
    _done = true;
    _error = error;
    if (_reply) {
        // Disconnect before abort(), which would otherwise emit finished() straight into
        // OnFinished.
        _reply->disconnect(this);
        if (!_reply->isFinished()) {
            _reply->abort();
        }
        if (_status == 0) {
            _status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        }
    }
    // Closed before finished() is emitted, so a listener can open or move the file. After a
    // failure the part already written stays on disk.
    if (_file.isOpen()) {
        _file.close();
    }
    emit finished();
}

Task<HttpResponse> Fetch(HttpRequest request)
{
    // Dropping the reply (when the task is stopped) aborts the request.
    const std::shared_ptr<HttpReply> reply = HttpReply::Start(request);
    // The wait also ends at every frame, so the loop has to ask again whether the reply is done.
    while (!reply->IsDone()) {
        co_await NextFrameOrDone(reply);
    }
    HttpResponse response;
    response.status = reply->StatusCode();
    response.body = reply->Body();
    response.error = reply->ErrorText();
    co_return response;
}

// The next frame and the end of the reply race to resume the task. Both callbacks share one Once,
// and the first to run cancels the other.
void NextFrameOrDone::Suspend()
{
    struct Once {
        bool resumed = false;
        int call = 0;
        QMetaObject::Connection done;
    };
    auto once = std::make_shared<Once>();
    auto handle = _handle;
    auto resume = [once, handle] {
        // Still needed despite the disconnect below: a queued call that was already posted can
        // arrive afterwards.
        if (once->resumed) {
            return;
        }
        once->resumed = true;
        FrameLoop::Instance().CancelCall(once->call);
        QObject::disconnect(once->done);
        // Comes last, since the resumed coroutine may destroy this awaiter; the lambda therefore
        // works on copies and never on members.
        handle.resume();
    };
    once->call = FrameLoop::Instance().CallLater(nullptr, 0, resume, TimeKind::Unscaled);
    // Queued: the reply's own finished() must return before the awaiting code may drop it.
    once->done = QObject::connect(_reply.get(), &HttpReply::finished, QCoreApplication::instance(), resume,
                                  Qt::QueuedConnection);
}

}  // namespace folivo::net
