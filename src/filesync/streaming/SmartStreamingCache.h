#pragma once

#include "filesync/streaming/DownloadElement.h"

#include <QHash>
#include <QObject>

namespace folivo::streaming {

// What the load-by-address service has loaded: decoded content in memory (the pool) and, in persistent mode,
// the response bodies as files named by the address's digest. Nothing is evicted; there is no expiry.
class SmartStreamingCache : public QObject {
    Q_OBJECT
public:
    CacheMode cacheMode = CacheMode::RamPool;
    Event<QString> OnNewActivity;

    bool Contains(const QString& uri);
    // Pools the element (in persistent mode the one read from its file); returns before a file read ends.
    void Add(const ElementRef& element);
    Task<ElementRef> GetFile(QString uri, DownloadMediaType mediaType);
    void ClearPool();
    void ClearPersistentData();

    int PoolSize() const { return static_cast<int>(_ramPool.size()); }
    int FileReads() const { return _fileReads; }

private:
    Task<> AddFromFolder(ElementRef element);
    bool IsValidInPool(const QString& uri);
    bool IsPooled(const ElementRef& element) const;
    Task<ElementRef> GetElementFromPersistentFolder(QString uri, DownloadMediaType mediaType);
    Task<ElementRef> LoadFileFromPersistentFolder(QString uri, DownloadMediaType mediaType);

    struct PendingLoad {
        bool done = false;
        ElementRef result;
        std::exception_ptr error;
    };
    QHash<QString, ElementRef> _ramPool;
    QHash<QString, std::shared_ptr<PendingLoad>> _asyncLoadTasks;
    int _fileReads = 0;
};

}  // namespace folivo::streaming
