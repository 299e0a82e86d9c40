#include "SyncFixture.h"

#include "filesync/web/SyncErrors.h"

#include <QFile>
#include <QFileInfo>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

namespace {

class FileSyncerTest : public SyncFixture {
protected:
    void Chapter()
    {
        WriteFile(Remote("books/b/data/content/c1/a.mp3"), QByteArray(5000, 'a'));
        MakeZip(Remote("books/b/data/content/c1/x.zip"),
                {{"page.html", "<p>1</p>"}, {"img_p-ios/b.png", "ios"}, {"img_p-android/b.png", "android"}});
        WriteFile(Remote("books/b/meta/content.json"), "{\"chapters\": []}");
    }
};

}  // namespace

TEST_F(FileSyncerTest, FirstSyncAsksInOrderAndMirrorsFilesAndZips)
{
    Chapter();
    Sync("/books/b/data/content/c1");
    EXPECT_EQ(Seen(), QStringList({"getMetaData /books", "getMetaData /books/b", "getMetaData /books/b/data",
                                   "getMetaData /books/b/data/content", "getMetaData /books/b/data/content/c1",
                                   "getMetaData /books/b/data/content/c1", "getFileLinks / [2]",
                                   "GET files/" + QString::number(_service->Requests()[7].ids[0]),
                                   "GET files/" + QString::number(_service->Requests()[8].ids[0])}));
    ExpectMirrored("/books/b/data/content/c1");
    EXPECT_EQ(ReadFile(Unzipped("books/b/data/content/c1/img/b.png")), "android");
    EXPECT_EQ(ReadFile(Local("books/b/data/content/c1/x.zip")), "page.html\nimg/b.png");
    EXPECT_FALSE(QFileInfo::exists(Local("books/b/meta/content.json")));

    // Ancestors are stored as to be compared again; the chapter with the service's hash.
    auto& db = _syncer->StorageDb();
    EXPECT_TRUE(db.GetResourceByPath("/books/b")->Hash.isEmpty());
    EXPECT_EQ(db.GetResourceByPath("/books/b")->LastModified, -1);
    EXPECT_FALSE(db.GetResourceByPath("/books/b/data/content/c1")->Hash.isEmpty());

    // Nothing changed: the walk enters the chapter and downloads nothing.
    _service->ClearRequests();
    Sync("/books/b/data/content/c1");
    for (const QString& line : Seen()) {
        EXPECT_TRUE(line.startsWith("getMetaData")) << line.toStdString();
    }
    EXPECT_EQ(Await(_syncer->GetUpdateSizeAsync("/books/b/data/content/c1")), 0);
    EXPECT_TRUE(Await(_syncer->IsUpdateAvailableAsync("/books/b")));
}

TEST_F(FileSyncerTest, FollowsTheServiceThroughChangesAndRemovals)
{
    Chapter();
    WriteFile(Remote("books/b/data/content/c2/only.txt"), "one");
    Sync("/");
    ExpectMirrored();

    // A changed zip: its old names go before the new ones arrive; a removed folder goes with its zips' contents.
    MakeZip(Remote("books/b/data/content/c1/x.zip"), {{"other.html", "<p>2</p>"}});
    QDir(Remote("books/b/data/content/c2")).removeRecursively();
    WriteFile(Remote("books/b/meta/content.json"), "{\"chapters\": [1]}");
    const Meta::UpdateInfo info = Await(_syncer->GetUpdateInfoAsync("/"));
    EXPECT_EQ(info.FilesToLoad, 2);
    EXPECT_EQ(info.DownloadSize, QFileInfo(Remote("books/b/data/content/c1/x.zip")).size() +
                                     QFileInfo(Remote("books/b/meta/content.json")).size());
    Sync("/");
    ExpectMirrored();
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/data/content/c1/page.html")));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/data/content/c1/img")));
    EXPECT_FALSE(QFileInfo::exists(Local("books/b/data/content/c2")));
    EXPECT_FALSE(_syncer->IsLocalPathExisting("/books/b/data/content/c2/only.txt"));
}

TEST_F(FileSyncerTest, RemovesLocallyAndRepairsTheTable)
{
    Chapter();
    Sync("/");
    Await(_syncer->RemoveLocal("/books/b/data/content/c1"));
    EXPECT_FALSE(QFileInfo::exists(Local("books/b/data/content/c1")));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/data/content/c1")));
    EXPECT_FALSE(_syncer->IsLocalPathExisting("/books/b/data/content/c1/a.mp3"));
    EXPECT_TRUE(Await(_syncer->IsUpdateAvailableAsync("/books/b")));

    // A file deleted by hand is fetched again only after the integrity check has dropped its row.
    QFile::remove(Local("books/b/meta/content.json"));
    Sync("/");
    EXPECT_FALSE(QFileInfo::exists(Local("books/b/meta/content.json")));
    Await(_syncer->CheckIntegrity());
    Sync("/");
    ExpectMirrored();

    // Purging wipes the whole storage; the syncer is closed for good.
    Await(_syncer->Purge());
    EXPECT_FALSE(QFileInfo::exists(Storage()));
    EXPECT_THROW(_syncer->IsLocalPathExisting("/books"), std::logic_error);
}

TEST_F(FileSyncerTest, RefusesPathsOutsideTheMirrorAndTooDeepTrees)
{
    EXPECT_THROW(_syncer->GetLocalPath("/../outside"), FileSyncException);
    EXPECT_THROW(_syncer->GetLocalPath("//etc"), FileSyncException);
    WriteFile(Remote("d1/d2/d3/d4/d5/d6/d7/deep.txt"), "deep");
    EXPECT_EQ(SyncError("/"), "Recursion limit exceeded");
    EXPECT_EQ(ErrorOf(_syncer->GetUpdateSizeAsync("/")), "Recursion limit exceeded");
}

TEST_F(FileSyncerTest, ZipContentRemovalStaysInsideTheZipsOwnFolder)
{
    // A list that names paths outside its folder, and a zip whose name would make its folder the parent.
    WriteFile(Local("books/b/z.zip"), "../../outside.txt\n/abs.txt\nsub/../../up.txt\nok.txt");
    WriteFile(Unzipped("books/b/ok.txt"), "mine");
    WriteFile(Unzipped("books/outside.txt"), "not mine");
    WriteFile(Unzipped("up.txt"), "not mine");
    WriteFile(Storage() + "/outside.txt", "not mine");
    _syncer->RemoveZipFileContent(Local("books/b/z.zip"));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/ok.txt")));
    EXPECT_TRUE(QFileInfo::exists(Unzipped("books/outside.txt")));
    EXPECT_TRUE(QFileInfo::exists(Unzipped("up.txt")));
    EXPECT_TRUE(QFileInfo::exists(Storage() + "/outside.txt"));

    WriteFile(Local("books/..zip"), "x");
    WriteFile(Unzipped("books/keep.txt"), "not mine");
    _syncer->RemoveZipFileContent(Local("books/..zip"));
    EXPECT_TRUE(QFileInfo::exists(Unzipped("books/keep.txt")));
}

TEST_F(FileSyncerTest, AZipUpdatedWithExtractionOffStillTakesItsOldNamesAway)
{
    Chapter();
    Sync("/books/b/data/content/c1");
    ASSERT_TRUE(QFileInfo::exists(Unzipped("books/b/data/content/c1/page.html")));

    // The new archive stays a zip; the names of the earlier extraction go once it has arrived.
    _syncer->DecompressZipFilesAutomatically = false;
    MakeZip(Remote("books/b/data/content/c1/x.zip"), {{"other.html", "<p>2</p>"}});
    Sync("/books/b/data/content/c1");
    EXPECT_EQ(ReadFile(Local("books/b/data/content/c1/x.zip")), ReadFile(Remote("books/b/data/content/c1/x.zip")));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/data/content/c1/page.html")));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/data/content/c1/img/b.png")));
    EXPECT_EQ(FilesBelow(Storage() + "/unzippedFiles"), QStringList());
    EXPECT_EQ(FilesBelow(Local("books/b/data/content/c1")), QStringList({"a.mp3", "x.zip"}));

    // A path without a row is left alone, even one that would lie outside the mirror.
    Await(_syncer->RemoveLocal("/../outside"));
    Await(_syncer->RemoveLocal("/books/b/never"));
}
