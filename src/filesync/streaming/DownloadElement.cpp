/*
 * Downloads one address and leaves the result either as decoded content in the element or as a
 * file in the cache folder, depending on the cache mode. The file name is computed from the
 * address alone, so a later reader that hashes the same address arrives at the same path. In
 * persistent mode the element stays without content and the file has to be read back separately.
 * Errors go to the log and otherwise show only as missing content.
 */
#include "filesync/streaming/DownloadElement.h"

#include "platform/core/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace folivo::streaming {

namespace {
QString& DataFolder()
{
    // The default is computed on first use; the getter and the setter share this one string
    // through the returned reference.
    static QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("folivo"));
    return folder;
}
}  // namespace

QString PersistentTempPath()
{
    return QDir(DataFolder()).filePath(QStringLiteral("smartStreamingCache"));
}

// Call it while no persistent download runs: Download builds the part path before its wait and the
// target path after it. Existing files are not moved.
void SetPersistentDataFolder(const QString& folder)
{
    DataFolder() = folder;
}

Texture DecodeTexture(const QByteArray& bytes)
{
    auto image = std::make_shared<QImage>();
    if (!image->loadFromData(bytes) || image->isNull()) {
        return nullptr;
    }
    return image;
}

// The hash reads the member because the parameter has been moved from; this relies on _uri being
// declared before _fileName.
DownloadElement::DownloadElement(QString uri, DownloadMediaType mediaType, CacheMode cacheMode)
    : _uri(std::move(uri)), _fileName(GenerateFileName(_uri)), _mediaType(mediaType), _cacheMode(cacheMode)
{
}

QString DownloadElement::GenerateFileName(const QString& uri)
{
    // The 16 digest bytes become 32 upper-case hex digits, so slashes or question marks in the
    // address never reach the file name.
    return QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool DownloadElement::IsMediaLoaded() const
{
    switch (_mediaType) {
        case DownloadMediaType::Bytes:
            // Presence counts, not length: an empty body is loaded content here and for text,
            // while an empty audio clip is not.
            return bytes.has_value();
        case DownloadMediaType::Texture:
            return texture != nullptr && !texture->isNull();
        case DownloadMediaType::Audio:
            return audioClip != nullptr && !audioClip->IsEmpty();
        case DownloadMediaType::AssetBundle:
            return assetBundle != nullptr && assetBundle->IsLoaded();
        case DownloadMediaType::Text:
        default:
            return text.has_value();
    }
}

float DownloadElement::GetProgress() const
{
    // Falls back to 0 once Download has released its request, so completion cannot be read from
    // this value.
    return _downloadRequest ? static_cast<float>(_downloadRequest->Progress()) : 0.0f;
}

Task<> DownloadElement::Download()
{
    net::HttpRequest request;
    request.url = QUrl(_uri);
    QString part;
    if (_cacheMode == CacheMode::Persistent) {
        QDir().mkpath(PersistentTempPath());
        // Written beside the cache file and renamed when complete: a failed or cut download is never a cache file.
        part = QDir(PersistentTempPath()).filePath(_fileName + QStringLiteral(".part"));
        request.saveTo = part;
    }
    _downloadRequest = net::HttpReply::Start(request);
    // This copy keeps the reply alive across the waits, independently of the member.
    const auto reply = _downloadRequest;
    while (!reply->IsDone()) {
        co_await net::NextFrameOrDone(reply);
    }
    const bool failed = !reply->ErrorText().isEmpty();
    if (failed) {
        Log::Error(reply->ErrorText());
    }
    if (_cacheMode == CacheMode::Persistent) {
        const QString target = QDir(PersistentTempPath()).filePath(_fileName);
        if (failed) {
            QFile::remove(part);
        } else {
            // QFile::rename does not overwrite, so an earlier cache file has to go first.
            QFile::remove(target);
            if (!QFile::rename(part, target)) {
                Log::Error(QStringLiteral("Cannot store the cache file of %1").arg(_uri));
                QFile::remove(part);
            }
        }
    } else {
        // The content is taken from the finished request; a failed one logs its error a second time.
        auto body = [&]() -> std::optional<QByteArray> {
            if (failed) {
                Log::Error(reply->ErrorText());
                return std::nullopt;
            }
            return reply->Body();
        };
        switch (_mediaType) {
            case DownloadMediaType::Bytes:
                bytes = body();
                break;
            case DownloadMediaType::Texture:
                if (auto b = body()) {
                    texture = DecodeTexture(*b);
                }
                break;
            case DownloadMediaType::Audio:
                if (auto b = body()) {
                    audioClip = std::make_shared<AudioClip>(AudioClip{_uri, *b, {}});
                }
                break;
            case DownloadMediaType::AssetBundle:
                if (auto b = body()) {
                    assetBundle = AssetBundle::FromData(*b);
                }
                break;
            case DownloadMediaType::Text:
            default:
                if (auto b = body()) {
                    text = QString::fromUtf8(*b);
                }
                break;
        }
    }
    _downloadRequest.reset();
}

}  // namespace folivo::streaming
