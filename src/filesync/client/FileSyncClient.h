#pragma once

#include "filesync/client/WireProtocol.h"
#include "filesync/web/SyncErrors.h"
#include "filesync/web/WwwAsync.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace folivo::filesync {

// What the syncer needs of a client of the content-sync service.
class IFileSyncClient {
public:
    virtual ~IFileSyncClient() = default;
    virtual PlatformType Platform() const = 0;
    virtual int DataVersion() const = 0;
    virtual QString CustomParameter() const = 0;

    // Bytes of the current file so far, and the transport's progress of it.
    Event<IFileSyncClient*, qint64> DownloadedBytesChanged;
    Event<IFileSyncClient*, WwwProgressInfo> ProgressChanged;

    virtual Task<QByteArray> GetFileAsync(QString path, CancellationHandlerPtr cancellationHandler = {},
                                          double timeOutTime = 10) = 0;
    // Both downloads leave the complete, checked file at savePath, or fail and leave savePath as it was.
    virtual Task<> DownloadFileAsync(QString path, QString savePath, CancellationHandlerPtr cancellationHandler = {},
                                     double timeOutTime = 10, qint64 bufferSize = 65536) = 0;
    virtual Task<> DownloadFileWithFileLinkAsync(QString link, QString savePath,
                                                 CancellationHandlerPtr cancellationHandler = {},
                                                 double timeOutTime = 10, qint64 bufferSize = 65536) = 0;
    virtual Task<qint64> GetSize(QString path, CancellationHandlerPtr cancellationHandler = {},
                                 double timeOutTime = 10) = 0;
    virtual Task<std::shared_ptr<ResourceMetaData>> GetMetaDataAsync(QString path,
                                                                     CancellationHandlerPtr cancellationHandler = {},
                                                                     double timeOutTime = 10, bool deep = true) = 0;
    virtual Task<std::vector<ResourceFileLink>> GetFileLinksAsync(QList<qint64> fileIds,
                                                                  CancellationHandlerPtr cancellationHandler = {},
                                                                  double timeOutTime = 10) = 0;
};

// Speaks to the content-sync service: signed JSON requests to one endpoint, envelopes checked, file bodies
// streamed to disk and checked for an error envelope before they count as the file.
class FileSyncClient : public QObject, public IFileSyncClient {
    Q_OBJECT
public:
    static constexpr const char* AUTH_HASH_NAME = "X-Auth-Hash";
    // Bodies up to this size are read back to see whether they are the service's error envelope.
    static constexpr qint64 ENVELOPE_CHECK_LIMIT = 300;

    FileSyncClient(QUrl apiUri, QByteArray apiKey, PlatformType platform, int dataVersion = 0,
                   QString customParameter = {});
    FileSyncClient(QUrl apiUri, QByteArray apiKey, PlatformType platform, int dataVersion, QString customParameter,
                   std::shared_ptr<WwwAsync> www);
    ~FileSyncClient() override;

    PlatformType Platform() const override { return _platform; }
    int DataVersion() const override { return _dataVersion; }
    QString CustomParameter() const override { return _customParameter; }
    QUrl ApiUri() const { return _apiUri; }

    Task<QByteArray> GetFileAsync(QString path, CancellationHandlerPtr cancellationHandler = {},
                                  double timeOutTime = 10) override;
    Task<> DownloadFileAsync(QString path, QString savePath, CancellationHandlerPtr cancellationHandler = {},
                             double timeOutTime = 10, qint64 bufferSize = 65536) override;
    Task<> DownloadFileWithFileLinkAsync(QString link, QString savePath,
                                         CancellationHandlerPtr cancellationHandler = {}, double timeOutTime = 10,
                                         qint64 bufferSize = 65536) override;
    Task<qint64> GetSize(QString path, CancellationHandlerPtr cancellationHandler = {},
                         double timeOutTime = 10) override;
    Task<std::shared_ptr<ResourceMetaData>> GetMetaDataAsync(QString path,
                                                             CancellationHandlerPtr cancellationHandler = {},
                                                             double timeOutTime = 10, bool deep = true) override;
    Task<std::vector<ResourceFileLink>> GetFileLinksAsync(QList<qint64> fileIds,
                                                          CancellationHandlerPtr cancellationHandler = {},
                                                          double timeOutTime = 10) override;

    // The signature of a body: lower-case hex HMAC-SHA256 keyed with the API key.
    static QByteArray Sign(const QByteArray& body, const QByteArray& key);
    // Fails when a small body is a non-success envelope; the file is then removed.
    static void ValidateFile(const QString& filePath);
    static void ValidateBytes(const QByteArray& bytes);
    // Where a download is written before it replaces its target.
    static QString PartialPathFor(const QString& savePath) { return savePath + QString::fromLatin1(PARTIAL_SUFFIX); }

private:
    Task<QByteArray> PostAsync(Request request, CancellationHandlerPtr cancellationHandler, double timeOutTime);
    Task<> DownloadInto(QUrl uri, std::optional<QByteArray> body, std::optional<WwwAsync::Headers> headers,
                        QString savePath, CancellationHandlerPtr cancellationHandler, double timeOutTime,
                        qint64 bufferSize);
    WwwAsync::Headers HeadersFor(const QByteArray& body) const;

    QByteArray _apiToken;
    QUrl _apiUri;
    std::shared_ptr<WwwAsync> _www;
    PlatformType _platform;
    int _dataVersion;
    QString _customParameter;
    int _bytesListener = 0;
    int _progressListener = 0;
};

}  // namespace folivo::filesync
