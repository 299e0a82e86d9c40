/*
 * Breaks a sync in many ways and checks that the local mirror stays whole and can be completed
 * afterwards. The fixture mirrors v1 of a book and then puts v2 on the service, so a fault meets
 * an update rather than a first download. Tests then inject faults, damage a zip, cancel or fill
 * the disk, look for the expected error, and call ExpectNoTornFile. ExpectRecovers ends the cycle
 * by clearing the faults and syncing again, which has to give an exact mirror.
 */
#include "SyncFixture.h"

#include "filesync/web/SyncErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;
using Kind = folivo::tools::Fault::Kind;

namespace {

// The tag comes on top of n: Bytes('a', 5000, "v1") is 5002 bytes long and starts with the version
// that the checks look for.
QByteArray Bytes(char c, int n, const QByteArray& tag)
{
    return tag + QByteArray(n, c);
}

// A mirrored book, then a new version of every file on the service: each fault strikes the update.
class FaultsTest : public SyncFixture {
protected:
    // Versions with tags of equal length give files of equal size: a.mp3 has 5002 bytes as v1 and
    // as v2, so its size does not reveal the change.
    void Version(const QByteArray& v)
    {
        WriteFile(Remote("books/b/a.mp3"), Bytes('a', 5000, v));
        WriteFile(Remote("books/b/big.bin"), Bytes('b', 300000, v));
        WriteFile(Remote("books/b/c.json"), "{\"v\": \"" + v + "\"}");
        MakeZip(Remote("books/b/x.zip"), {{"page.html", "<p>" + v + "</p>"}, {"sub/deep.txt", Bytes('d', 9000, v)}});
    }
    void SetUp() override
    {
        SyncFixture::SetUp();
        Version("v1");
        Sync("/books/b");
        Version("v2");
        // The first mirror's requests are dropped, so a test that counts requests sees just its
        // own.
        _service->ClearRequests();
    }
    // Whatever failed, each file is one version or the other, whole, and nothing half written is left.
    void ExpectNoTornFile()
    {
        for (const QString& name : {QString("a.mp3"), QString("big.bin"), QString("c.json")}) {
            const QString local = Local("books/b/" + name);
            // A file may be absent, but one that is there must be whole.
            if (!QFileInfo::exists(local)) {
                continue;
            }
            const QByteArray content = ReadFile(local);
            EXPECT_TRUE(content.contains("v1") || content == ReadFile(Remote("books/b/" + name))) << name.toStdString();
        }
        const QByteArray page = ReadFile(Unzipped("books/b/page.html"));
        // An empty result stands for a page that is not there, which is accepted like a missing
        // file above.
        EXPECT_TRUE(page.isEmpty() || page == "<p>v1</p>" || page == "<p>v2</p>");
        for (const QString& rel : FilesBelow(Storage())) {
            EXPECT_FALSE(rel.contains(QString::fromLatin1(PARTIAL_SUFFIX))) << rel.toStdString();
        }
    }
    void ExpectRecovers()
    {
        // Faults go first, or the repeated sync would run into them again.
        _service->ClearFaults();
        Sync("/books/b");
        ExpectMirrored("/books/b");
    }
};

// Builds a fault for requests of one method; an empty path matches any path. Other requests get an
// empty Fault, which lets them through.
tools::Fault On(const tools::SeenRequest& seen, const std::string& method, const std::string& path, Kind kind,
                std::string body = {})
{
    if (seen.method == method && (path.empty() || seen.path == path)) {
        return {kind, std::move(body)};
    }
    return {};
}

}  // namespace

TEST_F(FaultsTest, EachFaultEndsInAClearErrorAndTheNextRunCompletes)
{
    // The brackets balance and the envelope is well formed, so depth is the only thing wrong. A
    // recursive parser without a limit could run out of stack on 200000 levels.
    const std::string deep =
        "{\"status\":\"Success\",\"details\":\"\",\"content\":{\"children\":" + std::string(200000, '[') +
        std::string(200000, ']') + "}}";
    struct Case {
        const char* name;
        std::function<tools::Fault(const tools::SeenRequest&)> fault;
        QString error;
    };
    // The last field is a part of the expected message, since the check uses contains.
    const std::vector<Case> cases = {
        {"cut file", [](auto& s) { return On(s, "GET", "", Kind::Cut); }, "The network connection was lost"},
        {"stall", [](auto& s) { return On(s, "GET", "", Kind::Stall); }, "Timeout"},
        {"status 500", [](auto& s) { return On(s, "getMetaData", "/books/b", Kind::Status500); },
         "500 Internal Server Error"},
        {"error envelope as a file", [](auto& s) { return On(s, "GET", "", Kind::ErrorEnvelope); },
         "Unexpected response status: Error: Injected failure"},
        {"malformed JSON", [](auto& s) { return On(s, "getMetaData", "/books/b", Kind::Body, "{\"status\": \"Succ"); },
         "The answer is not valid JSON"},
        {"deeply nested JSON", [deep](auto& s) { return On(s, "getMetaData", "/books/b", Kind::Body, deep); },
         "The answer is nested too deeply."},
        {"links that lie", [](auto& s) { return On(s, "getFileLinks", "", Kind::Body, "[1, 2]"); },
         "The answer is not a JSON object."},
        {"cut answer", [](auto& s) { return On(s, "getFileLinks", "", Kind::Cut); }, "The network connection was lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _service->SetFaults(c.fault);
        _service->ReleaseStalls();
        const QString error = SyncError("/books/b");
        // Lets go of requests that the stall case still holds, so they do not reach into the next
        // case.
        _service->ReleaseStalls();
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
        ExpectNoTornFile();
        // Undo the part of the update that got through, so the next case meets changed files again.
        Version("v1");
        ExpectRecovers();
        // The mirror now holds v1 in full. Putting v2 on the service restores the starting point
        // that SetUp made.
        Version("v2");
    }
}

TEST_F(FaultsTest, ADamagedZipFailsItsExtraction)
{
    // Kept because the service's copy is overwritten next, and the second half needs a real
    // archive to damage.
    const QByteArray zip = ReadFile(Remote("books/b/x.zip"));
    // An archive that does not open leaves the old contents as they were.
    WriteFile(Remote("books/b/x.zip"), "not a zip at all, but long enough to pass for content" + QByteArray(400, 'z'));
    EXPECT_TRUE(SyncError("/books/b").contains("Cannot open the archive"));
    EXPECT_EQ(ReadFile(Unzipped("books/b/page.html")), "<p>v1</p>");
    ExpectNoTornFile();
    // Flipped bytes inside an entry's data: the archive opens, the checksum or the inflation fails.
    QByteArray damaged = zip;
    // A zip's local header has 30 fixed bytes followed by the name. With page.html first that
    // makes 39, so bytes 40 to 47 lie beyond both, and the directory at the archive's end stays
    // readable. XOR with a non-zero value changes each of these bytes.
    for (qsizetype i = 40; i < 48; ++i) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    WriteFile(Remote("books/b/x.zip"), damaged);
    const QString error = SyncError("/books/b");
    EXPECT_TRUE(error.contains("x.zip")) << error.toStdString();
    ExpectNoTornFile();
    // Rewrites the zip whole, as recovery needs a good archive on the service.
    Version("v2");
    ExpectRecovers();
}

TEST_F(FaultsTest, CancellationAtEveryStepLeavesAMirrorThatTheNextRunCompletes)
{
    // Step n stalls the request with index n and cancels there. The mirror is not reset in
    // between, so a later step continues from what the earlier ones left.
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE(step);
        _service->ClearRequests();
        // The counter is shared because copies of the callable must count together.
        _service->SetFaults([step, count = std::make_shared<int>(0)](const tools::SeenRequest&) {
            return (*count)++ == step ? tools::Fault{Kind::Stall, {}} : tools::Fault{};
        });
        auto handler = std::make_shared<CancellationHandler>();
        auto sync = _syncer->SynchronizeAsync("/books/b", handler);
        // For step 2 this waits for the third request. A run that needs fewer requests ends by
        // itself, which is why an empty error is accepted below.
        const bool reached =
            WaitFor([&] { return static_cast<int>(_service->Requests().size()) > step || sync.IsDone(); });
        ASSERT_TRUE(reached);
        handler->Cancel();
        const QString error = ErrorOf(std::move(sync));
        _service->ReleaseStalls();
        EXPECT_TRUE(error.isEmpty() || error == "The operation was canceled.") << error.toStdString();
        ExpectNoTornFile();
        _service->ClearFaults();
    }
    // And while a zip is being extracted.
    Version("v3");
    // A new version guarantees a zip to extract, since the loop may already have brought in v2.
    auto handler = std::make_shared<CancellationHandler>();
    _syncer->UnzipFileStarted.AddListener([handler](FileSyncer*) { handler->Cancel(); });
    EXPECT_EQ(ErrorOf(_syncer->SynchronizeAsync("/books/b", handler)), "The operation was canceled.");
    ExpectNoTornFile();
    _syncer->UnzipFileStarted.RemoveAllListeners();
    ExpectRecovers();
}

TEST_F(FaultsTest, AFullDiskFailsTheDownloadAndKeepsTheWorkingCopy)
{
    // A small file system of its own, when this machine lets us mount one.
    const QString mountPoint = _local.filePath("small");
    QDir().mkpath(mountPoint);
    // Mounting needs root, so without it the mount command is not even tried and the test is
    // skipped.
    if (geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=600k", "tmpfs", mountPoint}) != 0) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    // The destructor unmounts even when an assertion leaves the test early. It is declared before
    // the syncer, which is therefore destroyed first and no longer uses the folder.
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute("umount", {at}); }
    } unmount{mountPoint};
    auto syncer =
        std::make_unique<FileSyncer>(mountPoint + "/data", QUrl(QString::fromStdString(_service->Endpoint())), KEY);
    syncer->TimeOutTime = 2;
    Version("v1");
    Await(syncer->SynchronizeAsync("/books/b"));
    // The old copy stays until the new one is complete: 300002 and 400002 bytes make 700004, more
    // than the 614400 that 600k allows.
    WriteFile(Remote("books/b/big.bin"), Bytes('b', 400000, "v2"));
    const QString error = ErrorOf(syncer->SynchronizeAsync("/books/b"));
    EXPECT_TRUE(error.contains("Disk full")) << error.toStdString();
    EXPECT_TRUE(ReadFile(mountPoint + "/data/files/books/b/big.bin").startsWith("v1"));
    EXPECT_FALSE(FilesBelow(mountPoint).join(' ').contains(PARTIAL_SUFFIX));
    // Remounting enlarges the file system in place and keeps its files, so the same syncer can
    // finish the update.
    ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,size=4m", mountPoint}), 0);
    Await(syncer->SynchronizeAsync("/books/b"));
    EXPECT_EQ(ReadFile(mountPoint + "/data/files/books/b/big.bin"), ReadFile(Remote("books/b/big.bin")));
    syncer.reset();
}
