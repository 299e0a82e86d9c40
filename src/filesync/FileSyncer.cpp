/*
 * Brings the local tree in line with the service by comparing hashes, folder by folder.
 * SynchronizeAsync first refreshes the rows of the folders on the path, may then collect download
 * links for changed files, and at last walks the tree: orphans go, changed files are downloaded,
 * and zips are unpacked or moved into place. A row gets its hash only after the thing it describes
 * is complete, so the next run picks up what a failed or cancelled one left. The walk yields to
 * the loop between records by one shared stopwatch, while unpacking runs on a worker.
 */
#include "filesync/FileSyncer.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/web/Yield.h"
#include "platform/core/Log.h"
#include "platform/scene/Await.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace folivo::filesync {

namespace {
// Main-thread work between two frames stays below this, so that a long walk never holds a frame up.
constexpr qint64 STRETCH_MS = 12;

// Drops the listeners a download step added, however the step ends. A step abandoned because its syncer died
// unwinds after the client went with it: then there is nothing left to drop.
struct Listening {
    QPointer<const QObject> owner;
    IFileSyncClient& client;
    int bytes;
    int progress;
    ~Listening()
    {
        if (owner.isNull()) {
            return;
        }
        client.DownloadedBytesChanged.RemoveListener(bytes);
        client.ProgressChanged.RemoveListener(progress);
    }
};
// Writes beside the target and moves the file into place, so it is never seen half written.
void WriteWhole(const QString& target, const QByteArray& bytes)
{
    const QString partial = target + QString::fromLatin1(PARTIAL_SUFFIX);
    QFile file(partial);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && file.write(bytes) == bytes.size();
    // Writes are buffered, so a full disk may show only at the flush, and its result counts as
    // much as the write's. errno is read before close can change it.
    ok = file.flush() && ok;
    const int error = errno;
    file.close();
    if (!ok || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw IOException(error == ENOSPC ? QStringLiteral("Disk full: cannot write %1").arg(target)
                                          : QStringLiteral("Cannot write %1").arg(target));
    }
}
}  // namespace

// The arguments of the delegated constructor are evaluated first, so CreateDefaultDb looks at the
// folder before InitializeDirectories creates it.
FileSyncer::FileSyncer(const QString& storageRoot, const QUrl& serverUri, const QByteArray& apiKey,
                       PlatformType platform, int dataVersion, const QString& customParameter)
    : FileSyncer(storageRoot, CreateDefaultDb(storageRoot),
                 CreateDefaultClient(serverUri, apiKey, platform, dataVersion, customParameter))
{
}

FileSyncer::FileSyncer(const QString& storageRoot, std::unique_ptr<IFileStorageDb> storageDb,
                       std::unique_ptr<IFileSyncClient> client)
    : _storageDb(std::move(storageDb)), _client(std::move(client))
{
    InitializeDirectories(storageRoot);
    _storageDb->CheckAndUpdateDataVersion(_client->DataVersion());
    _stretch.start();
}

FileSyncer::~FileSyncer() = default;

std::unique_ptr<IFileStorageDb> FileSyncer::CreateDefaultDb(const QString& storageRoot)
{
    if (QDir(storageRoot).exists() && !SQLiteFileStorageDb::ExistsInDirectory(storageRoot)) {
        Log::Error(QStringLiteral(
            "Directory already exists, but storage database doesn't. It seems you're using the wrong path"));
    }
    return SQLiteFileStorageDb::CreateInDirectory(storageRoot);
}

std::unique_ptr<IFileSyncClient> FileSyncer::CreateDefaultClient(const QUrl& serverUri, const QByteArray& apiKey,
                                                                 PlatformType platform, int dataVersion,
                                                                 const QString& customParameter)
{
    if (platform == PlatformType::Unset) {
        platform = PlatformType::Android;
    }
    return std::make_unique<FileSyncClient>(serverUri, apiKey, platform, dataVersion, customParameter);
}

void FileSyncer::InitializeDirectories(const QString& storageRoot)
{
    // cleanPath drops a trailing slash and doubled separators. GetLocalPath and GetUnzippedPath
    // need that, as they compare paths against these roots as text.
    _storageRoot = QDir::cleanPath(storageRoot);
    _filesRoot = _storageRoot + QLatin1Char('/') + FILES_SUBDIR;
    _unzippedRoot = _storageRoot + QLatin1Char('/') + UNZIP_SUBDIR;
    QDir().mkpath(_storageRoot);
    QDir().mkpath(_filesRoot);
    QDir().mkpath(_unzippedRoot);
}

void FileSyncer::SetDownloadedBytes(qint64 bytes)
{
    _downloadedBytes = bytes;
    DownloadedBytesChanged.Raise(this, bytes);
}

QString FileSyncer::GetLocalPath(const QString& servicePath) const
{
    QString path = servicePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path == QStringLiteral("/")) {
        return _filesRoot;
    }
    const QString rest = path.mid(1);
    const QStringList parts = rest.split(QLatin1Char('/'));
    // An empty path, one without a leading slash, one that starts with two, and one with a "." or
    // ".." part are refused, even where it would resolve to a place inside: "/a/../b" throws. The
    // prefix check below then tests the resolved path itself.
    const bool escapes = !path.startsWith(QLatin1Char('/')) || rest.startsWith(QLatin1Char('/')) ||
                         parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral("."));
    const QString local = QDir::cleanPath(_filesRoot + QLatin1Char('/') + rest);
    if (escapes || !local.startsWith(_filesRoot + QLatin1Char('/'))) {
        throw FileSyncException(QStringLiteral("The path %1 lies outside the local mirror.").arg(servicePath));
    }
    return local;
}

// Swaps the root and keeps the rest: with the storage root /s, /s/files/a/b.zip becomes
// /s/unzippedFiles/a/b.zip. A path that does not start with the files root comes back unchanged,
// apart from its slashes.
QString FileSyncer::GetUnzippedPath(const QString& localPath) const
{
    QString path = localPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(_filesRoot)) {
        return _unzippedRoot + path.mid(_filesRoot.size());
    }
    return path;
}

bool FileSyncer::IsZipFile(const QString& path)
{
    // The text from the last dot counts, in upper or lower case: "a.b.ZIP" is a zip, "zip" without
    // a dot is not.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot).compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0;
}

// Newer means different: a record with no row, or with any other hash, has to be fetched. No dates
// are compared.
bool FileSyncer::IsRemoteNewer(const ResourceMetaData& remote)
{
    const std::optional<Resource> local = _storageDb->GetResourceById(remote.id);
    return !local || local->Hash != remote.hash;
}

void FileSyncer::CheckRecursionDepth(int depth)
{
    // The record the walk starts from has depth 0, so depths 0 to 6 pass and a record at depth 7
    // ends the run.
    if (depth > RECURSION_LIMIT) {
        throw FileSyncException(QStringLiteral("Recursion limit exceeded"));
    }
}

// Answers true once 12 ms have passed since the last restart and starts the next stretch at once,
// so a caller that gets true must yield. At 11 ms it answers false and the clock runs on.
bool FileSyncer::NeedsBreath()
{
    if (_stretch.elapsed() < STRETCH_MS) {
        return false;
    }
    _stretch.restart();
    return true;
}

Task<> FileSyncer::SynchronizeAsync(QString path, CancellationHandlerPtr cancellationHandler, SyncMode syncMode)
{
    auto handler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    _stretch.restart();
    // However the run ends, the rows it wrote settle into the table file off the main thread.
    struct Settle {
        QPointer<FileSyncer> syncer;
        ~Settle()
        {
            if (syncer && syncer->_storageDb) {
                syncer->_storageDb->CheckpointInBackground();
            }
        }
    } settle{this};
    // This call writes rows too, which is why settle is declared before it. For "/" there are no
    // parts: no row is touched, and an unchanged root ends the walk at its hash check.
    co_await SynchronizeParents(path, handler);
    SetDownloadedBytes(0);
    handler->ThrowIfCancellationRequested();
    const std::shared_ptr<ResourceMetaData> remote =
        co_await _client->GetMetaDataAsync(path, handler, TimeOutTime, syncMode != SyncMode::LegacyRecursive);
    // This has to run before the walk, because DownloadFileAsync picks its route by whether a
    // record has a link.
    if (syncMode == SyncMode::SpeedOptimized && remote->directory) {
        co_await AddFileLinksToUpdatedRemoteFiles(*remote, handler);
    }
    handler->ThrowIfCancellationRequested();
    co_await SynchronizeRecursiveAsync(*remote, 0, handler);
}

Task<> FileSyncer::SynchronizeParents(QString path, CancellationHandlerPtr cancellationHandler)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (const QString& part : parts) {
        prefix += QLatin1Char('/') + part;
        if (cancellationHandler->IsCancellationRequested()) {
            co_return;
        }
        cancellationHandler->ThrowIfCancellationRequested();
        std::shared_ptr<ResourceMetaData> remote =
            co_await _client->GetMetaDataAsync(prefix, cancellationHandler, TimeOutTime, true);
        cancellationHandler->ThrowIfCancellationRequested();
        if (!remote->directory) {
            co_return;
        }
        QDir().mkpath(GetLocalPath(prefix));
        Resource row = Resource::CreateFromMetaData(*remote);
        // Without its hash the row no longer matches the service's, so a later walk from above
        // goes into the folder instead of skipping it after this partial run. The requested folder
        // is itself walked for the same reason, while unchanged children below it are still
        // skipped by their own rows.
        row.LastModified = -1;
        row.Hash.clear();
        _storageDb->Store(row);
        // A deep answer can hold every record below the prefix: free it off the main thread.
        auto release = [tree = std::move(remote)]() mutable { tree.reset(); };
        co_await OnWorker(std::move(release));
    }
}

Task<> FileSyncer::AddFileLinksToUpdatedRemoteFiles(ResourceMetaData& resource,
                                                    CancellationHandlerPtr cancellationHandler)
{
    cancellationHandler->ThrowIfCancellationRequested();
    std::vector<ResourceMetaData*> files;
    // Holds the lists that were fetched on the way: files points into them, so they must live
    // until the links are written.
    std::vector<Children> keep;
    co_await CollectUpdatedFiles(resource, files, keep, cancellationHandler);
    cancellationHandler->ThrowIfCancellationRequested();
    if (files.size() < 2) {
        co_return;
    }
    QList<qint64> ids;
    ids.reserve(static_cast<qsizetype>(files.size()));
    for (const ResourceMetaData* file : files) {
        ids << file->id;
    }
    const std::vector<ResourceFileLink> links =
        co_await _client->GetFileLinksAsync(ids, cancellationHandler, TimeOutTime);
    cancellationHandler->ThrowIfCancellationRequested();
    // Each file takes the last unused link with its id, as a search from the end that removes what it finds.
    std::unordered_map<qint64, std::vector<size_t>> byId;
    // With links 7:A and 7:B, two files with id 7 get B first and then A. A file whose id has no
    // link left keeps the link value it had.
    for (size_t i = 0; i < links.size(); ++i) {
        byId[links[i].id].push_back(i);
    }
    for (ResourceMetaData* file : files) {
        auto it = byId.find(file->id);
        if (it != byId.end() && !it->second.empty()) {
            file->link = links[it->second.back()].link;
            it->second.pop_back();
        }
    }
}

Task<> FileSyncer::CollectUpdatedFiles(ResourceMetaData& remote, std::vector<ResourceMetaData*>& out,
                                       std::vector<Children>& keep, CancellationHandlerPtr cancellationHandler)
{
    if (!IsRemoteNewer(remote)) {
        co_return;
    }
    if (!remote.directory) {
        out.push_back(&remote);
        co_return;
    }
    Children children = co_await GetRemoteChildren(remote, cancellationHandler);
    keep.push_back(children);
    cancellationHandler->ThrowIfCancellationRequested();
    for (ResourceMetaData& child : *children) {
        if (NeedsBreath()) {
            co_await YieldToLoop();
        }
        if (!child.directory) {
            if (IsRemoteNewer(child)) {
                out.push_back(&child);
            }
            continue;
        }
        co_await CollectUpdatedFiles(child, out, keep, cancellationHandler);
    }
}

// Gives a folder's list from the record if it is there, otherwise from a request of its own. A
// file, or an answer without a list, gives an empty list and not a null pointer.
Task<FileSyncer::Children> FileSyncer::GetRemoteChildren(ResourceMetaData& remote,
                                                         CancellationHandlerPtr cancellationHandler)
{
    if (!remote.directory) {
        co_return std::make_shared<std::vector<ResourceMetaData>>();
    }
    // A list that is present but empty is an answer too: no request follows. The pointer returned
    // is valid only while remote lives.
    if (remote.children) {
        // Not owned: the record keeps its own list.
        co_return Children(Children(), &*remote.children);
    }
    std::shared_ptr<ResourceMetaData> fetched =
        co_await _client->GetMetaDataAsync(remote.path, cancellationHandler, TimeOutTime, true);
    if (!fetched->children) {
        co_return std::make_shared<std::vector<ResourceMetaData>>();
    }
    // Points at the list but shares ownership of the whole answer, so the records stay valid for
    // as long as a caller holds it.
    co_return Children(fetched, &*fetched->children);
}

// remote is a reference held across suspensions: the caller must keep the record alive until the
// task ends, as the list in children does for the level below.
Task<> FileSyncer::SynchronizeRecursiveAsync(ResourceMetaData& remote, int currentDepth,
                                             CancellationHandlerPtr cancellationHandler)
{
    cancellationHandler->ThrowIfCancellationRequested();
    CheckRecursionDepth(currentDepth);
    const std::optional<Resource> local = _storageDb->GetResourceById(remote.id);
    // An equal hash ends the visit without a look at the disk, for a file as for a whole folder.
    if (local && local->Hash == remote.hash) {
        co_return;
    }
    if (!remote.directory) {
        co_await DownloadFileAsync(remote, cancellationHandler);
        co_return;
    }
    cancellationHandler->ThrowIfCancellationRequested();
    const QString localPath = GetLocalPath(remote.path);
    if (remote.id != 1) {
        QDir().mkpath(localPath);
    }
    // Swept before the children are handled, so that no download made for this folder in this run
    // is touched. Only this level is swept; a deeper folder is swept on its own visit.
    SweepPartialFiles(localPath);
    SweepPartialFiles(GetUnzippedPath(localPath));
    const Children children = co_await GetRemoteChildren(remote, cancellationHandler);
    // Orphans go before the downloads: a new record may take over the path of an old one, and
    // deleting afterwards would remove the new file.
    RemoveOrphans(*children, local);
    for (ResourceMetaData& child : *children) {
        if (NeedsBreath()) {
            co_await YieldToLoop();
        }
        co_await SynchronizeRecursiveAsync(child, currentDepth + 1, cancellationHandler);
    }
    // Written only after the whole subtree: a run that ends early leaves the folder to be walked again.
    _storageDb->Store(Resource::CreateFromMetaData(remote));
}

void FileSyncer::RemoveOrphans(const std::vector<ResourceMetaData>& remoteChildren,
                               const std::optional<Resource>& local)
{
    if (!local) {
        return;
    }
    std::unordered_map<qint64, bool> listed;
    for (const ResourceMetaData& child : remoteChildren) {
        listed[child.id] = true;
    }
    for (const Resource& orphan : _storageDb->GetChildren(*local)) {
        if (listed.contains(orphan.Id)) {
            continue;
        }
        // The files go before the row: if the deletion throws, the row remains and the next walk
        // finds the orphan again.
        DeleteLocal(orphan);
        _storageDb->Remove(orphan);
    }
}

void FileSyncer::DeleteLocal(const Resource& row)
{
    const QString localPath = GetLocalPath(row.Path);
    if (row.IsDirectory) {
        // The zips' lists lie inside this folder and name what was extracted elsewhere, so they
        // have to be used before the folder is removed.
        RemoveZipFilesContentForDirectory(localPath);
        QDir dir(localPath);
        if (dir.exists() && !dir.removeRecursively()) {
            throw IOException(QStringLiteral("Cannot delete the folder %1").arg(localPath));
        }
        return;
    }
    if (IsZipFile(localPath)) {
        RemoveZipFileContent(localPath);
    }
    const QFileInfo info(localPath);
    // exists() follows a link and is false when its target is gone; isSymLink() catches that link.
    // A file already missing is no error.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(localPath)) {
        throw IOException(QStringLiteral("Cannot delete the file %1").arg(localPath));
    }
}

Task<> FileSyncer::DownloadFileAsync(ResourceMetaData& remote, CancellationHandlerPtr cancellationHandler)
{
    // Fixed before the transfer, since SetDownloadedBytes changes the member with each report.
    // With 1000 bytes before and a file of 500, a report of 200 gives 1200 and the end gives 1500,
    // taken from the record's size and not from the transport's count.
    const qint64 bytesBefore = _downloadedBytes;
    Listening listening{
        this, *_client,
        _client->DownloadedBytesChanged.AddListener(
            this, [this, bytesBefore](IFileSyncClient*, qint64 b) { SetDownloadedBytes(bytesBefore + b); }),
        _client->ProgressChanged.AddListener(this, [this](IFileSyncClient*, WwwProgressInfo info) {
            CurrentFileProgressChanged.Raise(this, Meta::ProgressInfo{info.downloadedBytes, info.progress});
        })};
    const QString target = GetLocalPath(remote.path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const bool zip = IsZipFile(target);
    const bool unzip = DecompressZipFilesAutomatically && zip;
    // A zip is kept aside until it has arrived (and, when it is extracted, opens); only then do its old contents go.
    const QString savePath = zip ? target + QString::fromLatin1(PARTIAL_SUFFIX) : target;
    DownloadFileStarted.Raise(this);
    if (remote.link.isEmpty()) {
        co_await _client->DownloadFileAsync(remote.path, savePath, cancellationHandler, TimeOutTime,
                                            DownloadBufferSize);
    } else {
        co_await _client->DownloadFileWithFileLinkAsync(remote.link, savePath, cancellationHandler, TimeOutTime,
                                                        DownloadBufferSize);
    }
    DownloadFileCompleted.Raise(this);
    if (unzip) {
        co_await ReplaceZipAsync(savePath, target, cancellationHandler);
    } else if (zip) {
        ReplaceUnextractedZip(savePath, target, cancellationHandler);
    }
    // A cancellation here leaves the file on disk but its row without the new hash, so the next
    // run fetches it again.
    cancellationHandler->ThrowIfCancellationRequested();
    _storageDb->Store(Resource::CreateFromMetaData(remote));
    SetDownloadedBytes(bytesBefore + remote.size);
}

Task<> FileSyncer::ReplaceZipAsync(QString staged, QString target, CancellationHandlerPtr cancellationHandler)
{
    // Removes the staged archive on every way out, success included: after the extraction the
    // target holds the list and not the archive.
    struct Discard {
        QString path;
        ~Discard() { QFile::remove(path); }
    } discard{staged};
    cancellationHandler->ThrowIfCancellationRequested();
    UnzipFileStarted.Raise(this);
    // The output folder is the zip's parent in the unzipped tree: with the storage root /s, the
    // service path /a/b.zip unpacks into /s/unzippedFiles/a, which other zips of that folder
    // share.
    const QString outputPath = QFileInfo(GetUnzippedPath(target)).absolutePath();
    auto extract = [this, staged, target, outputPath, cancellationHandler]() {
        Unzipper unzipper;
        unzipper.ProgressChanged.AddListener(
            [this](Unzipper*, const UnzipInfo& info) { UnzipFileProgressChanged.Raise(this, info); });
        // The old contents go only once the new archive is here and opens.
        const QStringList names = unzipper.Unzip(staged, outputPath, cancellationHandler, [this, target, outputPath] {
            // target still holds the old list at this point; once WriteWhole below has replaced
            // it, the old names are lost.
            RemoveZipFileContent(target);
            // Entries that an interrupted run left half written.
            SweepPartialFiles(outputPath, true);
        });
        // The zip becomes the list of what it put into the unzipped tree, written whole.
        WriteWhole(target, names.join(QLatin1Char('\n')).toUtf8());
    };
    co_await OnWorker(std::move(extract));
    UnzipFileCompleted.Raise(this);
}

void FileSyncer::ReplaceUnextractedZip(const QString& staged, const QString& target,
                                       const CancellationHandlerPtr& cancellationHandler)
{
    struct Discard {
        QString path;
        ~Discard() { QFile::remove(path); }
    } discard{staged};
    cancellationHandler->ThrowIfCancellationRequested();
    // The file it replaces may be the list of an earlier extraction: those names go from the unzipped tree.
    RemoveZipFileContent(target);
    // After a successful rename the staged name is gone and discard has nothing to remove; after a
    // failed one it deletes the download.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        throw IOException(QStringLiteral("Cannot move the download into %1: %2")
                              .arg(target, QString::fromLocal8Bit(std::strerror(error))));
    }
}

void FileSyncer::SweepPartialFiles(const QString& directoryPath, bool recursive)
{
    QDir dir(directoryPath);
    if (!dir.exists()) {
        return;
    }
    if (recursive) {
        // Links to folders are not followed, so the sweep stays inside the tree it was given.
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
            SweepPartialFiles(dir.filePath(sub), true);
        }
    }
    // The pattern allows text after the suffix as well, and Hidden and System bring in dot files
    // and broken links.
    const QStringList leftovers =
        dir.entryList({QStringLiteral("*") + QString::fromLatin1(PARTIAL_SUFFIX) + QStringLiteral("*")},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers) {
        QFile::remove(dir.filePath(name));
    }
}

}  // namespace folivo::filesync
