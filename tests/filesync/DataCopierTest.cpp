/*
 * Runs the first-start copy of shipped data into the persistent folder, using temporary folders
 * for both and for the preferences. The fixture points the process-wide paths and preference store
 * at them and records the copier's success and failure callbacks. The tests follow a version mark
 * in the preferences: it is set after a copy or when a catalogue is already there, and it is
 * absent after a failure, which decides whether a later start copies again.
 */
#include "SyncFixture.h"

#include "filesync/zip/FileSyncDefaultDataCopier.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/MUFileManager.h"
#include "platform/prefs/PreferenceStore.h"

#include <QFileInfo>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

namespace {

class DataCopierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceStore::Instance().Open(_prefs.filePath("prefs.json"));
        // The store is shared by the whole process. A mark left by an earlier test would make the
        // copier skip its work.
        PreferenceStore::Instance().DeleteAll();
        MUFileManager::SetStreamingAssetsPath(_assets.path());
        IOConfig::SetPersistentDataPath(_data.path());
        _copier.AddInitializedCallback(nullptr, [this](AppInitializer*) { ++_initialized; });
        _copier.AddFailedCallback(nullptr, [this](AppInitializer*, const QString& m) { _failures << m; });
    }
    void TearDown() override
    {
        // The paths are global as well, and the folders they name vanish with the fixture.
        MUFileManager::SetStreamingAssetsPath({});
        IOConfig::SetPersistentDataPath({});
    }
    QString Shipped(const QString& rel) const { return _assets.filePath("initial_file_sync_data/" + rel); }
    QString Copied(const QString& rel) const { return _data.filePath(rel); }
    void Run()
    {
        // The copy goes on after Initialize returns, so the test clock is moved 0.2 seconds for it
        // to finish.
        _copier.Initialize();
        Clock().Advance(0.2);
    }

    // Declared before the copier and so destroyed after it: the folders outlive the object that
    // works in them.
    QTemporaryDir _prefs, _assets, _data;
    FileSyncDefaultDataCopier _copier;
    FolivoFileSyncDefaultDataCopyCondition _condition;
    int _initialized = 0;
    QStringList _failures;
};

}  // namespace

TEST_F(DataCopierTest, CopiesTheShippedDataOnceWithItsZipsUnpacked)
{
    WriteFile(Shipped("data/files/meta/meta.json"), "{\"publications\": []}");
    WriteFile(Shipped("data/files/covers_p-ios/c.png"), "ios");
    // The platform suffix is resolved while copying: covers_p-android/c.png arrives as
    // covers/c.png, and the ios folder is left out.
    WriteFile(Shipped("data/files/covers_p-android/c.png"), "android");
    MakeZip(Shipped("data/unzippedFiles/engine/engine.zip"), {{"index.html", "<html/>"}});
    // Only the lower-case ending counts as an archive here. This text is no zip, so it has to
    // arrive unchanged.
    WriteFile(Shipped("data/files/keep/UPPER.ZIP"), "not unpacked");
    _copier.SetCopyCondition(&_condition);
    LogCapture log;
    Run();
    EXPECT_EQ(_initialized, 1);
    EXPECT_TRUE(_failures.isEmpty());
    EXPECT_TRUE(log.Contains("IsLocalBookDataAvailable() : False"));
    EXPECT_EQ(ReadFile(Copied("data/files/meta/meta.json")), "{\"publications\": []}");
    EXPECT_EQ(ReadFile(Copied("data/files/covers/c.png")), "android");
    EXPECT_FALSE(QFileInfo::exists(Copied("data/files/covers_p-ios")));
    EXPECT_EQ(ReadFile(Copied("data/unzippedFiles/engine/index.html")), "<html/>");
    EXPECT_FALSE(QFileInfo::exists(Copied("data/unzippedFiles/engine/engine.zip")));
    EXPECT_EQ(ReadFile(Copied("data/files/keep/UPPER.ZIP")), "not unpacked");
    EXPECT_EQ(PreferenceStore::Instance().GetString(FileSyncDefaultDataCopier::_PLAYER_PREFS_KEY), "3.0.0");

    // The next start reads nothing.
    QDir(_assets.path()).removeRecursively();
    // With the shipped folder gone a second copy could not succeed. The count reaches 2 without
    // the clock moving, so the mark alone decides.
    _copier.Initialize();
    EXPECT_EQ(_initialized, 2);
}

TEST_F(DataCopierTest, ACatalogueInPlaceMarksTheCopyDoneWithoutCopying)
{
    // This one file counts as local data; the shipped other.txt must then stay uncopied.
    WriteFile(Copied("data/files/meta/meta.json"), "{}");
    WriteFile(Shipped("data/files/other.txt"), "x");
    _copier.SetCopyCondition(&_condition);
    LogCapture log;
    _copier.Initialize();
    EXPECT_EQ(_initialized, 1);
    EXPECT_TRUE(log.Contains("FolivoFileSyncDefaultDataCopier BookData already available!"));
    EXPECT_TRUE(PreferenceStore::Instance().HasKey(FileSyncDefaultDataCopier::_PLAYER_PREFS_KEY));
    EXPECT_FALSE(QFileInfo::exists(Copied("data/files/other.txt")));
}

TEST_F(DataCopierTest, AFailedCopyForgetsItselfAndTheFailHandlerCleansUp)
{
    Run();
    EXPECT_EQ(_failures, QStringList({"Initial FileSync Data path not exists"}));
    // The same missing folder now counts as success, but no mark is written, so a later start
    // looks for the data again.
    _copier.SetReportSuccessIfDataNotExistsInStreamingAssets(true);
    Run();
    EXPECT_EQ(_initialized, 1);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey(FileSyncDefaultDataCopier::_PLAYER_PREFS_KEY));

    // A file where a folder must go fails the copy half way.
    WriteFile(Shipped("data/files/a.txt"), "a");
    WriteFile(Shipped("data/files/blocked/b.txt"), "b");
    WriteFile(Copied("data/files/blocked"), "a file, not a folder");
    Run();
    // One failure from the first run, one from the blocked folder.
    ASSERT_EQ(_failures.size(), 2);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey(FileSyncDefaultDataCopier::_PLAYER_PREFS_KEY));
    AppInitFailHandler handler;
    handler.SetCopier(&_copier);
    FileSyncDefaultDataCopier other;
    // The handler reacts only to the copier it was given; a failure reported by another one leaves
    // the data alone.
    handler.OnAppInitFailed(&other, "another step");
    EXPECT_TRUE(QFileInfo::exists(Copied("data")));
    LogCapture log;
    handler.OnAppInitFailed(&_copier, _failures.last());
    // The cleanup removes the whole data folder, including the file that the test itself put in
    // the way.
    EXPECT_FALSE(QFileInfo::exists(Copied("data")));
    EXPECT_TRUE(log.Contains("Remove Copied Initial FileSync Data on AppInitFail --> make a cleanup!"));
}
