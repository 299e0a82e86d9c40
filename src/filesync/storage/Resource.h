#pragma once

#include "filesync/client/WireProtocol.h"

#include <QString>

namespace folivo::filesync {

// One row of the resource table: a mirrored file or directory with the service's id and hash.
struct Resource {
    qint64 Id = 0;
    QString Name;
    QString Extension;
    QString Path;
    qint64 ParentId = 0;
    bool IsDirectory = false;
    PlatformType Platform = PlatformType::Unset;
    int Version = 0;
    qint64 LastModified = 0;  // -1 marks a directory that must be compared again
    QString Hash;             // empty marks a row that must be compared again
    qint64 Size = 0;

    static Resource Root();
    static Resource CreateFromMetaData(const ResourceMetaData& remote);

    bool operator==(const Resource& other) const
    {
        return Id == other.Id && IsDirectory == other.IsDirectory && Name == other.Name &&
               Extension == other.Extension && Path == other.Path && Platform == other.Platform && Hash == other.Hash &&
               LastModified == other.LastModified && ParentId == other.ParentId && Size == other.Size;
    }
};

inline Resource Resource::Root()
{
    Resource r;
    r.Id = 1;
    r.ParentId = 0;
    r.IsDirectory = true;
    r.Platform = PlatformType::None;
    r.Name = QStringLiteral("/");
    r.Path = QStringLiteral("/");
    return r;
}

inline Resource Resource::CreateFromMetaData(const ResourceMetaData& remote)
{
    Resource r;
    r.Id = remote.id;
    r.Name = remote.name;
    r.Extension = remote.extension;
    r.Path = remote.path;
    r.IsDirectory = remote.directory;
    r.ParentId = remote.parentId;
    r.Size = remote.size;
    r.Hash = remote.hash;
    r.LastModified = remote.lastModified;
    r.Platform = remote.platform;
    return r;
}

}  // namespace folivo::filesync
