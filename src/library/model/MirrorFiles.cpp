/*
 * Vets names before they become paths and loads two kinds of JSON description from disk. The name
 * checks look at the text alone and never at the disk, so they also work for files that do not
 * exist yet. Both readers turn a JsonReadError into a log line and carry on without the data, so a
 * caller tests the pointer for null instead of catching.
 */
#include "library/model/MirrorFiles.h"

#include "platform/core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace folivo::library {

bool IsSafeFolderName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    // Both separators are refused on every platform, and a colon in second place rules out drive
    // prefixes such as "C:".
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           !(name.size() >= 2 && name.at(1) == QLatin1Char(':'));
}

bool IsSafeRelativePath(const QString& path)
{
    if (path.trimmed().isEmpty() || path.contains(QChar(0)) || path.startsWith(QLatin1Char('/')) ||
        path.startsWith(QLatin1Char('\\')) || (path.size() >= 2 && path.at(1) == QLatin1Char(':'))) {
        return false;
    }
    // Backslashes count as separators too: "a\..\b" splits into "a", "..", "b" and is refused,
    // while "a..b" is a single level and passes.
    const QStringList levels = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !levels.contains(QStringLiteral(".."));
}

BooksMetaDataPtr ReadCatalogueFile(const QString& filePath)
{
    // The first line is the one the app has always written; the second says why.
    auto failed = [&filePath](const QString& reason) {
        Log::Error(QStringLiteral("booksMetaData could not be generated! --> set to null"));
        Log::Warning(filePath + QStringLiteral(": ") + reason);
    };
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        failed(file.errorString());
        return nullptr;
    }
    try {
        BooksMetaDataPtr data = BooksMetaData::CreateFromString(QString::fromUtf8(file.readAll()));
        if (!data) {
            failed(QStringLiteral("the file is empty"));
        }
        return data;
    } catch (const JsonReadError& e) {
        failed(QString::fromStdString(e.what()));
        return nullptr;
    }
}

namespace {

BookContentDataPtr TryRead(const QString& path)
{
    try {
        BookContentDataPtr data = BookContentData::CreateFromFile(path);
        if (!data) {
            Log::Warning(QStringLiteral("The content description %1 is empty").arg(path));
        }
        return data;
    } catch (const JsonReadError& e) {
        Log::Warning(QStringLiteral("The content description %1 could not be read: %2")
                         .arg(path, QString::fromStdString(e.what())));
        return nullptr;
    }
}

}  // namespace

BookContentDataPtr ReadBookContentData(const QString& catalogueCopy, const QString& bookCopy, BookContentDataPtr held)
{
    const QFileInfo a(catalogueCopy);
    if (!a.isFile()) {
        return held;
    }
    const QFileInfo b(bookCopy);
    // Equal times or a missing book copy give false, so the catalogue's copy goes first on a tie.
    const bool bookCopyIsNewer = b.isFile() && a.lastModified() < b.lastModified();
    const QString first = bookCopyIsNewer ? bookCopy : catalogueCopy;
    if (BookContentDataPtr data = TryRead(first)) {
        return data;
    }
    const QString second = bookCopyIsNewer ? catalogueCopy : bookCopy;
    // The first choice is known to exist by now; only the second can be absent, and that passes
    // without a log line.
    if (QFileInfo(second).isFile()) {
        if (BookContentDataPtr data = TryRead(second)) {
            return data;
        }
    }
    return held;
}

}  // namespace folivo::library
