#include "FrameSource.h"

#include "CameraSource.h"
#include "FileSource.h"

namespace folivo::vision {

std::unique_ptr<FrameSource> FrameSource::Create(const QString& path, QObject* parent)
{
    if (path.isEmpty()) {
        return std::make_unique<CameraSource>(parent);
    }
    return std::make_unique<FileSource>(path, parent);
}

}  // namespace folivo::vision
