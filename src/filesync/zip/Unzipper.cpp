/*
 * Extracts zip archives through libzip and writes a folder into a new one. Extraction takes one
 * entry at a time: the stored name is filtered and turned into a checked target path, the content
 * is copied block by block into a partial file, and a rename puts that file in place before the
 * progress event is raised. Failures leave as IOException and a cancelled run as
 * OperationCanceledException; files finished before that stay on disk and in the object's file
 * list. That list grows over several runs until Remove clears it.
 */
#include "filesync/zip/Unzipper.h"

#include "filesync/web/SyncErrors.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace folivo::filesync {

namespace {

// Bytes read from an entry at a time; cancellation is looked at between two blocks, so this also
// bounds how much is still copied after a cancel.
constexpr int BLOCK = 4096;

// The text belongs to the archive handle, so it must be fetched before the handle is discarded;
// the QString is a copy and outlives it.
QString ZipError(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

// Opens for reading only and throws instead of returning null; the caller owns the handle and must
// close it.
zip_t* OpenArchive(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // When zip_open fails there is no archive to ask for a message, so the text is built from
        // the bare code. It is copied before zip_error_fini frees the error's own string.
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw IOException(QStringLiteral("Cannot open the archive %1: %2").arg(path, text));
    }
    return archive;
}

// Discarding closes the archive without writing anything back, which suits archives that are only
// read.
struct ArchiveCloser {
    void operator()(zip_t* a) const { zip_discard(a); }
};
// Covers the early exits; on the normal path the entry is released first, because the result of
// zip_fclose matters there.
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
// Covers the early exits too; the normal path closes by hand to learn whether the last bytes
// reached the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The entry's target inside outputPath, or an error when the name would leave it.
QString TargetFor(const QString& outputPath, const QString& name)
{
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) {
        throw IOException(QStringLiteral("The entry name contains a line break and is refused."));
    }
    // The suffix is the extraction's own: such an entry would be overwritten by the next one's partial file
    // and swept by the next run.
    if (name.endsWith(QLatin1String(PARTIAL_SUFFIX))) {
        throw IOException(QStringLiteral("The entry %1 has the name of a partial file and is refused.").arg(name));
    }
    // Catches Unix roots, leading backslashes and drive prefixes such as "C:x", where the second
    // character is a colon.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':'))) {
        throw IOException(QStringLiteral("The entry %1 has an absolute path and is refused.").arg(name));
    }
    const QString root = QDir::cleanPath(outputPath);
    // With the root "/data/out", "a//b.txt" becomes "/data/out/a/b.txt", while "../x" becomes
    // "/data/x" and fails the next test.
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The slash after the root matters: without it "/data/out2/x" would pass as lying inside
    // "/data/out". A ".." part is refused even where the cleaned path stays inside, as in
    // "a/../b".
    if (!target.startsWith(root + QLatin1Char('/')) || name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        throw IOException(QStringLiteral("The entry %1 would be written outside the output folder.").arg(name));
    }
    return target;
}

}  // namespace

// Succeeds when libzip can open the file and read its directory; the contents of the entries are
// not read, so a damaged entry shows up only in Unzip.
void Unzipper::CheckArchive(const QString& zipFilePath)
{
    std::unique_ptr<zip_t, ArchiveCloser> archive(OpenArchive(zipFilePath));
}

QStringList Unzipper::Unzip(const QString& zipFilePath, const QString& outputPath,
                            CancellationHandlerPtr cancellationHandler, const std::function<void()>& opened)
{
    cancellationHandler = CancellationHandler::BuildInstanceIfNull(cancellationHandler);
    cancellationHandler->SetUnzipper(this);
    // Takes this object out of the handler on every way out, exceptions included, so the handler
    // does not keep a pointer to an extraction that has ended.
    struct Unset {
        CancellationHandler* handler;
        Unzipper* self;
        ~Unset() { handler->ClearUnzipper(self); }
    } unset{cancellationHandler.get(), this};
    // A cancel left over from an earlier run on this object must not stop the new one.
    _isCanceled = false;

    // The archive is opened once; its directory is read once for all entries.
    std::unique_ptr<zip_t, ArchiveCloser> archive(OpenArchive(zipFilePath));
    if (opened) {
        opened();
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<char> buffer(BLOCK);
    // Handed to each output stream as its buffer, so it is declared outside the loop and outlives
    // them all.
    std::vector<char> streamBuffer(1 << 16);
    QString madeFolder;
    for (zip_int64_t index = 0; index < count; ++index) {
        cancellationHandler->ThrowIfCancellationRequested();
        // Pausing takes effect between entries: one already being written is finished first. Both
        // cancel signals end the wait, otherwise a paused extraction could not be stopped.
        while (IsPaused && !_isCanceled && !cancellationHandler->IsCancellationRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (_isCanceled) {
            // Leaves the loop only; the check after it turns this into the exception.
            break;
        }
        const char* rawName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        if (rawName == nullptr) {
            throw IOException(
                QStringLiteral("Cannot read entry %1 of %2: %3").arg(index).arg(zipFilePath, ZipError(archive.get())));
        }
        const QString storedName = QString::fromUtf8(rawName);
        // Folder entries need no work because mkpath makes the folders of the files, so an empty
        // folder in the archive is not created.
        if (storedName.endsWith(QLatin1Char('/')) || storedName.contains(QStringLiteral("_p-ios"))) {
            continue;
        }
        QString name = storedName;
        // For example "img_p-android.png" is written as "img.png".
        name.remove(QStringLiteral("_p-android"));
        // The check runs on the name as it will be written, after the marker is cut.
        const QString target = TargetFor(outputPath, name);
        const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')));
        // Entries of one folder mostly follow each other, so remembering the last folder saves a
        // mkpath call for each file.
        if (folder != madeFolder) {
            if (!QDir().mkpath(folder)) {
                throw IOException(QStringLiteral("Cannot create the folder of %1").arg(target));
            }
            madeFolder = folder;
        }

        std::unique_ptr<zip_file_t, EntryCloser> entry(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
        if (!entry) {
            throw IOException(
                QStringLiteral("Cannot read %1 in %2: %3").arg(storedName, zipFilePath, ZipError(archive.get())));
        }
        // Written beside the target and moved into place whole: an interrupted extraction tears no file, and a
        // link planted at the target is replaced, never followed.
        const QString partial = target + QString::fromLatin1(PARTIAL_SUFFIX);
        const QByteArray partialName = QFile::encodeName(partial);
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(partialName.constData(), "wb"));
        if (!out) {
            // errno is saved at once, since the calls that build the message may change it.
            const int error = errno;
            throw IOException(
                error == ENOSPC
                    ? QStringLiteral("Disk full: cannot write %1").arg(target)
                    : QStringLiteral("Cannot write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(error))));
        }
        // Must come before the first write to the stream; 1 << 16 gives 65536 bytes, so sixteen
        // full blocks fit before the file is written to.
        std::setvbuf(out.get(), streamBuffer.data(), _IOFBF, streamBuffer.size());
        // Closes the stream before deleting the partial file, as some systems refuse to delete an
        // open one. It always throws, so the code after a call to it does not run.
        auto fail = [&](const QString& why) {
            out.reset();
            std::remove(partialName.constData());
            throw IOException(why);
        };
        for (;;) {
            if (_isCanceled || cancellationHandler->IsCancellationRequested()) {
                out.reset();
                std::remove(partialName.constData());
                throw OperationCanceledException();
            }
            const zip_int64_t n = zip_fread(entry.get(), buffer.data(), BLOCK);
            if (n < 0) {
                // Also a checksum that does not match: a damaged entry is never taken for content.
                fail(QStringLiteral("Cannot extract %1 from %2: %3")
                         .arg(storedName, zipFilePath, QString::fromUtf8(zip_file_strerror(entry.get()))));
            }
            if (n == 0) {
                break;
            }
            if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n)) {
                const int error = errno;
                fail(error == ENOSPC ? QStringLiteral("Disk full: cannot write %1").arg(target)
                                     : QStringLiteral("Cannot write %1: %2")
                                           .arg(target, QString::fromLocal8Bit(std::strerror(error))));
            }
        }
        // release() hands the entry over, so that the deleter does not close it a second time.
        if (zip_fclose(entry.release()) != 0) {
            fail(QStringLiteral("Cannot extract %1 from %2: checksum error").arg(storedName, zipFilePath));
        }
        // Buffered bytes may meet a full disk only here, so both results count. If the flush
        // fails, the stream has not been released and its deleter closes it.
        if (std::fflush(out.get()) != 0 || std::fclose(out.release()) != 0) {
            const int error = errno;
            std::remove(partialName.constData());
            throw IOException(error == ENOSPC ? QStringLiteral("Disk full: cannot write %1").arg(target)
                                              : QStringLiteral("Cannot write %1").arg(target));
        }
        // The partial file lies in the target's own folder, so the rename stays within one file
        // system and needs no copying.
        if (std::rename(partialName.constData(), QFile::encodeName(target).constData()) != 0) {
            const int error = errno;
            std::remove(partialName.constData());
            throw IOException(
                QStringLiteral("Cannot write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(error))));
        }
        // The path as written ("a/." and "a//b" name "a" and "a/b"): the list is what a later update removes.
        _fileList << target.mid(QDir::cleanPath(outputPath).size() + 1);
        // With 4 entries, the one at index 1 reports 2 / 4 = 0.5. Skipped entries count in the
        // total but raise nothing, so the last value can stay below 1.
        ProgressChanged.Raise(this,
                              UnzipInfo{storedName, target, static_cast<float>(index + 1) / static_cast<float>(count)});
    }
    // A cancel that arrives after the last entry still ends in the exception, even though all the
    // files are in place.
    if (_isCanceled || cancellationHandler->IsCancellationRequested()) {
        throw OperationCanceledException();
    }
    return _fileList;
}

// Collects the files first; libzip reads them and writes the archive in zip_close, so they must
// stay in place until then. Only files are listed, so empty folders leave no entry.
void Zipper::Zip(const QString& outPathname, const QString& password, const QString& folderName)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(outPathname).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw IOException(QStringLiteral("Cannot create the archive %1").arg(outPathname));
    }
    const QString root = QDir::cleanPath(folderName);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The archive may lie inside the folder being packed, and one from an earlier run must not
        // be packed into itself.
        if (QFileInfo(file).absoluteFilePath() == QFileInfo(outPathname).absoluteFilePath()) {
            continue;
        }
        // Names are relative to the folder: with the root "/d", "/d/a/b.txt" is stored as
        // "a/b.txt".
        const QString name = QDir(root).relativeFilePath(file);
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        if (source == nullptr) {
            zip_discard(archive);
            throw IOException(QStringLiteral("Cannot read %1").arg(file));
        }
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // still has to be freed here.
            zip_source_free(source);
            zip_discard(archive);
            throw IOException(QStringLiteral("Cannot add %1").arg(file));
        }
        // Deflate levels run from 1, the fastest, to 9, the smallest; 3 leans towards speed.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 3);
        if (!password.isEmpty()) {
            zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                    password.toUtf8().constData());
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), QFileInfo(file).lastModified().toSecsSinceEpoch(),
                           0);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the handle open, so its error can still be read and it has to
        // be discarded afterwards.
        const QString text = ZipError(archive);
        zip_discard(archive);
        throw IOException(QStringLiteral("Cannot write the archive %1: %2").arg(outPathname, text));
    }
}

}  // namespace folivo::filesync
