#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace folivo::filesync {

enum class PlatformType { Unset = 0, None = 1, Android = 2, iOS = 3 };
enum class RequestType { Unset = 0, GetMetaData = 1, GetFile = 2, GetSize = 3, GetFileLinks = 4 };
enum class ResponseStatus { Unset = 0, Success = 1, Error = 2 };

QString PlatformText(PlatformType platform);
QString ResponseStatusName(ResponseStatus status);

// The service's answer could not be read: not JSON, too deeply nested, or a value of the wrong kind.
class JsonReadException : public std::runtime_error {
public:
    explicit JsonReadException(const std::string& message) : std::runtime_error(message) {}
};

class FileSyncClientException : public std::runtime_error {
public:
    FileSyncClientException() : std::runtime_error("") {}
    explicit FileSyncClientException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct Filter {
    PlatformType platform = PlatformType::Unset;
    QString customParameter;
    int dataVersion = 0;
    bool getSubSubfoldersToo = false;
};

struct Request {
    RequestType method = RequestType::Unset;
    QString path = QStringLiteral("/");
    std::optional<QList<qint64>> fileIds;
    Filter filter;

    static Request CreateGetMetaDataRequest(const QString& path, PlatformType platform, int version,
                                            const QString& customParameter, bool deep = true);
    static Request CreateGetFileRequest(const QString& path, PlatformType platform, int version,
                                        const QString& customParameter);
    static Request CreateGetSizeRequest(const QString& path, PlatformType platform, int version,
                                        const QString& customParameter);
    static Request CreateGetFileLinksRequest(const QList<qint64>& fileIds, PlatformType platform, int version,
                                             const QString& customParameter);

    // The body that is sent and signed: the indented JSON text in UTF-8.
    QByteArray GetBytes() const;
};

// The service's description of one resource.
struct ResourceMetaData {
    qint64 id = 0;
    bool directory = false;
    QString name;
    QString extension;
    QString path;
    qint64 parentId = 0;
    qint64 size = 0;
    PlatformType platform = PlatformType::Unset;
    int version = 0;
    qint64 lastModified = 0;
    QString hash;
    std::optional<std::vector<ResourceMetaData>> children;
    QString link;  // attached by the syncer from a "getFileLinks" answer; never part of the JSON
};

struct ResourceFileLink {
    qint64 id = 0;
    QString link;
};

// Whether a path has an update and how large it is; the syncer reports sizes with its own record.
struct UpdateInfo {
    bool IsUpdateAvailable = false;
    qint64 UpdateSize = 0;
};

// The three envelopes, read strictly: only "status", "details" and "content".
struct MetaDataResponse {
    ResponseStatus status = ResponseStatus::Unset;
    QString details;
    std::shared_ptr<ResourceMetaData> content;  // null when the answer has no content
};
struct SizeResponse {
    ResponseStatus status = ResponseStatus::Unset;
    QString details;
    qint64 content = 0;
    bool contentIsNull = false;  // not a size: fails once the status has been checked
};
struct FileLinksResponse {
    ResponseStatus status = ResponseStatus::Unset;
    QString details;
    std::vector<ResourceFileLink> content;
};

// Deepest nesting that an answer may have; deeper text is refused before it can exhaust the stack.
constexpr int MAX_JSON_DEPTH = 256;

MetaDataResponse ParseMetaDataResponse(const QByteArray& text);
SizeResponse ParseSizeResponse(const QByteArray& text);
FileLinksResponse ParseFileLinksResponse(const QByteArray& text);
// Fails with the status message when the status is not Success.
void ThrowIfStatusError(ResponseStatus status, const QString& details);

// A small downloaded body may be the service's error envelope instead of the file. Answers the status when the
// text is an envelope (an object of at most the three members, with a "status" that reads as a status).
std::optional<ResponseStatus> ReadEnvelopeStatus(const QByteArray& text, QString* details);
QByteArray TryExtractResponseStringFromString(const QByteArray& text);

}  // namespace folivo::filesync
