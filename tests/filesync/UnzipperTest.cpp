/*
 * Packs small zips into a temporary folder, unpacks them with Unzipper and compares the names it
 * returns, the files on disk and the progress it reports. Refused and cancelled archives must end
 * in an exception, and the disk is then searched for files that should not be there. The last test
 * runs the way round through Zipper, from a folder to a zip and back to the same files.
 */
#include "SyncFixture.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/zip/Unzipper.h"

#include <QFile>
#include <QFileInfo>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

TEST(Unzipper, SkipsOtherPlatformsCutsTheMarkerAndReportsEachFile)
{
    QTemporaryDir dir;
    // The marker _p-android is cut from the folder's name, so that b.png lands in img/. The entry
    // marked for ios would land on the same path and is left out.
    MakeZip(dir.filePath("a.zip"), {{"a.txt", "a"}, {"img_p-ios/b.png", "ios"}, {"img_p-android/b.png", "android"}});
    MakeZip(dir.filePath("folders.zip"), {{"only/", ""}, {"only/inner/", ""}});
    Unzipper unzipper;
    std::vector<float> progress;
    unzipper.ProgressChanged.AddListener([&](Unzipper*, const UnzipInfo& info) { progress.push_back(info.progress); });
    EXPECT_EQ(unzipper.Unzip(dir.filePath("a.zip"), dir.filePath("out")), QStringList({"a.txt", "img/b.png"}));
    // The total counts all three entries, the skipped one too. a.txt reports 1/3, the ios entry
    // reports nothing, and the android file is the third of three and reports 1.
    EXPECT_EQ(progress, std::vector<float>({1.0F / 3, 1.0F}));
    EXPECT_EQ(ReadFile(dir.filePath("out/img/b.png")), "android");
    // The unzipper keeps its list between calls. An archive of folders alone adds no name and
    // sends no progress, so the answer still names the files of a.zip.
    EXPECT_EQ(unzipper.Unzip(dir.filePath("folders.zip"), dir.filePath("out2")), QStringList({"a.txt", "img/b.png"}));
    EXPECT_EQ(progress.size(), 2U);
}

TEST(Unzipper, ReportsEachFileByThePathItWasWrittenTo)
{
    // Found by fuzzing: the list named "a/." for the file "a", so that an update could not remove it.
    QTemporaryDir dir;
    MakeZip(dir.filePath("a.zip"), {{"a/.", "a"}, {"b//c.txt", "c"}, {"./d.txt", "d"}});
    Unzipper unzipper;
    EXPECT_EQ(unzipper.Unzip(dir.filePath("a.zip"), dir.filePath("out")), QStringList({"a", "b/c.txt", "d.txt"}));
    EXPECT_EQ(FilesBelow(dir.filePath("out")), QStringList({"a", "b/c.txt", "d.txt"}));
}

TEST(Unzipper, RefusesNamesThatLeaveTheFolderForgeALineOrFollowALink)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    // Some names turn bad only on a closer look: ".._p-android" becomes ".." once the marker is
    // cut, and "a/../../evil.txt" first goes down before it climbs out.
    for (const QString& name :
         {QString("../evil.txt"), QString("/abs.txt"), QString(".._p-android/evil.txt"), QString("a/../../evil.txt"),
          QString("line\nbreak.txt"), QString("evil.txt.folivo-part")}) {
        MakeZip(dir.filePath("bad.zip"), {{name, "evil"}});
        Unzipper unzipper;
        EXPECT_THROW(unzipper.Unzip(dir.filePath("bad.zip"), out), IOException) << name.toStdString();
        // The target is the folder "out" inside dir, so an entry that climbs one level would show
        // up here.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("evil.txt")));
    }
    // A link planted where an entry goes is replaced by a plain file; its target stays untouched.
    WriteFile(dir.filePath("victim.txt"), "victim");
    QDir().mkpath(out);
    QFile::link(dir.filePath("victim.txt"), out + "/a.txt");
    MakeZip(dir.filePath("good.zip"), {{"a.txt", "entry"}});
    Unzipper unzipper;
    unzipper.Unzip(dir.filePath("good.zip"), out);
    EXPECT_FALSE(QFileInfo(out + "/a.txt").isSymLink());
    EXPECT_EQ(ReadFile(out + "/a.txt"), "entry");
    EXPECT_EQ(ReadFile(dir.filePath("victim.txt")), "victim");
}

TEST(Unzipper, CancellingStopsWithinAnEntryAndLeavesNoPartialFile)
{
    QTemporaryDir dir;
    MakeZip(dir.filePath("big.zip"), {{"first.txt", "1"}, {"big.bin", QByteArray(4 * 1024 * 1024, 'b')}});
    auto handler = std::make_shared<CancellationHandler>();
    Unzipper unzipper;
    // The first report comes for first.txt, so the cancel falls before big.bin is complete.
    unzipper.ProgressChanged.AddListener([&](Unzipper*, const UnzipInfo&) { handler->Cancel(); });
    EXPECT_THROW(unzipper.Unzip(dir.filePath("big.zip"), dir.filePath("out"), handler), OperationCanceledException);
    // The finished first.txt stays. Of big.bin nothing may remain, neither under its own name nor
    // under a temporary one.
    EXPECT_EQ(FilesBelow(dir.filePath("out")), QStringList({"first.txt"}));
}

TEST(Unzipper, AFolderZippedUnpacksToTheSameFiles)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("in/a.txt"), "a");
    WriteFile(dir.filePath("in/sub/b.bin"), QByteArray(10000, 'b'));
    Zipper::Zip(dir.filePath("out.zip"), {}, dir.filePath("in"));
    Unzipper unzipper;
    QStringList names = unzipper.Unzip(dir.filePath("out.zip"), dir.filePath("back"));
    // The order of the entries is not part of the promise, so the names are sorted before they are
    // compared.
    names.sort();
    EXPECT_EQ(names, QStringList({"a.txt", "sub/b.bin"}));
    EXPECT_EQ(ReadFile(dir.filePath("back/sub/b.bin")), QByteArray(10000, 'b'));
}
