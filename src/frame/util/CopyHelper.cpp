/*
 * Walks a streaming-assets folder with its subfolders, hidden files included, and writes the files
 * that have no counterpart yet under the persistent data path. Existing targets are not
 * overwritten, so a run that ended in an exception can be repeated and goes on with what is
 * missing. The result counts only the files written in this run.
 */
#include "frame/util/CopyHelper.h"

#include "frame/settings/IOConfig.h"
#include "frame/util/MUFileManager.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <stdexcept>

namespace folivo {

int CopyHelper::CopyFromStreamingAssets(const QString& folderIn, const QString& folderOut, bool verbose)
{
    const QString sourceRoot = IOConfig::Join(MUFileManager::GetStreamingAssetsPath(), folderIn);
    QString targetRoot = IOConfig::Join(IOConfig::PersistentDataPath(), folderOut);
    // What is left of a source path below its root normally begins with a slash, so one kept here
    // would be doubled.
    while (targetRoot.endsWith(QLatin1Char('/')) || targetRoot.endsWith(QLatin1Char('\\'))) {
        targetRoot.chop(1);
    }
    int copied = 0;
    QDirIterator it(sourceRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        QString relative = source;
        relative.remove(sourceRoot);
        const QString target = targetRoot + relative;
        // An existing target stays even if its contents differ from the source.
        if (QFileInfo::exists(target) || source.endsWith(QLatin1String(".meta"))) {
            continue;
        }
        const auto bytes = MUFileManager::ReadBytesFromFile(source);
        if (!bytes) {
            throw std::runtime_error(QStringLiteral("Could not read %1").arg(source).toStdString());
        }
        // mkpath creates missing parents too and also succeeds when the folder is already there.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            throw std::runtime_error(QStringLiteral("Could not create the folder of %1").arg(target).toStdString());
        }
        MUFileManager::WriteBytesToPath(*bytes, target);
        ++copied;
        if (verbose) {
            Log::Info(QStringLiteral("Copied ") + source + QStringLiteral(" into ") + target);
        }
    }
    return copied;
}

}  // namespace folivo
