/*
 * Deletes what a zip file left in the unzipped folder, and tells whether a stored zip is a real
 * archive or a text list of unpacked names. RemoveZipFilesContentForDirectory walks a folder and
 * hands its zips to RemoveZipFileContent, which removes either the folder named after the zip or
 * the files its list names. The zip has to be still on disk at that point, since its text is the
 * list. At the end a folder left without files is removed as well.
 */
#include "filesync/FileSyncer.h"

#include "platform/core/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace folivo::filesync {

void FileSyncer::RemoveZipFileContent(QString filePath)
{
    // Qt's path functions expect forward slashes; on Unix a backslash would otherwise stay part of
    // a name.
    filePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString mirrored = GetUnzippedPath(filePath);
    const QFileInfo mirroredInfo(mirrored);
    // Cleaning folds any ".." before the prefix test; the slash added there keeps a sibling such
    // as unzipped2 from passing as inside unzipped.
    const QString folder = QDir::cleanPath(mirroredInfo.absolutePath());
    // Nothing outside the zip's own unzipped folder is ever deleted, whatever the list or the name says.
    const bool folderInside = folder == _unzippedRoot || folder.startsWith(_unzippedRoot + QLatin1Char('/'));
    if (folderInside && QFileInfo::exists(filePath)) {
        // Only the last suffix is cut, so book.v2.zip looks for a folder named book.v2.
        const QString base = mirroredInfo.completeBaseName();
        const QString named = folder + QLatin1Char('/') + base;
        const bool plainName = !base.isEmpty() && base != QStringLiteral(".") && base != QStringLiteral("..") &&
                               !base.contains(QLatin1Char('/'));
        const QFileInfo namedInfo(named);
        if (plainName && namedInfo.isDir() && !namedInfo.isSymLink()) {
            QDir(named).removeRecursively();
        } else if (QFileInfo(filePath).size() == 0) {
            Log::Warning(QStringLiteral("File size was 0, this should never happen."));
        } else {
            QFile file(filePath);
            if (!file.open(QIODevice::ReadOnly)) {
                throw std::runtime_error(
                    QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()).toStdString());
            }
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // A real archive holds bytes, not names, so it leads to no deletions here.
            if (!CheckIfFileTextIsStillZipFile(lines)) {
                for (const QString& name : lines) {
                    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + name);
                    if (!target.startsWith(folder + QLatin1Char('/')) || name.startsWith(QLatin1Char('/')) ||
                        name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
                        continue;
                    }
                    const QFileInfo info(target);
                    // exists() follows links and is false for a dangling one, so isSymLink() is
                    // asked as well; such a link is itself removed below.
                    if (!info.exists() && !info.isSymLink()) {
                        continue;
                    }
                    if (info.isDir() && !info.isSymLink()) {
                        Log::Warning(QStringLiteral("Could not delete file in unzipped folder because Exception: %1 "
                                                    "was thrown")
                                         .arg(QStringLiteral("%1 is a folder").arg(target)));
                        continue;
                    }
                    QFile entry(target);
                    if (!entry.remove()) {
                        Log::Warning(QStringLiteral("Could not delete file in unzipped folder because Exception: %1 "
                                                    "was thrown")
                                         .arg(entry.errorString()));
                    }
                }
            }
        }
    }
    // This runs even when the zip is gone, and the unzipped root itself is kept.
    if (folderInside && folder != _unzippedRoot && CheckIfUnzipDirectoryIsEmptyRecursively(folder)) {
        QDir(folder).removeRecursively();
    }
}

void FileSyncer::RemoveZipFilesContentForDirectory(const QString& directoryPath)
{
    QDir dir(directoryPath);
    if (!dir.exists()) {
        return;
    }
    // Links are left out so the walk stays within this tree.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
        RemoveZipFilesContentForDirectory(dir.filePath(sub));
    }
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (IsZipFile(file)) {
            RemoveZipFileContent(dir.filePath(file));
        }
    }
}

bool FileSyncer::CheckIfFileTextIsStillZipFile(const QStringList& lines)
{
    if (lines.isEmpty()) {
        return false;
    }
    const QString& first = lines.first();
    if (first.size() < 4 || first[0] != QLatin1Char('P') || first[1] != QLatin1Char('K')) {
        return false;
    }
    const ushort a = first[2].unicode();
    const ushort b = first[3].unicode();
    // These pairs follow PK in zip record signatures, 3 and 4 for a local file header. The raw
    // values are compared, so a text starting with "PK34" does not match.
    return (a == 1 && b == 2) || (a == 3 && b == 4) || (a == 5 && b == 6) || (a == 7 && b == 8);
}

bool FileSyncer::CheckIfUnzipDirectoryIsEmptyRecursively(const QString& directoryPath)
{
    const QFileInfo info(directoryPath);
    if (!info.isDir()) {
        return false;
    }
    QDir dir(directoryPath);
    // Hidden and System entries count as content, so a dot file or, on Unix, a broken link keeps
    // the folder.
    if (!dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) {
        return false;
    }
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!CheckIfUnzipDirectoryIsEmptyRecursively(dir.filePath(sub))) {
            return false;
        }
    }
    return true;
}

}  // namespace folivo::filesync
