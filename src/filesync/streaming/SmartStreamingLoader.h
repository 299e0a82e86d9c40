/*
 * Offers content behind an address as awaitable tasks, one by one or as lists, for five kinds of
 * result: text, raw bytes, textures, audio clips and asset bundles. The loader holds its cache and
 * its queue by value, so both live exactly as long as it does. The scene component holds a pointer
 * to a loader and passes the load, clean-up and progress calls straight on to it. Its cache mode
 * accessors work on its own scene value instead, while its logging accessors work on the loader.
 */
#pragma once

#include "filesync/streaming/SmartStreamingCache.h"
#include "filesync/streaming/SmartStreamingQueue.h"
#include "platform/scene/Component.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <stdexcept>

namespace folivo::streaming {

// The requested media type differs from the one an address was cached with.
class MediaTypeMismatch : public std::invalid_argument {
public:
    // what() gives only the fixed sentence; the address travels separately in parameter.
    explicit MediaTypeMismatch(QString uri)
        : std::invalid_argument("Requested media type does not match cached file."), parameter(std::move(uri))
    {
    }
    // Visible only to code that catches this type itself, since the base classes know just the
    // message.
    QString parameter;
};

// Loads what lies behind an address, from its cache when it can and otherwise through its download queue.
class SmartStreamingLoader : public QObject {
    Q_OBJECT
public:
    explicit SmartStreamingLoader(QObject* parent = nullptr);

    CacheMode Mode() const { return _cacheMode; }
    void SetMode(CacheMode mode);
    // SmartStreamingService reads and writes this field directly through its LogActivity
    // accessors.
    bool logActivity = false;

    // Addresses are taken by value because a task can outlive the caller's string. The optional
    // keeps "no content" apart from an empty text.
    Task<std::optional<QString>> LoadText(QString uri);
    Task<std::optional<QByteArray>> LoadRawBytesOfFile(QString uri);
    Task<Texture> LoadTexture(QString uri);
    Task<AudioClipRef> LoadAudioClip(QString uri);
    Task<AssetBundleRef> LoadAssetBundle(QString uri);
    // Each entry is optional by itself, so one address can be without content while the others
    // have theirs.
    Task<QList<std::optional<QString>>> LoadManyTexts(QStringList uris);
    Task<QList<std::optional<QByteArray>>> LoadRawBytesOfManyFiles(QStringList uris);
    Task<QList<Texture>> LoadManyTextures(QStringList uris);
    Task<QList<AudioClipRef>> LoadManyAudioClips(QStringList uris);
    Task<QList<AssetBundleRef>> LoadManyAssetBundles(QStringList uris);

    void CleanUp(bool keepPersistentFiles = false);
    float GetProgressOf(const QString& uri);

    // The reference points into this loader and must not be kept longer than it.
    SmartStreamingCache& Cache() { return _cache; }
    SmartStreamingQueue& Queue() { return _queue; }

private:
    Task<ElementRef> LoadFile(QString uri, DownloadMediaType mediaType);
    Task<QList<ElementRef>> LoadFiles(QStringList uris, DownloadMediaType mediaType);
    void OnDownloadComplete(const ElementRef& element);
    void LogActivity(const QString& text) const;

    // T appears in no parameter, so callers have to name it, while Field is deduced from the last
    // argument.
    template <typename T, typename Field>
    Task<QList<T>> LoadMany(QStringList uris, DownloadMediaType type, Field field);

    // The queue has a cacheMode of its own with the same default, and that one is given to new
    // elements.
    CacheMode _cacheMode = CacheMode::RamPool;
    SmartStreamingCache _cache;
    SmartStreamingQueue _queue;
};

// The scene component that holds one loader, configured from scene values.
class SmartStreamingService : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _cacheMode MEMBER _cacheModeValue)
    Q_PROPERTY(bool _cleanUpOnRemove MEMBER _cleanUpOnRemove)
    Q_PROPERTY(bool _logActivity MEMBER _logActivity)
public:
    explicit SmartStreamingService(QObject* parent = nullptr);

    // Changes made through this reference, such as a new mode, do not show in _cacheModeValue.
    SmartStreamingLoader& Loader() { return *_smartStreamingLoader; }
    // Answers from the scene value, not from the loader.
    CacheMode Mode() const { return static_cast<CacheMode>(_cacheModeValue); }
    void SetMode(CacheMode mode) { _cacheModeValue = static_cast<int>(mode); }
    bool LogActivity() const { return _smartStreamingLoader->logActivity; }
    void SetLogActivity(bool on) { _smartStreamingLoader->logActivity = on; }

    Task<std::optional<QString>> LoadText(QString uri) { return _smartStreamingLoader->LoadText(std::move(uri)); }
    Task<std::optional<QByteArray>> LoadRawBytesOfFile(QString uri)
    {
        return _smartStreamingLoader->LoadRawBytesOfFile(std::move(uri));
    }
    Task<Texture> LoadTexture(QString uri) { return _smartStreamingLoader->LoadTexture(std::move(uri)); }
    Task<AudioClipRef> LoadAudioClip(QString uri) { return _smartStreamingLoader->LoadAudioClip(std::move(uri)); }
    Task<AssetBundleRef> LoadAssetBundle(QString uri) { return _smartStreamingLoader->LoadAssetBundle(std::move(uri)); }
    Task<QList<std::optional<QString>>> LoadManyTexts(QStringList uris)
    {
        return _smartStreamingLoader->LoadManyTexts(std::move(uris));
    }
    Task<QList<std::optional<QByteArray>>> LoadRawBytesOfManyFiles(QStringList uris)
    {
        return _smartStreamingLoader->LoadRawBytesOfManyFiles(std::move(uris));
    }
    Task<QList<Texture>> LoadManyTextures(QStringList uris)
    {
        return _smartStreamingLoader->LoadManyTextures(std::move(uris));
    }
    Task<QList<AudioClipRef>> LoadManyAudioClips(QStringList uris)
    {
        return _smartStreamingLoader->LoadManyAudioClips(std::move(uris));
    }
    Task<QList<AssetBundleRef>> LoadManyAssetBundles(QStringList uris)
    {
        return _smartStreamingLoader->LoadManyAssetBundles(std::move(uris));
    }
    void CleanUp(bool keepPersistentFiles = false) { _smartStreamingLoader->CleanUp(keepPersistentFiles); }
    float GetProgressOf(const QString& uri) { return _smartStreamingLoader->GetProgressOf(uri); }

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    SmartStreamingLoader* _smartStreamingLoader;
    // A plain number so that the scene property can set it; it has to be the value of a CacheMode
    // enumerator, as Mode() just casts it.
    int _cacheModeValue = 0;
    bool _cleanUpOnRemove = false;
    bool _logActivity = false;
};

}  // namespace folivo::streaming
