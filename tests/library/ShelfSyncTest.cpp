/*
 * Starts a local content service over a sample shelf, mirrors chosen paths of it into local
 * storage and then reads the mirrored files the way the library does. The shared folders are
 * synced first, because the catalogue and the icons are read from them; three parts of one book
 * follow, for its description and first chapter. The book then goes through view models and the
 * app state to the content checker, whose report is compared word for word.
 */
#include "ContentService.h"
#include "LibraryTestSupport.h"
#include "filesync/FileSyncer.h"
#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/model/SpritesContainer.h"
#include "library/model/checker/BookContentChecker.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <exception>

using namespace folivo;
using namespace folivo::library;

namespace {

// The service and the syncer are both given these bytes, so the two ends of the transfer agree on
// the key.
const QByteArray kKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d");

// Runs one asynchronous sync to its end from plain test code. ASSERT_TRUE and FAIL leave only this
// function, so the calling test goes on with its next path after a failure.
void Sync(filesync::FileSyncer& syncer, const QString& path)
{
    // Carries a failure out of the coroutine, so that it is reported with its message after the
    // wait.
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> Task<> {
        try {
            co_await syncer.SynchronizeAsync(path);
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        // Set after the catch as well, so a failed sync ends the wait at once instead of using up
        // the time limit.
        done = true;
    };
    // Both the lambda and its task stay in locals during the wait: the captures live in the lambda
    // object, not in the coroutine's own frame.
    auto running = run();
    ASSERT_TRUE(test::WaitFor([&] { return done; }, 30000)) << path.toStdString();
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            FAIL() << path.toStdString() << ": " << e.what();
        }
    }
}

class Checker : public BookContentChecker {
public:
    using BookContentChecker::OnEnable;
};

class ShelfSync : public test::LibraryTest {};

}  // namespace

// The sample shelf as the app meets it: served over the wire, mirrored by the syncer, read by the records.
TEST_F(ShelfSync, ServedShelfMirrorsIntoWhatTheLibraryReads)
{
    tools::ContentService service(QStringLiteral(SAMPLE_SHELF).toStdString(), kKey.toStdString());
    ASSERT_GT(service.Start(), 0);
    // Built after the service has started, since it takes the service's endpoint.
    filesync::FileSyncer syncer(IOConfig::FILESYNC_STORAGE_PATH(), QUrl(QString::fromStdString(service.Endpoint())),
                                kKey);
    for (const char* path : {"/coverImageTargets", "/language", "/customTypeIcons", "/meta"}) {
        Sync(syncer, QString::fromLatin1(path));
    }
    const BooksMetaDataPtr meta = ReadCatalogueFile(IOConfig::BOOKS_META_DATA_FILE());
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->publications.size(), 8);
    for (const PublicationPtr& p : meta->publications) {
        EXPECT_TRUE(
            QFileInfo(IOConfig::Join(IOConfig::ALL_BOOKS_META_DATA_PATH(), p->directory + "/" + p->image)).isFile());
    }
    // Constructing the container loads the icons, so this has to come after the sync above.
    SpritesContainer sprites;
    ASSERT_EQ(SpritesContainer::CustomTypeIconSprites().size(), 1);
    EXPECT_EQ(SpritesContainer::CustomTypeIconSprites()[0].name, "Quiz");

    // One book with its first chapter, as a chapter download queues it.
    const QString d = QStringLiteral("zahlenwege-5");
    // The last part gives "/books/zahlenwege-5/data/content/kapitel-1", the only chapter folder
    // that is fetched.
    for (const QString& part : {"meta", "data/requiredData", "data/content/kapitel-1"}) {
        Sync(syncer, "/books/" + d + "/" + part);
    }
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookImageTargetsPath(d) + "/imageTargets.xml").isFile());
    auto publication = meta->publications[0];
    ASSERT_EQ(publication->directory, d);
    // Both places of the description are offered: true names the catalogue's copy, false the
    // book's own.
    publication->SetBookContentData(ReadBookContentData(IOConfig::GetLocalBookContentJSONFilePath(d, true),
                                                        IOConfig::GetLocalBookContentJSONFilePath(d, false), nullptr));
    ASSERT_TRUE(publication->BookContentData());
    ASSERT_EQ(publication->BookContentData()->chapters.size(), 3);

    // The zipped task arrives unpacked, and the checker finds everything of the chapter.
    PublicationViewModel book(publication);
    QList<ChapterViewModel*> chapters;
    for (const ChapterPtr& c : publication->BookContentData()->chapters) {
        chapters.append(new ChapterViewModel(c, &book));
    }
    // The files came through the syncer and not through the view models, so the state is set by
    // hand.
    chapters[0]->SetCurrentState(ChapterViewModel::State::Downloaded);
    book.SetChapterButtonsList(chapters);
    // CheckContent takes no argument; the book reaches it through the app state and must be
    // selected first.
    AppState::SetCurrentSelectedPublicationViewModel(&book);
    Checker checker;
    checker.CheckContent();
    EXPECT_EQ(checker.CheckedContentList(),
              "\n<b><u>Natürliche Zahlen :</u></b>\nAlle offline Inhalte sind vorhanden.\n\n"
              "<b><u>Brüche :</u></b>\nKapitelinhalte nicht geladen!\n\n"
              "<b><u>Geometrie :</u></b>\nKapitelinhalte nicht geladen!");
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalUnzippedBookChapterDirectory(d, "kapitel-1") + "/zahlenraetsel/index.html")
                    .isFile());
    AppState::Reset();
    service.Stop();
}
