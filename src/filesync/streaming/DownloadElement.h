#pragma once

#include "platform/assets/AssetBundle.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Event.h"
#include "platform/scene/Task.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace folivo::streaming {

enum class DownloadMediaType : int { Text = 0, Bytes = 1, Texture = 2, Audio = 3, AssetBundle = 4 };
enum class CacheMode : int { RamPool = 0, Persistent = 1 };

using Texture = std::shared_ptr<QImage>;
using AudioClipRef = std::shared_ptr<AudioClip>;
using AssetBundleRef = std::shared_ptr<AssetBundle>;

// The folder of the persistent cache: one file per address, named by the address's digest.
QString PersistentTempPath();
void SetPersistentDataFolder(const QString& folder);

// One address to load, and what was loaded from it. Content objects are shared, never copied.
class DownloadElement {
public:
    DownloadElement(QString uri, DownloadMediaType mediaType, CacheMode cacheMode);

    const QString& URI() const { return _uri; }
    const QString& FileName() const { return _fileName; }
    DownloadMediaType MediaType() const { return _mediaType; }
    CacheMode Mode() const { return _cacheMode; }

    std::optional<QString> text;
    std::optional<QByteArray> bytes;
    Texture texture;
    AudioClipRef audioClip;
    AssetBundleRef assetBundle;

    // Downloads the address: into memory by media type, or (persistent) into its cache file. A network or HTTP
    // error is logged and leaves the element without content; it does not fail the task.
    Task<> Download();
    bool IsMediaLoaded() const;
    float GetProgress() const;

    static QString GenerateFileName(const QString& uri);

private:
    QString _uri;
    QString _fileName;
    DownloadMediaType _mediaType;
    CacheMode _cacheMode;
    std::shared_ptr<net::HttpReply> _downloadRequest;
};

using ElementRef = std::shared_ptr<DownloadElement>;

// Decodes the content of one media type from bytes; shared by downloads and the file cache.
Texture DecodeTexture(const QByteArray& bytes);

}  // namespace folivo::streaming
