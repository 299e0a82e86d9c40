/*
 * Reads, writes, copies and moves whole files, and works out where the app's data lives on the
 * device. Text reads and copies are built on the byte read, and copies also on the byte write, so
 * they share the rules of those two. Storage roots and space figures come from DiskUtils, while
 * the package name is cut out of the cache path; the two together give the app folder on a card.
 * The one piece of state kept here is the streaming-assets override.
 */
#include "frame/util/MUFileManager.h"

#include "frame/native/DiskUtils.h"
#include "frame/settings/IOConfig.h"
#include "platform/core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace folivo {

namespace {
// A function-local static is built on first use, so it is ready even for code that runs during
// static initialization.
QString& StreamingAssets()
{
    static QString path;
    return path;
}

// Because this never returns, callers may go on as if the check had passed, as CopyFile does when
// it dereferences `bytes`. The message is stored as UTF-8, which is how CopyFile decodes it for
// the log.
[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}
}  // namespace

// Bytes that are not valid UTF-8 do not make the read fail; Qt puts replacement characters in
// their place.
std::optional<QString> MUFileManager::ReadTextFile(const QString& path)
{
    auto bytes = ReadBytesFromFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

bool MUFileManager::FileExists(const QString& path)
{
    // False for a folder, true for a link that leads to a file.
    return QFileInfo(path).isFile();
}

std::optional<QByteArray> MUFileManager::ReadBytesFromFile(const QString& path)
{
    QFile file(path);
    // A file that exists but cannot be opened also answers nothing, so callers cannot tell it from
    // a missing one.
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.isNull()) {
        bytes = QByteArray("");  // an empty file is an empty text, not none
    }
    return bytes;
}

void MUFileManager::WriteBytesToPath(const QByteArray& bytes, const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place of the target on commit. If any
    // step fails, the old content stays as it was. The folder must already exist, as it is not
    // created here.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // The two-argument form of arg() fills both places in one pass, so a "%2" inside the path
        // is left alone.
        Fail(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    }
}

// The whole file passes through memory, and an existing target is replaced, whereas Move refuses
// one.
bool MUFileManager::CopyFile(const QString& fromPath, const QString& toPath)
{
    try {
        const auto bytes = ReadBytesFromFile(fromPath);
        if (!bytes) {
            Fail(QStringLiteral("no file %1").arg(fromPath));
        }
        WriteBytesToPath(*bytes, toPath);
        return true;
    } catch (const std::exception& e) {
        Log::Warning(QStringLiteral("CopyFile failed: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

void MUFileManager::DeleteFile(const QString& path)
{
    QFile file(path);
    // A file that is already gone counts as deleted.
    if (file.exists() && !file.remove()) {
        Fail(QStringLiteral("Could not delete %1: %2").arg(path, file.errorString()));
    }
}

void MUFileManager::Move(const QString& pathFrom, const QString& pathTo)
{
    if (QFileInfo::exists(pathTo)) {
        Fail(QStringLiteral("Could not move %1: %2 exists").arg(pathFrom, pathTo));
    }
    if (!QFile::copy(pathFrom, pathTo)) {
        Fail(QStringLiteral("Could not copy %1 to %2").arg(pathFrom, pathTo));
    }
    // Deleting comes last, so a failed copy leaves the source untouched. If the delete itself
    // throws, both files remain.
    DeleteFile(pathFrom);
}

QString MUFileManager::GetStreamingAssetsPath()
{
    // An empty path means unset, so setting an empty one brings the default back.
    if (StreamingAssets().isEmpty()) {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("streaming-assets"));
    }
    return StreamingAssets();
}

void MUFileManager::SetStreamingAssetsPath(const QString& path)
{
    StreamingAssets() = path;
}

QString MUFileManager::GetPersistantDataPath()
{
    QString result = IOConfig::PersistentDataPath();
    // Without a card or a package name there is no app folder on the card, only the shared one above it.
    if (!GetRootPath(QStringLiteral("getExternalSDPath")).isEmpty() && !GetBundleID().isEmpty()) {
        const QString sd = externalSDAppPath();
        // The card's folder is used only if it is already there; it is not created.
        if (QFileInfo(sd).isDir()) {
            result = sd;
        }
    }
    Log::Info(QStringLiteral("MUFileManager GetPersistantDataPath() : ") + result);
    Log::Info(QStringLiteral("persistent data folder: ") + IOConfig::PersistentDataPath());
    return result;
}

std::optional<QString> MUFileManager::GetTexturePath(const QString& fileName)
{
    Log::Info(QStringLiteral("GetTexturePath()"));
    QString path = GetPersistantDataPath() + QLatin1Char('/') + fileName;
    Log::Info(QStringLiteral("path = ") + path);
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    return path;
}

bool MUFileManager::TextureExists(const QString& fileName)
{
    return QFileInfo::exists(GetPersistantDataPath() + QLatin1Char('/') + fileName);
}

QString MUFileManager::GetRootPath(const QString& methodName)
{
    Log::Info(QStringLiteral("Calling GetRootPath() with method:") + methodName);
    return DiskUtils::Current().RootPath(methodName);
}

QString MUFileManager::GetAppPath(const QString& methodName)
{
    Log::Info(QStringLiteral("Calling GetAppPath() with method:") + methodName);
    // With the root "/mnt/card" and the package "org.example.app" this gives
    // "/mnt/card/Android/data/org.example.app".
    return GetRootPath(methodName) + STDPATH + QLatin1Char('/') + GetBundleID();
}

qint64 MUFileManager::GetTotalSpace(const QString& path)
{
    Log::Info(QStringLiteral("Calling GetTotalSpace() with path:") + path);
    return DiskUtils::Current().Space(QStringLiteral("totalSpace"), path);
}

qint64 MUFileManager::GetFreeSpace(const QString& path)
{
    Log::Info(QStringLiteral("Calling GetFreeSpace() with path:") + path);
    return DiskUtils::Current().Space(QStringLiteral("freeSpace"), path);
}

qint64 MUFileManager::GetBusySpace(const QString& path)
{
    Log::Info(QStringLiteral("Calling GetBusySpace() with path:") + path);
    return DiskUtils::Current().Space(QStringLiteral("busySpace"), path);
}

QString MUFileManager::BundleIdFromCachePath(const QString& cachePath)
{
    // The closing slash keeps a folder such as "/Android/database" from matching. From
    // "/x/Android/data/org.example.app/cache" the rest is "org.example.app/cache", and its first
    // section is the package name. A path without the marker gives an empty name, which makes
    // GetPersistantDataPath stay with its default folder.
    const QString marker = STDPATH + QLatin1Char('/');
    const qsizetype at = cachePath.indexOf(marker);
    if (at < 0) {
        return {};
    }
    const QString rest = cachePath.mid(at + marker.size());
    return rest.section(QLatin1Char('/'), 0, 0);
}

QString MUFileManager::GetBundleID()
{
    const QString id = BundleIdFromCachePath(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    Log::Info(QStringLiteral("Calling GetBundleID() returned:") + id);
    return id;
}

}  // namespace folivo
