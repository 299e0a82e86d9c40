/*
 * Answers storage queries by method name through QStorageInfo, and lets a replacement object take
 * over by way of Current(). Unknown method names give an empty path or 0.
 */
#include "frame/native/DiskUtils.h"

#include <QDir>
#include <QStorageInfo>

namespace folivo {

namespace {
const DiskUtils* current = nullptr;
}

QString DiskUtils::RootPath(const QString& method) const
{
    if (method == QLatin1String("getInternalPath")) {
        return QStorageInfo(QDir::homePath()).rootPath();
    }
    return {};
}

qint64 DiskUtils::Space(const QString& method, const QString& path) const
{
    const QStorageInfo volume(path);
    if (!volume.isValid()) {
        return 0;
    }
    if (method == QLatin1String("totalSpace")) {
        return volume.bytesTotal();
    }
    if (method == QLatin1String("freeSpace")) {
        // Available bytes can be fewer than free bytes, as some may be reserved. With 100 total,
        // 20 free and 15 available, "freeSpace" is 15 and "busySpace" is 80.
        return volume.bytesAvailable();
    }
    if (method == QLatin1String("busySpace")) {
        return volume.bytesTotal() - volume.bytesFree();
    }
    return 0;
}

const DiskUtils& DiskUtils::Current()
{
    static const DiskUtils desktop;
    return current != nullptr ? *current : desktop;
}

void DiskUtils::SetCurrent(const DiskUtils* utils)
{
    // Only the pointer is kept, so the object must outlive its use here.
    current = utils;
}

}  // namespace folivo
