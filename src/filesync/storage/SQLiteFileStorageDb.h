#pragma once

#include "filesync/storage/Resource.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace SQLite {
class Database;
}

namespace folivo::filesync {

class IFileStorageDb {
public:
    virtual ~IFileStorageDb() = default;
    virtual std::optional<Resource> GetResourceByPath(const QString& path) = 0;
    virtual std::optional<Resource> GetResourceById(qint64 id) = 0;
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void Store(const Resource& resource) = 0;
    virtual void Remove(const Resource& resource) = 0;
    virtual QString GetPath(const Resource& resource) = 0;
    virtual std::vector<Resource> GetChildren(const Resource& resource) = 0;
    virtual std::optional<Resource> GetParent(const Resource& resource) = 0;
    virtual std::vector<Resource> GetAllResources() = 0;
    virtual void Purge() = 0;
    virtual int GetDataVersion() = 0;
    virtual void CheckAndUpdateDataVersion(int version) = 0;
    virtual void Dispose() = 0;
    // True when the table had to be made anew because its file was damaged: what lies on disk may have no rows.
    virtual bool WasRemade() const { return false; }
    // Lets the table settle its writes without blocking the caller.
    virtual void CheckpointInBackground() {}
};

// The resource table "filestorage.db3" in the storage root, on SQLite.
class SQLiteFileStorageDb : public IFileStorageDb {
public:
    static constexpr const char* STORAGE_DB_NAME = "filestorage.db3";
    // Where a damaged table file is set aside before a new one is made.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    static std::unique_ptr<SQLiteFileStorageDb> CreateInDirectory(const QString& dbDirectory);
    static bool ExistsInDirectory(const QString& storageRoot);

    explicit SQLiteFileStorageDb(const QString& databasePath);
    ~SQLiteFileStorageDb() override;

    std::optional<Resource> GetResourceByPath(const QString& path) override;
    std::optional<Resource> GetResourceById(qint64 id) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    void Store(const Resource& resource) override;
    void Remove(const Resource& resource) override;
    QString GetPath(const Resource& resource) override;
    std::vector<Resource> GetChildren(const Resource& resource) override;
    std::optional<Resource> GetParent(const Resource& resource) override;
    std::vector<Resource> GetAllResources() override;
    void Purge() override;
    int GetDataVersion() override;
    void CheckAndUpdateDataVersion(int version) override;
    void Dispose() override;
    bool WasRemade() const override { return _remade; }
    QString DatabasePath() const { return _databasePath; }
    // Moves the write-ahead log into the table file on a worker, with a connection of its own, so that its flush
    // to disk never holds up a frame. A checkpoint that is still running is not started twice.
    void CheckpointInBackground() override;

protected:
    virtual void Initialize();

private:
    SQLite::Database& Connection();
    void Open();
    void ResetParentHashRecursive(const Resource& resource);
    void RemoveRecursive(const Resource& resource, int depth);

    std::unique_ptr<SQLite::Database> _connection;
    QString _databasePath;
    bool _remade = false;
    QFuture<void> _checkpoint;
    bool _inTransaction = false;
};

}  // namespace folivo::filesync
