#include "filesync/storage/SQLiteFileStorageDb.h"

#include "platform/core/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <set>

namespace folivo::filesync {

namespace {

const char* CLOSED = "Database connection not set. Did you call dispose already? If so, you need to re-initialize.";
const char* COLUMNS =
    "\"Id\", \"Name\", \"Extension\", \"Path\", \"ParentId\", \"IsDirectory\", \"Platform\", "
    "\"Version\", \"LastModified\", \"Hash\", \"Size\"";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

Resource Read(SQLite::Statement& q)
{
    Resource r;
    r.Id = q.getColumn(0).getInt64();
    r.Name = QString::fromStdString(q.getColumn(1).getString());
    r.Extension = QString::fromStdString(q.getColumn(2).getString());
    r.Path = QString::fromStdString(q.getColumn(3).getString());
    r.ParentId = q.getColumn(4).getInt64();
    r.IsDirectory = q.getColumn(5).getInt() != 0;
    r.Platform = static_cast<PlatformType>(q.getColumn(6).getInt());
    r.Version = q.getColumn(7).getInt();
    r.LastModified = q.getColumn(8).getInt64();
    r.Hash = QString::fromStdString(q.getColumn(9).getString());
    r.Size = q.getColumn(10).getInt64();
    return r;
}

std::vector<Resource> ReadAll(SQLite::Statement& q)
{
    std::vector<Resource> out;
    while (q.executeStep()) {
        out.push_back(Read(q));
    }
    return out;
}

}  // namespace

std::unique_ptr<SQLiteFileStorageDb> SQLiteFileStorageDb::CreateInDirectory(const QString& dbDirectory)
{
    QDir().mkpath(dbDirectory);
    return std::make_unique<SQLiteFileStorageDb>(QDir(dbDirectory).filePath(QString::fromLatin1(STORAGE_DB_NAME)));
}

bool SQLiteFileStorageDb::ExistsInDirectory(const QString& storageRoot)
{
    return QFileInfo::exists(QDir(storageRoot).filePath(QString::fromLatin1(STORAGE_DB_NAME)));
}

SQLiteFileStorageDb::SQLiteFileStorageDb(const QString& databasePath) : _databasePath(databasePath)
{
    try {
        Open();
    } catch (const std::exception& e) {
        // A damaged table must not stop the app from syncing for good: set the file aside and start anew.
        Log::Error(QStringLiteral("The resource table %1 is damaged (%2); it is made anew.")
                       .arg(_databasePath, QString::fromUtf8(e.what())));
        _connection.reset();
        const QString aside = _databasePath + QString::fromLatin1(DAMAGED_SUFFIX);
        QFile::remove(aside);
        QFile::rename(_databasePath, aside);
        QFile::remove(_databasePath + QStringLiteral("-wal"));
        QFile::remove(_databasePath + QStringLiteral("-shm"));
        Open();
    }
    _remade = QFileInfo::exists(_databasePath + QString::fromLatin1(DAMAGED_SUFFIX));
}

SQLiteFileStorageDb::~SQLiteFileStorageDb()
{
    Dispose();
}

void SQLiteFileStorageDb::Open()
{
    _connection = std::make_unique<SQLite::Database>(Utf8(_databasePath), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Database& db = *_connection;
    db.setBusyTimeout(2000);
    // Each row write is its own statement; with a write-ahead log it costs no flush to disk, and a crash keeps
    // every committed row.
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    // Checkpoints flush to disk: they run on a worker (CheckpointInBackground), never inside a row write.
    db.exec("PRAGMA wal_autocheckpoint=0");
    {
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (check.executeStep() && check.getColumn(0).getString() != "ok") {
            throw std::runtime_error("integrity check: " + check.getColumn(0).getString());
        }
    }
    Initialize();
}

SQLite::Database& SQLiteFileStorageDb::Connection()
{
    if (!_connection) {
        throw std::logic_error(CLOSED);
    }
    return *_connection;
}

void SQLiteFileStorageDb::Initialize()
{
    SQLite::Database& db = Connection();
    db.exec(
        "CREATE TABLE IF NOT EXISTS \"Resource\" (\"Id\" integer primary key not null, \"Name\" varchar(30), "
        "\"Extension\" varchar(10), \"Path\" varchar(228), \"ParentId\" integer, \"IsDirectory\" integer, "
        "\"Platform\" integer, \"Version\" integer, \"LastModified\" bigint, \"Hash\" varchar, \"Size\" integer)");
    db.exec("CREATE INDEX IF NOT EXISTS \"Resource_Id\" ON \"Resource\"(\"Id\")");
    db.exec("CREATE INDEX IF NOT EXISTS \"Resource_Path\" ON \"Resource\"(\"Path\")");
    db.exec("CREATE INDEX IF NOT EXISTS \"Resource_ParentId\" ON \"Resource\"(\"ParentId\")");
    if (!GetResourceById(1)) {
        Store(Resource::Root());
    }
    db.exec(
        "CREATE TABLE IF NOT EXISTS \"DatabaseInfo\" (\"Id\" integer primary key not null, \"DataVersion\" "
        "integer)");
    SQLite::Statement count(db, "SELECT count(*) FROM \"DatabaseInfo\"");
    count.executeStep();
    if (count.getColumn(0).getInt() == 0) {
        db.exec("INSERT INTO \"DatabaseInfo\" (\"Id\", \"DataVersion\") VALUES (0, 0)");
    }
}

std::optional<Resource> SQLiteFileStorageDb::GetResourceByPath(const QString& path)
{
    QString key = path;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    SQLite::Statement q(Connection(),
                        std::string("SELECT ") + COLUMNS + " FROM \"Resource\" WHERE \"Path\" = ? LIMIT 1");
    q.bind(1, Utf8(key));
    if (q.executeStep()) {
        return Read(q);
    }
    return std::nullopt;
}

std::optional<Resource> SQLiteFileStorageDb::GetResourceById(qint64 id)
{
    SQLite::Statement q(Connection(), std::string("SELECT ") + COLUMNS + " FROM \"Resource\" WHERE \"Id\" = ?");
    q.bind(1, static_cast<int64_t>(id));
    if (q.executeStep()) {
        return Read(q);
    }
    return std::nullopt;
}

void SQLiteFileStorageDb::BeginTransaction()
{
    Connection().exec("BEGIN");
    _inTransaction = true;
}

void SQLiteFileStorageDb::CommitTransaction()
{
    Connection().exec("COMMIT");
    _inTransaction = false;
}

void SQLiteFileStorageDb::Store(const Resource& r)
{
    SQLite::Statement q(Connection(), std::string("INSERT OR REPLACE INTO \"Resource\" (") + COLUMNS +
                                          ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, static_cast<int64_t>(r.Id));
    q.bind(2, Utf8(r.Name));
    q.bind(3, Utf8(r.Extension));
    q.bind(4, Utf8(r.Path));
    q.bind(5, static_cast<int64_t>(r.ParentId));
    q.bind(6, r.IsDirectory ? 1 : 0);
    q.bind(7, static_cast<int>(r.Platform));
    q.bind(8, r.Version);
    q.bind(9, static_cast<int64_t>(r.LastModified));
    q.bind(10, Utf8(r.Hash));
    q.bind(11, static_cast<int64_t>(r.Size));
    q.exec();
}

void SQLiteFileStorageDb::Remove(const Resource& resource)
{
    ResetParentHashRecursive(resource);
    RemoveRecursive(resource, 0);
}

void SQLiteFileStorageDb::ResetParentHashRecursive(const Resource& resource)
{
    // A cycle of parent ids in a damaged table must end the walk.
    std::set<qint64> seen{resource.Id};
    std::optional<Resource> parent = GetParent(resource);
    while (parent && seen.insert(parent->Id).second) {
        parent->LastModified = -1;
        parent->Hash.clear();
        Store(*parent);
        parent = GetParent(*parent);
    }
}

void SQLiteFileStorageDb::RemoveRecursive(const Resource& resource, int depth)
{
    if (resource.IsDirectory && depth < 256) {
        for (const Resource& child : GetChildren(resource)) {
            if (child.Id != resource.Id) {
                RemoveRecursive(child, depth + 1);
            }
        }
    }
    SQLite::Statement q(Connection(), "DELETE FROM \"Resource\" WHERE \"Id\" = ?");
    q.bind(1, static_cast<int64_t>(resource.Id));
    q.exec();
}

QString SQLiteFileStorageDb::GetPath(const Resource& resource)
{
    if (resource.Id == 1 && resource.ParentId == 0 && resource.Path == QStringLiteral("/")) {
        return QStringLiteral("/");
    }
    QString path;
    std::set<qint64> seen;
    std::optional<Resource> current = resource;
    while (current && current->ParentId > 0 && seen.insert(current->Id).second) {
        path = QStringLiteral("/") + current->Name + path;
        current = GetParent(*current);
    }
    return path;
}

std::vector<Resource> SQLiteFileStorageDb::GetChildren(const Resource& resource)
{
    SQLite::Statement q(Connection(), std::string("SELECT ") + COLUMNS + " FROM \"Resource\" WHERE \"ParentId\" = ?");
    q.bind(1, static_cast<int64_t>(resource.Id));
    return ReadAll(q);
}

std::optional<Resource> SQLiteFileStorageDb::GetParent(const Resource& resource)
{
    return GetResourceById(resource.ParentId);
}

std::vector<Resource> SQLiteFileStorageDb::GetAllResources()
{
    SQLite::Statement q(Connection(), std::string("SELECT ") + COLUMNS + " FROM \"Resource\"");
    return ReadAll(q);
}

void SQLiteFileStorageDb::Purge()
{
    Dispose();
    QFile::remove(_databasePath);
    QFile::remove(_databasePath + QStringLiteral("-wal"));
    QFile::remove(_databasePath + QStringLiteral("-shm"));
    QFile::remove(_databasePath + QString::fromLatin1(DAMAGED_SUFFIX));
}

int SQLiteFileStorageDb::GetDataVersion()
{
    SQLite::Statement q(Connection(), "SELECT \"DataVersion\" FROM \"DatabaseInfo\" LIMIT 1");
    if (!q.executeStep()) {
        throw std::runtime_error("Sequence contains no elements");
    }
    return q.getColumn(0).getInt();
}

void SQLiteFileStorageDb::CheckAndUpdateDataVersion(int version)
{
    if (GetDataVersion() == version) {
        return;
    }
    SQLite::Database& db = Connection();
    SQLite::Transaction transaction(db);
    db.exec("UPDATE \"Resource\" SET \"Hash\" = '' WHERE \"IsDirectory\" = 1");
    SQLite::Statement q(db, "UPDATE \"DatabaseInfo\" SET \"DataVersion\" = ?");
    q.bind(1, version);
    q.exec();
    transaction.commit();
}

void SQLiteFileStorageDb::CheckpointInBackground()
{
    if (!_connection || (_checkpoint.isValid() && !_checkpoint.isFinished())) {
        return;
    }
    _checkpoint = QtConcurrent::run([path = Utf8(_databasePath)] {
        try {
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.setBusyTimeout(2000);
            db.exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception& e) {
            Log::Warning(
                QStringLiteral("The resource table could not be checkpointed: %1").arg(QString::fromUtf8(e.what())));
        }
    });
}

void SQLiteFileStorageDb::Dispose()
{
    if (_checkpoint.isValid()) {
        _checkpoint.waitForFinished();
    }
    _connection.reset();
}

}  // namespace folivo::filesync
