#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace folivo::net {
class HttpReply;
}

namespace folivo::filesync {

class Unzipper;

// Streams a request's body into a file. The file is only ever a temporary one: the caller moves it into place
// once it is complete and checked, so a failed or cancelled download never touches the working copy.
class ToFileDownloadHandler {
public:
    explicit ToFileDownloadHandler(QString filePath) : _filePath(std::move(filePath)) {}
    const QString& FilePath() const { return _filePath; }
    bool Canceled() const { return _canceled; }
    void Attach(std::weak_ptr<net::HttpReply> reply) { _reply = std::move(reply); }
    // Aborts the request and deletes the partial file; a second call does nothing.
    void Cancel();

private:
    QString _filePath;
    std::weak_ptr<net::HttpReply> _reply;
    bool _canceled = false;
};

// One per long operation and all its sub-steps. Cancelling stops the running request (its partial file is
// deleted at once), the running extraction, and fails every later check. It stays cancelled.
class CancellationHandler {
public:
    using Ptr = std::shared_ptr<CancellationHandler>;
    static Ptr BuildInstanceIfNull(const Ptr& handler)
    {
        return handler ? handler : std::make_shared<CancellationHandler>();
    }

    void Cancel();
    bool IsCancellationRequested() const { return _cancelled.load(); }
    void ThrowIfCancellationRequested() const;

    // The request that the operation started last, and its file handler when it streams into a file.
    void SetWebRequest(std::weak_ptr<net::HttpReply> reply, const std::shared_ptr<ToFileDownloadHandler>& file = {});
    // Set by the unzipper for as long as it extracts under this handler (from a worker thread).
    void SetUnzipper(Unzipper* unzipper);
    void ClearUnzipper(Unzipper* unzipper);
    // Lets go of the last request; the unzipper is left alone.
    void Dispose()
    {
        _webRequest.reset();
        _file.reset();
    }

private:
    std::atomic<bool> _cancelled{false};
    std::weak_ptr<net::HttpReply> _webRequest;
    std::weak_ptr<ToFileDownloadHandler> _file;
    std::mutex _unzipperLock;
    Unzipper* _unzipper = nullptr;
};

using CancellationHandlerPtr = CancellationHandler::Ptr;

}  // namespace folivo::filesync
