#pragma once

#include "filesync/streaming/DownloadElement.h"

#include <QObject>

#include <vector>

namespace folivo::streaming {

// Downloads the service's elements one at a time, the newest request first, and tells waiters when an address
// has finished. It never cancels, drops or retries an element.
class SmartStreamingQueue : public QObject {
    Q_OBJECT
public:
    CacheMode cacheMode = CacheMode::RamPool;
    Event<ElementRef> OnDownloadComplete;
    Event<QString> OnNewActivity;

    void Add(const QString& uri, DownloadMediaType mediaType);
    // Starts the run; callers start it only while the queue is not downloading.
    void Download();
    Task<> WaitForDownload(QString uri);
    ElementRef Take(const ElementRef& element);

    bool IsElementInQueue(const QString& uri) const;
    bool IsElementDownloaded(const QString& uri) const;
    bool IsElementBeingDownloaded(const QString& uri) const;
    bool IsDownloading() const { return _isDownloading; }
    float GetProgressOf(const QString& uri) const;

private:
    Task<> Run();

    std::vector<ElementRef> _downloadQueue;
    std::vector<ElementRef> _downloadedItems;
    ElementRef _currentElement;
    bool _isDownloading = false;
};

}  // namespace folivo::streaming
