#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace folivo::filesync {

// The standard cancellation error of the sync library: every operation whose handler was cancelled ends with it.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

// No new bytes arrived for longer than the request's time-out.
class TimeoutException : public std::runtime_error {
public:
    TimeoutException() : std::runtime_error("Timeout") {}
};

// A failed web request: the transport's error text, and the HTTP status when the text begins with three digits.
class WwwAsyncException : public std::runtime_error {
public:
    WwwAsyncException() : std::runtime_error(""), _code(0) {}
    explicit WwwAsyncException(const QString& message);
    WwwAsyncException(const QString& message, const std::exception& /*inner*/)
        : std::runtime_error(message.toStdString()), _code(0)
    {
    }
    int ErrorCode() const { return _code; }

private:
    int _code;
};

// A file could not be read or written (the unzipper and the syncer's local steps).
class IOException : public std::runtime_error {
public:
    explicit IOException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

inline QString MessageOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

}  // namespace folivo::filesync

namespace folivo::filesync {
// Marks a file that is still being written; such a file never counts as content and is swept on the next run.
inline constexpr const char* PARTIAL_SUFFIX = ".folivo-part";
}  // namespace folivo::filesync
