#pragma once

#include "filesync/client/FileSyncClient.h"
#include "filesync/storage/SQLiteFileStorageDb.h"
#include "filesync/zip/Unzipper.h"
#include "frame/settings/IOConfig.h"
#include "platform/scene/Event.h"
#include "platform/scene/Task.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>
#include <vector>

namespace folivo::filesync {

class FileSyncException : public std::runtime_error {
public:
    FileSyncException() : std::runtime_error("") {}
    explicit FileSyncException(const QString& message) : std::runtime_error(message.toStdString()) {}
    FileSyncException(const QString& message, const std::exception& /*inner*/)
        : std::runtime_error(message.toStdString())
    {
    }
};

namespace Meta {
// The file being downloaded: bytes so far and the transport's progress of it.
struct ProgressInfo {
    qint64 DownloadSize = 0;
    float Progress = 0;
};
// What an update of a path would download.
struct UpdateInfo {
    qint64 DownloadSize = 0;
    int FilesToLoad = 0;
};
}  // namespace Meta

class IFileSyncer {
public:
    enum class SyncMode { LegacyRecursive = 0, SingleResponse = 1, SpeedOptimized = 2 };
    virtual ~IFileSyncer() = default;

    virtual Task<bool> IsUpdateAvailableAsync(QString path = QStringLiteral("/"),
                                              CancellationHandlerPtr cancellationHandler = {}) = 0;
    virtual Task<qint64> GetFullSizeAsync(QString path = QStringLiteral("/"),
                                          CancellationHandlerPtr cancellationHandler = {}) = 0;
    virtual Task<qint64> GetUpdateSizeAsync(QString path = QStringLiteral("/"),
                                            CancellationHandlerPtr cancellationHandler = {}, bool deep = true) = 0;
    virtual Task<> SynchronizeAsync(QString path = QStringLiteral("/"), CancellationHandlerPtr cancellationHandler = {},
                                    SyncMode syncMode = SyncMode::SpeedOptimized) = 0;
    virtual bool IsLocalPathExisting(QString path = QStringLiteral("/")) = 0;
    virtual Task<> RemoveLocal(QString path = QStringLiteral("/")) = 0;
    virtual Task<> CheckIntegrity() = 0;
    virtual Task<> Purge() = 0;
    virtual QString StorageRoot() const = 0;
    virtual QString FilesRoot() const = 0;
    // Bytes of the running synchronisation: finished files plus the running file's bytes.
    Event<IFileSyncer*, qint64> DownloadedBytesChanged;
    virtual qint64 DownloadedBytes() const = 0;
    virtual int GetDataVersion() = 0;
};

// The one mirror of the content-sync tree under a storage root: "files" (the tree), "unzippedFiles" (the
// mirrored zips' contents) and the resource table. What must be fetched is decided by the service's hashes
// against the rows, never by what lies on disk. A file is replaced only by a complete, checked download; a
// zip's old contents go only once its new archive has arrived and opens.
class FileSyncer : public QObject, public IFileSyncer {
    Q_OBJECT
public:
    // One definition with the app's path scheme.
    static inline const QString& FILES_SUBDIR = IOConfig::FILES_SUBDIR;
    static inline const QString& UNZIP_SUBDIR = IOConfig::UNZIP_SUBDIR;
    static constexpr int RECURSION_LIMIT = 6;

    FileSyncer(const QString& storageRoot, const QUrl& serverUri, const QByteArray& apiKey,
               PlatformType platform = PlatformType::Unset, int dataVersion = 0, const QString& customParameter = {});
    FileSyncer(const QString& storageRoot, std::unique_ptr<IFileStorageDb> storageDb,
               std::unique_ptr<IFileSyncClient> client);
    ~FileSyncer() override;

    static std::unique_ptr<IFileStorageDb> CreateDefaultDb(const QString& storageRoot);
    static std::unique_ptr<IFileSyncClient> CreateDefaultClient(const QUrl& serverUri, const QByteArray& apiKey,
                                                                PlatformType platform, int dataVersion,
                                                                const QString& customParameter);

    Task<bool> IsUpdateAvailableAsync(QString path = QStringLiteral("/"),
                                      CancellationHandlerPtr cancellationHandler = {}) override;
    Task<qint64> GetFullSizeAsync(QString path = QStringLiteral("/"),
                                  CancellationHandlerPtr cancellationHandler = {}) override;
    Task<qint64> GetUpdateSizeAsync(QString path = QStringLiteral("/"), CancellationHandlerPtr cancellationHandler = {},
                                    bool deep = true) override;
    Task<Meta::UpdateInfo> GetUpdateInfoAsync(QString path = QStringLiteral("/"),
                                              CancellationHandlerPtr cancellationHandler = {});
    Task<> SynchronizeAsync(QString path = QStringLiteral("/"), CancellationHandlerPtr cancellationHandler = {},
                            SyncMode syncMode = SyncMode::SpeedOptimized) override;
    bool IsLocalPathExisting(QString path = QStringLiteral("/")) override;
    Task<> RemoveLocal(QString path = QStringLiteral("/")) override;
    Task<> CheckIntegrity() override;
    void CheckIntegritySynchron();
    Task<> Purge() override;
    int GetDataVersion() override;
    void Dispose();

    QString StorageRoot() const override { return Slashed(_storageRoot); }
    QString FilesRoot() const override { return Slashed(_filesRoot); }
    QString UnzippedRoot() const { return Slashed(_unzippedRoot); }
    IFileStorageDb& StorageDb() const { return *_storageDb; }
    IFileSyncClient& Client() const { return *_client; }
    qint64 DownloadedBytes() const override { return _downloadedBytes; }

    double TimeOutTime = 10;
    qint64 DownloadBufferSize = 65536;
    bool DecompressZipFilesAutomatically = true;

    Event<FileSyncer*> DownloadFileStarted;
    Event<FileSyncer*> DownloadFileCompleted;
    Event<FileSyncer*, Meta::ProgressInfo> CurrentFileProgressChanged;
    Event<FileSyncer*> UnzipFileStarted;
    Event<FileSyncer*, UnzipInfo> UnzipFileProgressChanged;  // raised on the extracting worker thread
    Event<FileSyncer*> UnzipFileCompleted;

    // The local path of a service path; fails for a path that would leave the files root.
    QString GetLocalPath(const QString& servicePath) const;
    QString GetUnzippedPath(const QString& localPath) const;
    static bool IsZipFile(const QString& path);

private:
    using Children = std::shared_ptr<std::vector<ResourceMetaData>>;

    void InitializeDirectories(const QString& storageRoot);
    void SetDownloadedBytes(qint64 bytes);
    bool IsRemoteNewer(const ResourceMetaData& remote);
    static void CheckRecursionDepth(int depth);
    static QString Slashed(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }
    // True once the current stretch of main-thread work should let a frame through.
    bool NeedsBreath();

    Task<> SynchronizeParents(QString path, CancellationHandlerPtr cancellationHandler);
    Task<> AddFileLinksToUpdatedRemoteFiles(ResourceMetaData& resource, CancellationHandlerPtr cancellationHandler);
    Task<> CollectUpdatedFiles(ResourceMetaData& remote, std::vector<ResourceMetaData*>& out,
                               std::vector<Children>& keep, CancellationHandlerPtr cancellationHandler);
    Task<Children> GetRemoteChildren(ResourceMetaData& remote, CancellationHandlerPtr cancellationHandler);
    Task<> SynchronizeRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                     CancellationHandlerPtr cancellationHandler);
    void RemoveOrphans(const std::vector<ResourceMetaData>& remoteChildren, const std::optional<Resource>& local);
    Task<> DownloadFileAsync(ResourceMetaData& remote, CancellationHandlerPtr cancellationHandler);
    Task<> ReplaceZipAsync(QString staged, QString target, CancellationHandlerPtr cancellationHandler);
    void ReplaceUnextractedZip(const QString& staged, const QString& target,
                               const CancellationHandlerPtr& cancellationHandler);
    Task<qint64> GetUpdateSizeRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                             CancellationHandlerPtr cancellationHandler);
    Task<Meta::UpdateInfo> GetUpdateInfoRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                                       CancellationHandlerPtr cancellationHandler);
    void DeleteLocal(const Resource& row);

public:
    // Zip content removal, shared by the walk and local removal.
    void RemoveZipFileContent(QString filePath);
    void RemoveZipFilesContentForDirectory(const QString& directoryPath);
    static bool CheckIfFileTextIsStillZipFile(const QStringList& lines);
    static bool CheckIfUnzipDirectoryIsEmptyRecursively(const QString& directoryPath);
    // Removes what an interrupted run left half written in one folder.
    static void SweepPartialFiles(const QString& directoryPath, bool recursive = false);

private:
    QString _storageRoot;
    QString _filesRoot;
    QString _unzippedRoot;
    std::unique_ptr<IFileStorageDb> _storageDb;
    std::unique_ptr<IFileSyncClient> _client;
    qint64 _downloadedBytes = 0;
    QElapsedTimer _stretch;
};

}  // namespace folivo::filesync
