/*
 * Checks the sample shelf on disk, whose folder comes in through the SAMPLE_SHELF macro. The tests
 * parse the catalogue and the content descriptions with the app's own readers, build from their
 * fields the paths of the files they name, and look for those files. Bytes and IsFile take paths
 * relative to the shelf. The last test limits the total size.
 */
#include "LibraryTestSupport.h"
#include "frame/settings/AppVersionTool.h"
#include "library/model/BooksMeta.h"
#include "library/model/MirrorFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

namespace {

const QString kShelf = QStringLiteral(SAMPLE_SHELF);

// A missing or unreadable file gives empty bytes, so it shows up in the caller's own check, such
// as the minimum size of a cover.
QByteArray Bytes(const QString& relative)
{
    QFile file(kShelf + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsFile(const QString& relative)
{
    return QFileInfo(kShelf + QLatin1Char('/') + relative).isFile();
}

}  // namespace

// The shelf that ./run serves: readable by the app, complete, and with the cases the screens must show.
TEST(SampleShelf, CatalogueHasTheCasesTheScreensNeed)
{
    // The result is asserted before use, since everything below reads from it.
    const auto meta = BooksMetaData::CreateFromString(QString::fromUtf8(Bytes("meta/meta.json")));
    ASSERT_TRUE(meta);
    EXPECT_GE(meta->publications.size(), 8);
    QSet<QString> directories;
    QSet<QString> subjects;
    int needAuthority = 0;
    int needNewerApp = 0;
    // The key is the whole content of the image, so two books share a cover only if their files
    // are equal byte for byte.
    QHash<QByteArray, QStringList> byCover;
    for (const PublicationPtr& p : meta->publications) {
        ASSERT_TRUE(p);
        // The directory becomes part of the paths below and is the id by which the cover mapping
        // names a book. It must therefore be a plain folder name and occur once.
        EXPECT_TRUE(IsSafeFolderName(p->directory)) << p->directory.toStdString();
        EXPECT_FALSE(directories.contains(p->directory));
        directories.insert(p->directory);
        subjects.insert(p->subject);
        EXPECT_EQ(p->color.size(), 6);
        EXPECT_EQ(p->GetIsbnAsNumber().size(), 13);
        const QByteArray cover = Bytes("meta/" + p->directory + "/" + p->image);
        EXPECT_GT(cover.size(), 1000) << p->directory.toStdString();
        byCover[cover].append(p->directory);
        needAuthority += p->authorityRequired ? 1 : 0;
        // Counts the books for which an app of version 3.0.0 is too old; exactly one is wanted.
        needNewerApp += AppVersionTool::IsAppVersionOutdated(QStringLiteral("3.0.0"), p->minAppVersion) ? 1 : 0;
    }
    EXPECT_GE(subjects.size(), 5);
    EXPECT_EQ(needAuthority, 1);
    EXPECT_EQ(needNewerApp, 1);
    QStringList shared;
    // The books of a group stand in catalogue order, as they were appended in the loop above.
    for (const QStringList& books : byCover) {
        if (books.size() > 1) {
            shared = books;
        }
    }
    ASSERT_EQ(shared.size(), 2);

    // The cover mapping offers the choice between the two books that share a cover.
    const QJsonObject mapping = QJsonDocument::fromJson(Bytes("coverImageTargets/targetMapping.json")).object();
    bool found = false;
    for (const auto& entry : mapping.value("mappingTargets").toArray()) {
        QStringList ids;
        for (const auto& id : entry.toObject().value("associatedIds").toArray()) {
            ids << id.toString();
            EXPECT_TRUE(directories.contains(id.toString()));
        }
        // List comparison includes the order, so the entry must name the two books as the
        // catalogue does. One such entry is enough.
        found = found || ids == shared;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(IsFile("language/Language.xml"));
}

// Each book has its description twice, under meta and under books. The two are compared by their
// number of chapters; the walk through the contents uses the catalogue's copy.
TEST(SampleShelf, EveryBookDescribesFilesThatExist)
{
    const auto meta = BooksMetaData::CreateFromString(QString::fromUtf8(Bytes("meta/meta.json")));
    ASSERT_TRUE(meta);
    for (const PublicationPtr& p : meta->publications) {
        const QString d = p->directory;
        const auto catalogueCopy =
            BookContentData::CreateFromString(QString::fromUtf8(Bytes("meta/" + d + "/content.json")));
        const auto bookCopy =
            BookContentData::CreateFromString(QString::fromUtf8(Bytes("books/" + d + "/meta/content.json")));
        ASSERT_TRUE(catalogueCopy && bookCopy) << d.toStdString();
        EXPECT_EQ(catalogueCopy->chapters.size(), bookCopy->chapters.size());
        EXPECT_GE(catalogueCopy->chapters.size(), 2);
        // %1 stands for the directory of the book and is filled in below.
        for (const char* f : {"meta/%1/bookSources.txt", "books/%1/meta/bookSources.txt",
                              "books/%1/data/requiredData/imageTargets/imageTargets.xml",
                              "books/%1/data/requiredData/imageTargets/imageTargets.dat"}) {
            EXPECT_TRUE(IsFile(QString::fromLatin1(f).arg(d))) << f;
        }
        EXPECT_TRUE(Bytes("meta/" + d + "/bookSources.txt").contains("#themeColor"));

        // Collected over all chapters of a book, because GetContentById searches by id alone.
        // Another book may use the same ids.
        QSet<QString> ids;
        for (const ChapterPtr& chapter : catalogueCopy->chapters) {
            ASSERT_TRUE(chapter);
            EXPECT_TRUE(IsSafeFolderName(chapter->foldername));
            const QString folder = "books/" + d + "/data/content/" + chapter->foldername + "/";
            for (const ContentPtr& c : chapter->contents) {
                ASSERT_TRUE(c);
                EXPECT_FALSE(ids.contains(c->contentId));
                ids.insert(c->contentId);
                EXPECT_NE(c->type, ContentType::Unknown) << c->contentId.toStdString();
                if (c->type == ContentType::Weblink) {
                    // For a web link the filename holds the address, so there is no file to look
                    // for.
                    EXPECT_TRUE(c->filename.startsWith("https://"));
                } else if (c->type == ContentType::HTML_Local) {
                    // The filename is given without ".zip". The name "contentNotAvailableLicense"
                    // is the exception that needs no file.
                    EXPECT_TRUE(c->filename == "contentNotAvailableLicense" || IsFile(folder + c->filename + ".zip"))
                        << c->filename.toStdString();
                } else if (c->type == ContentType::HTML_Local_Marker || c->type == ContentType::HTML_Local_GeoGebra) {
                    // The task's zipped folder, and its engine page zipped in the book's required data.
                    EXPECT_TRUE(IsFile(folder + c->filename + ".zip")) << c->filename.toStdString();
                    const QString engine = c->type == ContentType::HTML_Local_Marker ? "markerTextsEngine" : "geoGebra";
                    EXPECT_TRUE(IsFile("books/" + d + "/data/requiredData/contentEngines/" + engine + ".zip"));
                } else if (c->type == ContentType::Picture) {
                    // Pictures are named in a list of their own. An empty list would pass the loop
                    // below without a check.
                    EXPECT_FALSE(c->pictures.isEmpty());
                    for (const PicturePtr& picture : c->pictures) {
                        EXPECT_TRUE(IsFile(folder + picture->filename) && IsFile(folder + picture->previewImage));
                    }
                } else {
                    // The remaining types give the full file name, with its extension.
                    EXPECT_TRUE(IsFile(folder + c->filename)) << c->filename.toStdString();
                }
                // Both files are optional, but once named they must lie in the folder of the
                // chapter.
                for (const QString& extra : {c->previewImage, c->subtitlesFilename}) {
                    EXPECT_TRUE(extra.isEmpty() || IsFile(folder + extra)) << extra.toStdString();
                }
                // "TextAndImage" needs no image here. Other names must have a PNG in
                // customTypeIcons, which lies at the top of the shelf and serves all books.
                if (!c->typeIconImageOverride.isEmpty() && c->typeIconImageOverride != "TextAndImage") {
                    EXPECT_TRUE(IsFile("customTypeIcons/" + c->typeIconImageOverride + ".png"));
                }
            }
        }
        // Every page target leads to contents of the book.
        for (const TargetMappingPtr& m : catalogueCopy->arTargetsContentMappings) {
            for (const QString& id : m->associatedIds) {
                EXPECT_TRUE(catalogueCopy->GetContentById(id)) << id.toStdString();
            }
        }
        for (const ArTargetPtr& t : catalogueCopy->arTargets) {
            // Expects each target to have at least one content id and looks up the first.
            EXPECT_TRUE(catalogueCopy->GetContentById(t->GetContentIds().value().at(0)));
        }
    }
}

// Adds up the files in all subfolders and allows less than 10 MiB, that is 10485760 bytes.
TEST(SampleShelf, StaysSmall)
{
    qint64 total = 0;
    QDirIterator it(kShelf, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        total += QFileInfo(it.next()).size();
    }
    // Without this check a missing folder would pass, since the iterator then finds nothing and
    // the total stays 0.
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 10 * 1024 * 1024);
}
