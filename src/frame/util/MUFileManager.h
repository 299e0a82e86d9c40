#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace folivo {

// Whole-file reads and writes, and the phone's storage roots. Reads of a missing file answer nothing; writes,
// moves and deletes throw std::runtime_error with the file system's reason.
class MUFileManager {
public:
    static inline const QString STDPATH = QStringLiteral("/Android/data");

    static std::optional<QString> ReadTextFile(const QString& path);  // UTF-8
    static bool FileExists(const QString& path);
    static std::optional<QByteArray> ReadBytesFromFile(const QString& path);
    static void WriteBytesToPath(const QByteArray& bytes, const QString& path);
    // Copies a file; a failure is logged and otherwise ignored. Returns whether it worked.
    static bool CopyFile(const QString& fromPath, const QString& toPath);
    static void DeleteFile(const QString& path);
    // Copies (failing when `pathTo` exists), then deletes `pathFrom`.
    static void Move(const QString& pathFrom, const QString& pathTo);

    // The app package's streaming-assets folder: "streaming-assets" beside the program unless set.
    static QString GetStreamingAssetsPath();
    static void SetStreamingAssetsPath(const QString& path);
    // The external SD card's app folder when it exists, else the persistent data folder.
    static QString GetPersistantDataPath();
    static std::optional<QString> GetTexturePath(const QString& fileName);
    static bool TextureExists(const QString& fileName);

    static QString internalRootPath() { return GetRootPath(QStringLiteral("getInternalPath")); }
    static QString internalSDRootPath() { return GetRootPath(QStringLiteral("getInternalSDPath")); }
    static QString externalSDRootPath() { return GetRootPath(QStringLiteral("getExternalSDPath")); }
    static QString internalAppPath() { return GetAppPath(QStringLiteral("getInternalPath")); }
    static QString internalSDAppPath() { return GetAppPath(QStringLiteral("getInternalSDPath")); }
    static QString externalSDAppPath() { return GetAppPath(QStringLiteral("getExternalSDPath")); }
    static QString GetRootPath(const QString& methodName);
    static QString GetAppPath(const QString& methodName);
    static qint64 GetTotalSpace(const QString& path);
    static qint64 GetFreeSpace(const QString& path);
    static qint64 GetBusySpace(const QString& path);

    // The app's package name, read from the temporary cache path (".../Android/data/<package>/cache").
    static QString GetBundleID();
    static QString BundleIdFromCachePath(const QString& cachePath);
};

}  // namespace folivo
