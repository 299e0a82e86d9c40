/*
 * Tests the table that remembers what has been mirrored, first by itself and then under a syncer
 * whose table file has been overwritten. The first test drives the database directly with
 * hand-made rows: storing, removal, invalidation of ancestors, data version, reopening and
 * purging. The second goes through the sync fixture and shows that files downloaded before the
 * damage can still be removed and fetched again.
 */
#include "SyncFixture.h"

#include "filesync/storage/SQLiteFileStorageDb.h"

#include <QFile>
#include <QFileInfo>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

namespace {
// The name is the last section of the path, so "/books/b" gives "b". The time of 100 is there to
// make a reset to -1 visible.
Resource Row(qint64 id, qint64 parent, const QString& path, bool dir, const QString& hash = "h")
{
    Resource r;
    r.Id = id;
    r.ParentId = parent;
    r.Path = path;
    r.Name = path.section('/', -1);
    r.IsDirectory = dir;
    r.Hash = hash;
    r.LastModified = 100;
    return r;
}
}  // namespace

TEST(Storage, KeepsRowsAndInvalidatesAncestorsOnRemoval)
{
    QTemporaryDir dir;
    {
        auto db = SQLiteFileStorageDb::CreateInDirectory(dir.path());
        EXPECT_EQ(db->GetResourceById(1)->Path, "/");
        EXPECT_EQ(db->GetDataVersion(), 0);
        db->Store(Row(2, 1, "/books", true));
        db->Store(Row(3, 2, "/books/b", true));
        db->Store(Row(4, 3, "/books/b/f.txt", false));
        db->Store(Row(5, 3, "/books/b/g.txt", false));
        // Stored under the id 5 already in use, this takes the old row's place, with a new parent,
        // path and hash.
        Resource moved = Row(5, 2, "/books/g.txt", false, "h2");
        db->Store(moved);
        EXPECT_EQ(*db->GetResourceById(5), moved);
        // Backslashes in a path find the same row as slashes.
        EXPECT_EQ(db->GetResourceByPath("\\books\\b")->Id, 3);
        EXPECT_EQ(db->GetPath(*db->GetResourceById(4)), "/books/b/f.txt");

        db->Remove(*db->GetResourceById(4));
        EXPECT_FALSE(db->GetResourceById(4));
        for (qint64 id : {3, 2, 1}) {
            EXPECT_TRUE(db->GetResourceById(id)->Hash.isEmpty());
            EXPECT_EQ(db->GetResourceById(id)->LastModified, -1);
        }
        // Removal takes the rows below along: 3 and 5 go with 2, and only the root is left.
        db->Remove(*db->GetResourceById(2));
        EXPECT_EQ(db->GetAllResources().size(), 1U);

        // A cycle of parent ids in a damaged table ends the walk.
        db->Store(Row(7, 8, "/x", true));
        db->Store(Row(8, 7, "/y", true));
        db->Remove(*db->GetResourceById(7));
        EXPECT_FALSE(db->GetResourceById(7));

        db->Store(Row(9, 1, "/d", true));
        db->Store(Row(10, 9, "/d/f", false, "file"));
        // Going from version 0 to 3 empties the hash of the folder but leaves the file's, so
        // folders are compared again while files keep what is known of them.
        db->CheckAndUpdateDataVersion(3);
        EXPECT_TRUE(db->GetResourceById(9)->Hash.isEmpty());
        EXPECT_EQ(db->GetResourceById(10)->Hash, "file");
        EXPECT_EQ(db->GetDataVersion(), 3);
    }
    auto reopened = SQLiteFileStorageDb::CreateInDirectory(dir.path());
    EXPECT_EQ(reopened->GetDataVersion(), 3);
    reopened->Purge();
    EXPECT_FALSE(SQLiteFileStorageDb::ExistsInDirectory(dir.path()));
    try {
        // After the purge the object still exists but has no connection, and a call must say so by
        // throwing.
        reopened->GetResourceById(1);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Database connection not set. Did you call dispose already? If so, you need to re-initialize.");
    }
}

class DamagedTableTest : public SyncFixture {};

TEST_F(DamagedTableTest, ADamagedTableIsMadeAnewAndOldDownloadsCanStillBeDeleted)
{
    WriteFile(Remote("books/b/a.txt"), "a");
    MakeZip(Remote("books/b/x.zip"), {{"p.html", "p"}});
    Sync("/");
    // The syncer is closed before its table file is overwritten beneath it.
    _syncer.reset();
    WriteFile(Storage() + "/filestorage.db3", QByteArray(8192, 'x'));
    // The write-ahead log belongs to the old table and must not lie beside the new bytes.
    QFile::remove(Storage() + "/filestorage.db3-wal");
    LogCapture log;
    _syncer = MakeSyncer();
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_FALSE(_syncer->IsLocalPathExisting("/books/b/a.txt"));
    // The new table has no row for this file any more, so the removal has to work from what lies
    // on disk.
    Await(_syncer->RemoveLocal("/books/b"));
    EXPECT_FALSE(QFileInfo::exists(Local("books/b")));
    EXPECT_FALSE(QFileInfo::exists(Unzipped("books/b/p.html")));
    Sync("/");
    ExpectMirrored();
}
