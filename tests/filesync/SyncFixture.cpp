/*
 * Gives the sync tests a content service over a temporary folder, a syncer pointed at it, and
 * helpers to fill the one and inspect the other. A test writes files or zips to the service's
 * folder, syncs, and then either compares the mirror as a whole with ExpectMirrored or reads the
 * requests the service has seen. Set-up starts the service before it makes the syncer, which needs
 * the service's endpoint.
 */
#include "SyncFixture.h"

#include "filesync/web/SyncErrors.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace folivo::test {

// Makes missing parent folders and replaces an existing file.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A file that can't be opened reads as empty, so tests that care about the difference also ask
// whether it exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void MakeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        // libzip reads the buffer only in zip_close, so the content is copied to memory that lives
        // until then. The final 1 hands the copy to libzip, which releases it with free, hence
        // malloc. At least one byte is asked for, as malloc(0) may return null.
        auto* copy = static_cast<char*>(malloc(static_cast<size_t>(std::max<qsizetype>(content.size(), 1))));
        memcpy(copy, content.constData(), static_cast<size_t>(content.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(content.size()), 1);
        // A name ending in a slash becomes a folder entry, which takes no content; the unused
        // source is freed along with its copy.
        if (name.endsWith(QLatin1Char('/'))) {
            zip_source_free(source);
            zip_dir_add(archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

QStringList FilesBelow(const QString& dir)
{
    QStringList out;
    // Hidden files are listed too, so that no leftover escapes the checks.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out << QDir(dir).relativeFilePath(it.next());
    }
    // The iterator promises no order; sorting makes the lists comparable.
    out.sort();
    return out;
}

void SyncFixture::SetUp()
{
    _service = std::make_unique<tools::ContentService>(_remote.path().toStdString(), KEY.toStdString());
    ASSERT_GT(_service->Start(), 0);
    _syncer = MakeSyncer();
    _syncer->TimeOutTime = 2;
}

void SyncFixture::TearDown()
{
    // The syncer goes before the service it talks to. A test may have reset it already, which does
    // no harm.
    _syncer.reset();
    _service->Stop();
}

std::unique_ptr<filesync::FileSyncer> SyncFixture::MakeSyncer() const
{
    return std::make_unique<filesync::FileSyncer>(Storage(), QUrl(QString::fromStdString(_service->Endpoint())), KEY);
}

void SyncFixture::Sync(const QString& path)
{
    Await(_syncer->SynchronizeAsync(path));
}

QString SyncFixture::SyncError(const QString& path)
{
    return ErrorOf(_syncer->SynchronizeAsync(path));
}

QStringList SyncFixture::Seen() const
{
    QStringList out;
    for (const auto& r : _service->Requests()) {
        QString line = QString::fromStdString(r.method + " " + r.path);
        // Shows how many ids a request carried, as in "getFileLinks / [2]"; a GET names its file
        // in the path and gets no count.
        if (!r.ids.empty() && r.method != "GET") {
            line += QStringLiteral(" [%1]").arg(r.ids.size());
        }
        out << line;
    }
    return out;
}

// Walks the service's files and looks up each one locally. Extra local files aren't noticed, so
// tests check removals themselves.
void SyncFixture::ExpectMirrored(const QString& servicePath) const
{
    // "/books" becomes "books/" and "/" becomes empty, so that base plus a relative name is a path
    // below either root.
    const QString base = servicePath == QStringLiteral("/") ? QString() : servicePath.mid(1) + QLatin1Char('/');
    const QString remoteRoot = _remote.filePath(base);
    for (const QString& rel : FilesBelow(remoteRoot)) {
        const QString name = base + rel;
        const QString local = Local(name);
        if (!rel.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
            EXPECT_EQ(ReadFile(local), ReadFile(Remote(name))) << name.toStdString();
            continue;
        }
        // A zip is its list of names, and its entries lie in the unzipped twin of its folder.
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(Remote(name)).constData(), ZIP_RDONLY, &error);
        ASSERT_NE(archive, nullptr) << name.toStdString();
        QStringList names;
        const QString folder = QFileInfo(Unzipped(name)).absolutePath();
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            QString entry = QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
            // Folder entries and iOS variants are not mirrored. Of "img_p-ios/b.png" and
            // "img_p-android/b.png" only the second counts, and it is expected as "img/b.png".
            if (entry.endsWith(QLatin1Char('/')) || entry.contains(QStringLiteral("_p-ios"))) {
                continue;
            }
            zip_stat_t st;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
            QByteArray data(static_cast<qsizetype>(st.size), '\0');
            zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
            entry.remove(QStringLiteral("_p-android"));
            names << entry;
            EXPECT_EQ(ReadFile(folder + QLatin1Char('/') + entry), data) << entry.toStdString();
        }
        // Closes the archive without writing to it.
        zip_discard(archive);
        EXPECT_EQ(QString::fromUtf8(ReadFile(local)), names.join(QLatin1Char('\n'))) << name.toStdString();
    }
    // Searches the whole storage, not just the given path, for half-written files.
    for (const QString& rel : FilesBelow(Storage())) {
        EXPECT_FALSE(rel.contains(QString::fromLatin1(filesync::PARTIAL_SUFFIX))) << rel.toStdString();
    }
}

}  // namespace folivo::test
