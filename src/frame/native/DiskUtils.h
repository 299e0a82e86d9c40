#pragma once

#include <QString>

namespace folivo {

// The storage roots and space queries that a phone's own disk helper answers: the methods "getInternalPath",
// "getInternalSDPath" and "getExternalSDPath" answer a root folder (empty when there is none); "totalSpace",
// "freeSpace" and "busySpace" answer bytes of the volume that holds a path. The desktop form has one internal
// root and no SD card.
class DiskUtils {
public:
    virtual ~DiskUtils() = default;
    virtual QString RootPath(const QString& method) const;
    virtual qint64 Space(const QString& method, const QString& path) const;

    static const DiskUtils& Current();
    static void SetCurrent(const DiskUtils* utils);  // null restores the desktop form
};

}  // namespace folivo
