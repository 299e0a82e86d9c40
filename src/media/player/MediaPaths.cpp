/*
 * Builds the folders of books and chapters under one data root and joins content names to them.
 * Folder names must be single path segments, while a file name may contain subfolders and is
 * checked after joining. A refusal is an empty string, which the later steps pass on as empty, so
 * callers test only the final result. SetDataRoot has to run before paths are built, because the
 * root starts empty.
 */
#include "media/player/MediaPaths.h"

#include <QDir>
#include <QFileInfo>

namespace folivo {

namespace {

QString& Root()
{
    static QString root;
    return root;
}

// A book or chapter folder name is one plain path segment.
bool IsSegment(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

}  // namespace

void MediaPaths::SetDataRoot(const QString& root)
{
    Root() = QDir::cleanPath(root);
}

QString MediaPaths::DataRoot()
{
    return Root();
}

QString MediaPaths::BookFolder(const QString& book)
{
    return IsSegment(book) ? Root() + QStringLiteral("/files/books/") + book : QString();
}

QString MediaPaths::UnzippedBookFolder(const QString& book)
{
    return IsSegment(book) ? Root() + QStringLiteral("/unzippedFiles/books/") + book : QString();
}

QString MediaPaths::ChapterFolder(const QString& book, const QString& chapter)
{
    return IsSegment(book) && IsSegment(chapter) ? BookFolder(book) + QStringLiteral("/data/content/") + chapter
                                                 : QString();
}

QString MediaPaths::UnzippedChapterFolder(const QString& book, const QString& chapter)
{
    return IsSegment(book) && IsSegment(chapter) ? UnzippedBookFolder(book) + QStringLiteral("/data/content/") + chapter
                                                 : QString();
}

bool MediaPaths::IsInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty()) {
        return false;
    }
    // Cleaning resolves ".." before the comparison, and the added "/" keeps "books/ab" from
    // counting as inside "books/a".
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(cleanFolder + QLatin1Char('/'))) {
        return false;
    }
    // A link inside the folder must not lead out of it either: compare the real places of what exists.
    QString existing = clean;
    // canonicalFilePath is empty for a path that does not exist, so climb to the nearest existing
    // ancestor. For a new "a/b.mp3" with no "a" yet, the climb ends at the folder itself, which is
    // why equality is accepted below.
    while (!QFileInfo::exists(existing) && existing.size() > cleanFolder.size()) {
        existing = QFileInfo(existing).path();
    }
    const QString realFolder = QFileInfo(cleanFolder).canonicalFilePath();
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (realFolder.isEmpty() || real.isEmpty()) {
        return true;  // nothing of it exists yet: the clean path decides
    }
    return real == realFolder || real.startsWith(realFolder + QLatin1Char('/'));
}

QString MediaPaths::Inside(const QString& limit, const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\'))) {
        return {};
    }
    // The limit may be wider than the folder: from chapter "c1", the name "../c2/a.png" gives a
    // path in "c2", accepted because it stays inside the book.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    return IsInside(path, limit) ? path : QString();
}

QString MediaPaths::ContentFile(const MediaContent& content, const QString& name)
{
    QString mirrored =
        Inside(BookFolder(content.bookDirectory), ChapterFolder(content.bookDirectory, content.chapterFolder), name);
    if (!mirrored.isEmpty() && QFileInfo(mirrored).isFile()) {
        return mirrored;
    }
    // This path is returned without a look at the disk, so the file may not exist. A mirrored
    // directory of that name also ends up here, since only a regular file is taken above.
    return Inside(UnzippedBookFolder(content.bookDirectory),
                  UnzippedChapterFolder(content.bookDirectory, content.chapterFolder), name);
}

}  // namespace folivo
