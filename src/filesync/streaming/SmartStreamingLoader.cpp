/*
 * Serves load requests by address, joining the download queue to the cache and handing out typed
 * content through awaitable tasks. A request asks the cache first; on a miss it queues the
 * address, starts the queue if idle, waits, and then takes the element from the cache, where the
 * completion listener has put it. Batch loads follow the same path but queue all their misses
 * before starting. The typed methods pick one field of the element, and a missing element becomes
 * an empty value.
 */
#include "filesync/streaming/SmartStreamingLoader.h"

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

namespace folivo::streaming {

SmartStreamingLoader::SmartStreamingLoader(QObject* parent) : QObject(parent)
{
    // Subscribed before any waiter exists: a finished element reaches the cache before its waiters resume.
    _queue.OnDownloadComplete.AddListener(this, [this](const ElementRef& e) { OnDownloadComplete(e); });
    _queue.OnNewActivity.AddListener(this, [this](const QString& text) { LogActivity(text); });
    _cache.OnNewActivity.AddListener(this, [this](const QString& text) { LogActivity(text); });
}

void SmartStreamingLoader::SetMode(CacheMode mode)
{
    // The loader, the cache and the queue each hold a copy, so all three change together; a cache
    // left in pool mode would not look at the files that persistent downloads write.
    _cacheMode = mode;
    _cache.cacheMode = mode;
    _queue.cacheMode = mode;
}

void SmartStreamingLoader::LogActivity(const QString& text) const
{
    // Callers build the text before this check, so switching the log off saves the output but not
    // the string work.
    if (logActivity) {
        Log::Info(text);
    }
}

void SmartStreamingLoader::OnDownloadComplete(const ElementRef& element)
{
    // In persistent mode Add starts the file read and returns; a waiter that resumes meanwhile
    // joins that read through GetFile, so the file is read once.
    _cache.Add(_queue.Take(element));
}

Task<ElementRef> SmartStreamingLoader::LoadFile(QString uri, DownloadMediaType mediaType)
{
    LogActivity(QStringLiteral("Request file: ") + uri);
    // A file that the running download is still writing is not read: the load waits for that download.
    if (_cache.Contains(uri) && !_queue.IsElementBeingDownloaded(uri)) {
        LogActivity(QStringLiteral("Found in cache: ") + uri);
        ElementRef element = co_await _cache.GetFile(uri, mediaType);
        // The file can disappear between the Contains check and the read, which gives a null
        // element.
        if (!element) {
            co_return ElementRef{};
        }
        // An address pooled as text and then requested as a texture ends here with an exception in
        // the awaiting caller.
        if (element->MediaType() != mediaType) {
            throw MediaTypeMismatch(uri);
        }
        LogActivity(QStringLiteral("Finish file: ") + uri);
        co_return element;
    }
    _queue.Add(uri, mediaType);
    if (!_queue.IsDownloading()) {
        _queue.Download();
    }
    co_await _queue.WaitForDownload(uri);
    LogActivity(QStringLiteral("Finish file: ") + uri);
    // After a failed download this yields null in pool mode: the element has no content, so the
    // pool check rejects it.
    co_return co_await _cache.GetFile(uri, mediaType);
}

Task<QList<ElementRef>> SmartStreamingLoader::LoadFiles(QStringList uris, DownloadMediaType mediaType)
{
    std::vector<Task<>> waits;
    for (const QString& uri : uris) {
        LogActivity(QStringLiteral("Request file: ") + uri);
        if (_cache.Contains(uri) && !_queue.IsElementBeingDownloaded(uri)) {
            LogActivity(QStringLiteral("Found in cache: ") + uri);
        } else {
            _queue.Add(uri, mediaType);
            // The waits are collected before the queue is started below, so the whole batch is
            // queued first.
            waits.push_back(_queue.WaitForDownload(uri));
        }
    }
    if (!_queue.IsDownloading()) {
        _queue.Download();
    }
    for (auto& wait : waits) {
        co_await wait;
    }
    QList<ElementRef> result;
    for (const QString& uri : uris) {
        // Null results are kept, so positions match the addresses: if the second of three fails,
        // the list is element, null, element.
        result << co_await _cache.GetFile(uri, mediaType);
    }
    LogActivity(QStringLiteral("Finish files"));
    co_return result;
}

// The list and the field function are taken by value because the coroutine outlives the call that
// started it. A null element becomes T{}, which keeps the output aligned with the addresses.
template <typename T, typename Field>
Task<QList<T>> SmartStreamingLoader::LoadMany(QStringList uris, DownloadMediaType type, Field field)
{
    const QList<ElementRef> elements = co_await LoadFiles(std::move(uris), type);
    QList<T> out;
    for (const ElementRef& e : elements) {
        out << (e ? field(*e) : T{});
    }
    co_return out;
}

Task<std::optional<QString>> SmartStreamingLoader::LoadText(QString uri)
{
    const ElementRef e = co_await LoadFile(std::move(uri), DownloadMediaType::Text);
    // A missing element and an element without text both give nullopt; an empty file gives an
    // empty string instead.
    co_return e ? e->text : std::nullopt;
}

Task<std::optional<QByteArray>> SmartStreamingLoader::LoadRawBytesOfFile(QString uri)
{
    const ElementRef e = co_await LoadFile(std::move(uri), DownloadMediaType::Bytes);
    co_return e ? e->bytes : std::nullopt;
}

Task<Texture> SmartStreamingLoader::LoadTexture(QString uri)
{
    const ElementRef e = co_await LoadFile(std::move(uri), DownloadMediaType::Texture);
    // Callers share the pooled image, so changing it through this pointer changes it for the
    // others too.
    co_return e ? e->texture : Texture{};
}

Task<AudioClipRef> SmartStreamingLoader::LoadAudioClip(QString uri)
{
    const ElementRef e = co_await LoadFile(std::move(uri), DownloadMediaType::Audio);
    co_return e ? e->audioClip : AudioClipRef{};
}

Task<AssetBundleRef> SmartStreamingLoader::LoadAssetBundle(QString uri)
{
    const ElementRef e = co_await LoadFile(std::move(uri), DownloadMediaType::AssetBundle);
    // The bundle stays shared with the pool, and CleanUp unloads it even while the caller still
    // holds it.
    co_return e ? e->assetBundle : AssetBundleRef{};
}

Task<QList<std::optional<QString>>> SmartStreamingLoader::LoadManyTexts(QStringList uris)
{
    // Not a coroutine itself: it passes on the task of LoadMany, which owns the moved list.
    return LoadMany<std::optional<QString>>(std::move(uris), DownloadMediaType::Text,
                                            [](const DownloadElement& e) { return e.text; });
}

Task<QList<std::optional<QByteArray>>> SmartStreamingLoader::LoadRawBytesOfManyFiles(QStringList uris)
{
    return LoadMany<std::optional<QByteArray>>(std::move(uris), DownloadMediaType::Bytes,
                                               [](const DownloadElement& e) { return e.bytes; });
}

Task<QList<Texture>> SmartStreamingLoader::LoadManyTextures(QStringList uris)
{
    // LoadFiles does not compare media types, so an address pooled as text gives a null texture at
    // its position, not an exception.
    return LoadMany<Texture>(std::move(uris), DownloadMediaType::Texture,
                             [](const DownloadElement& e) { return e.texture; });
}

Task<QList<AudioClipRef>> SmartStreamingLoader::LoadManyAudioClips(QStringList uris)
{
    return LoadMany<AudioClipRef>(std::move(uris), DownloadMediaType::Audio,
                                  [](const DownloadElement& e) { return e.audioClip; });
}

Task<QList<AssetBundleRef>> SmartStreamingLoader::LoadManyAssetBundles(QStringList uris)
{
    return LoadMany<AssetBundleRef>(std::move(uris), DownloadMediaType::AssetBundle,
                                    [](const DownloadElement& e) { return e.assetBundle; });
}

void SmartStreamingLoader::CleanUp(bool keepPersistentFiles)
{
    LogActivity(QStringLiteral("Clean up"));
    _cache.ClearPool();
    // In pool mode the cache folder is left alone even when keepPersistentFiles is false.
    if (!keepPersistentFiles && _cacheMode == CacheMode::Persistent) {
        _cache.ClearPersistentData();
    }
}

float SmartStreamingLoader::GetProgressOf(const QString& uri)
{
    if (_cacheMode == CacheMode::RamPool && _cache.Contains(uri)) {
        return 1;
    }
    // An older file may exist while its address is queued or downloading again, so the file counts
    // as finished only when the queue has no work for it.
    if (_cacheMode == CacheMode::Persistent && !_queue.IsElementInQueue(uri) && !_queue.IsElementBeingDownloaded(uri) &&
        _cache.Contains(uri)) {
        return 1;
    }
    return _queue.GetProgressOf(uri);
}

SmartStreamingService::SmartStreamingService(QObject* parent)
    : Component(parent), _smartStreamingLoader(new SmartStreamingLoader(this))
{
}

void SmartStreamingService::OnCreate()
{
    // Until this runs the cache is in its default pool mode, so requests belong after it.
    _smartStreamingLoader->SetMode(Mode());
    _smartStreamingLoader->logActivity = _logActivity;
}

void SmartStreamingService::OnRemove()
{
    if (_cleanUpOnRemove) {
        // Passing false deletes the cache files too in persistent mode; they outlast the component
        // only with _cleanUpOnRemove off.
        _smartStreamingLoader->CleanUp(false);
    }
}

}  // namespace folivo::streaming
