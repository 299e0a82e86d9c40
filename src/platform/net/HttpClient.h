#pragma once

#include "platform/scene/Task.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace folivo::net {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    QUrl url;
    HttpHeaders headers;  // sent in this order
    QByteArray body;      // POST only
    // When set, the body is streamed into this file (created or truncated before anything is sent) instead of
    // being kept in memory.
    QString saveTo;
    // Bytes that the transport buffers before it stops reading the socket: bounds memory for large bodies.
    qint64 readBufferSize = 65536;
    // Ends the request with "The request timed out" after this long without any transfer; 0 waits for ever.
    int idleTimeoutMs = 0;
};

// One running request. Its error texts are the ones the app sorts its messages by: "<code> <reason>" for an HTTP
// error status ("404 Not Found"), "Cannot resolve destination host", "Cannot connect to destination host",
// "The network connection was lost" (also for a body shorter than announced), "Disk full: ..." when the file
// cannot be written for lack of space. Certificates are always checked. Main thread only; dropping the last
// handle aborts it.
class HttpReply : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<HttpReply> Start(const HttpRequest& request);
    ~HttpReply() override;
    HttpReply(const HttpReply&) = delete;
    HttpReply& operator=(const HttpReply&) = delete;

    bool IsDone() const { return _done; }
    qint64 BytesReceived() const { return _received; }
    qint64 ContentLength() const;  // the announced body length, -1 when unknown
    double Progress() const;       // 0..1, 0 while the length is unknown
    int StatusCode() const { return _status; }
    QString ErrorText() const { return _error; }  // empty on success
    QByteArray Body() const { return _body; }
    QByteArray Header(const QByteArray& name) const;
    const HttpRequest& Request() const { return _request; }

    // Ends the request at once with "Request aborted" (or the given text); a file being written is closed.
    void Abort(const QString& why = QStringLiteral("Request aborted"));

signals:
    void finished();
    void bytesReceived(qint64 total);

private:
    explicit HttpReply(HttpRequest request);
    void Begin();
    void ReadAvailable();
    void OnFinished();
    void Finish(const QString& error);
    QString TransportError() const;

    HttpRequest _request;
    QPointer<QNetworkReply> _reply;
    QFile _file;
    QByteArray _body;
    QByteArray _chunk;
    qint64 _received = 0;
    int _status = 0;
    bool _done = false;
    bool _timedOut = false;
    QString _error;
};

// The reply's text for an HTTP status: the standard reason phrase after the code.
QString StatusText(int code, const QByteArray& reasonPhrase = {});

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QString error;  // empty on success
    bool Ok() const { return error.isEmpty(); }
};

// The simple form: sends the request and resumes when its reply has ended. Stopping the task aborts it.
Task<HttpResponse> Fetch(HttpRequest request);

// co_await NextFrameOrDone(reply): resumes at the next frame or as soon as the reply ends, whichever comes first.
// Polling loops use it so that a request ends with its reply, not at the next frame.
class NextFrameOrDone : public ResumableAwaiter<NextFrameOrDone> {
public:
    explicit NextFrameOrDone(std::shared_ptr<HttpReply> reply) : _reply(std::move(reply)) {}
    bool await_ready() const noexcept { return _reply == nullptr || _reply->IsDone(); }
    void Suspend();
    void await_resume() const { CheckResume(); }

private:
    std::shared_ptr<HttpReply> _reply;
};

}  // namespace folivo::net
