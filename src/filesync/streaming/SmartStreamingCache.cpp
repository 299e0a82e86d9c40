/*
 * Answers requests for an address from a pool of loaded elements and, in persistent mode, from
 * files in the cache folder. GetFile tries the pool, then a table of running reads that lets
 * overlapping requests share one, and pools what comes back. Add takes in a finished download,
 * directly in pool mode or by reading its file in persistent mode. The tables have no lock, so
 * calls belong on one thread, and the pool is checked again after a wait because another task may
 * have filled it.
 */
#include "filesync/streaming/SmartStreamingCache.h"

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFile>

namespace folivo::streaming {

// The check also erases an entry without loaded content, so it can change the pool. For example, a
// texture that failed to decode is dropped here, and in pool mode Contains then reports a miss.
bool SmartStreamingCache::IsValidInPool(const QString& uri)
{
    const auto it = _ramPool.find(uri);
    if (it == _ramPool.end()) {
        return false;
    }
    if (it.value() && it.value()->IsMediaLoaded()) {
        return true;
    }
    _ramPool.erase(it);
    return false;
}

bool SmartStreamingCache::IsPooled(const ElementRef& element) const
{
    for (const auto& pooled : _ramPool) {
        // Compares pointers, not addresses, and scans the whole pool.
        if (pooled == element) {
            return true;
        }
    }
    return false;
}

bool SmartStreamingCache::Contains(const QString& uri)
{
    if (cacheMode == CacheMode::Persistent) {
        // Only the file counts in this mode; a pooled element whose file is gone is reported as
        // absent.
        return QFile::exists(QDir(PersistentTempPath()).filePath(DownloadElement::GenerateFileName(uri)));
    }
    return IsValidInPool(uri);
}

void SmartStreamingCache::Add(const ElementRef& element)
{
    if (!element) {
        return;
    }
    if (cacheMode == CacheMode::Persistent) {
        AddFromFolder(element);  // runs on by itself; its errors are logged
        return;
    }
    if (!IsValidInPool(element->URI()) && !IsPooled(element)) {
        OnNewActivity.Raise(QStringLiteral("Add to cache pool: ") + element->URI());
        _ramPool.insert(element->URI(), element);
    }
}

Task<> SmartStreamingCache::AddFromFolder(ElementRef element)
{
    // The downloaded element carries no content in this mode; only its address and media type are
    // used, and a new element is pooled.
    const ElementRef loaded = co_await GetElementFromPersistentFolder(element->URI(), element->MediaType());
    if (!loaded) {
        co_return;
    }
    if (!IsValidInPool(loaded->URI()) && !IsPooled(loaded)) {
        OnNewActivity.Raise(QStringLiteral("Add to cache pool: ") + loaded->URI());
        _ramPool.insert(loaded->URI(), loaded);
    }
}

Task<ElementRef> SmartStreamingCache::GetFile(QString uri, DownloadMediaType mediaType)
{
    if (IsValidInPool(uri)) {
        OnNewActivity.Raise(QStringLiteral("Load from cache pool: ") + uri);
        // The media type is not compared here, so the caller may receive an element loaded as
        // another type.
        co_return _ramPool.value(uri);
    }
    if (cacheMode != CacheMode::Persistent) {
        co_return ElementRef{};
    }
    ElementRef element = co_await GetElementFromPersistentFolder(uri, mediaType);
    if (element && !IsValidInPool(uri) && !IsPooled(element)) {
        _ramPool.insert(uri, element);
    }
    co_return element;
}

Task<ElementRef> SmartStreamingCache::GetElementFromPersistentFolder(QString uri, DownloadMediaType mediaType)
{
    OnNewActivity.Raise(QStringLiteral("Load from temp folder: ") + uri);
    std::shared_ptr<PendingLoad> pending = _asyncLoadTasks.value(uri);
    if (!pending) {
        // Concurrent requests for one address share one read; the first request's media type decides.
        pending = std::make_shared<PendingLoad>();
        // Registered before the read is awaited, so a request arriving meanwhile finds it and
        // waits instead of reading again.
        _asyncLoadTasks.insert(uri, pending);
        try {
            pending->result = co_await LoadFileFromPersistentFolder(uri, mediaType);
        } catch (const std::exception&) {
            // Stored rather than thrown on at once: done must still be set, or the requests
            // waiting on this record would never resume.
            pending->error = std::current_exception();
        }
        pending->done = true;
        // A failed read is not kept: the next request for the address tries the file again.
        if (_asyncLoadTasks.value(uri) == pending) {
            _asyncLoadTasks.remove(uri);
        }
    } else {
        co_await WaitUntil([pending] { return pending->done; });
    }
    if (pending->error) {
        // The reading request and those that waited on it all receive the same error.
        std::rethrow_exception(pending->error);
    }
    co_return pending->result;
}

Task<ElementRef> SmartStreamingCache::LoadFileFromPersistentFolder(QString uri, DownloadMediaType mediaType)
{
    const QString path = QDir(PersistentTempPath()).filePath(DownloadElement::GenerateFileName(uri));
    OnNewActivity.Raise(QStringLiteral("Load from file: ") + path);
    auto element = std::make_shared<DownloadElement>(uri, mediaType, cacheMode);
    if (!QFile::exists(path)) {
        co_return ElementRef{};
    }
    // Counts reads, not requests: three overlapping requests for one existing file add 1.
    ++_fileReads;
    auto readAll = [&path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(QStringLiteral("Cannot read %1").arg(path).toStdString());
        }
        return file.readAll();
    };
    switch (mediaType) {
        case DownloadMediaType::Bytes:
            element->bytes = readAll();
            break;
        case DownloadMediaType::Texture:
            element->texture = DecodeTexture(readAll());
            break;
        case DownloadMediaType::Audio:
            // Played from the file itself; the read finishes on the next frame, as the platform's load would.
            co_await NextFrame();
            // The clip gets the path and no bytes, the reverse of a clip made from a download.
            element->audioClip = std::make_shared<AudioClip>(AudioClip{path, {}, path});
            break;
        case DownloadMediaType::AssetBundle:
            Log::Warning(QStringLiteral("Load AB"));
            co_await NextFrame();
            element->assetBundle = AssetBundle::FromFile(path);
            break;
        case DownloadMediaType::Text:
        default:
            element->text = QString::fromUtf8(readAll());
            break;
    }
    co_return element;
}

void SmartStreamingCache::ClearPool()
{
    // Clearing the pool only drops its references, so bundles are unloaded explicitly first, even
    // if a caller still holds one.
    for (const auto& element : _ramPool) {
        if (element && element->MediaType() == DownloadMediaType::AssetBundle && element->assetBundle) {
            element->assetBundle->Unload();
        }
    }
    _ramPool.clear();
}

void SmartStreamingCache::ClearPersistentData()
{
    // The pool is left as it is; the next persistent download creates the folder again.
    QDir folder(PersistentTempPath());
    if (folder.exists()) {
        folder.removeRecursively();
    }
}

}  // namespace folivo::streaming
