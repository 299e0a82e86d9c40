/*
 * Looks up, deletes and checks what is stored on this device, keeping the rows of _storageDb and
 * the files on disk in step. RemoveLocal and the integrity check start from a row and compare or
 * delete what lies at its path, while Purge clears the table and the whole folder. The disk work
 * of CheckIntegrity and Purge goes through OnWorker; RemoveLocal deletes directly.
 */
#include "filesync/FileSyncer.h"

#include "platform/scene/Await.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFileInfo>

namespace folivo::filesync {

bool FileSyncer::IsLocalPathExisting(QString path)
{
    return _storageDb->GetResourceByPath(path).has_value();
}

Task<> FileSyncer::RemoveLocal(QString path)
{
    std::optional<Resource> row = _storageDb->GetResourceByPath(path);
    if (!row) {
        // After the table was made anew, what was downloaded before has no rows; the pupil must still be able
        // to delete it.
        if (!_storageDb->WasRemade() || path == QStringLiteral("/")) {
            // A missing row normally ends the call quietly, and "/" is refused even after a
            // remake.
            co_return;
        }
        const QFileInfo info(GetLocalPath(path));
        if (info.exists()) {
            Resource stray;
            stray.Path = path;
            stray.IsDirectory = info.isDir();
            DeleteLocal(stray);
        }
        co_return;
    }
    DeleteLocal(*row);
    _storageDb->Remove(*row);
    co_await NextFrame();
}

void FileSyncer::CheckIntegritySynchron()
{
    for (const Resource& row : _storageDb->GetAllResources()) {
        const QString local = GetLocalPath(row.Path);
        const QFileInfo info(local);
        // The kind has to match too: a folder row whose path now holds a plain file counts as
        // absent and is dropped.
        const bool present = row.IsDirectory ? info.isDir() : info.isFile();
        if (!present) {
            _storageDb->Remove(row);
        }
    }
}

Task<> FileSyncer::CheckIntegrity()
{
    auto check = [this] { CheckIntegritySynchron(); };
    co_await OnWorker(std::move(check));
}

Task<> FileSyncer::Purge()
{
    // The table goes first, so when the wipe throws, it has already been purged.
    _storageDb->Purge();
    // The worker gets its own copy of the root, so it does not reach into this object.
    auto wipe = [root = _storageRoot] {
        QDir dir(root);
        if (!dir.exists()) {
            throw std::runtime_error(QStringLiteral("Could not find a part of the path '%1'.").arg(root).toStdString());
        }
        if (!dir.removeRecursively()) {
            throw std::runtime_error(QStringLiteral("Cannot delete %1").arg(root).toStdString());
        }
    };
    co_await OnWorker(std::move(wipe));
}

int FileSyncer::GetDataVersion()
{
    return _storageDb->GetDataVersion();
}

void FileSyncer::Dispose()
{
    _storageDb->Dispose();
}

}  // namespace folivo::filesync
