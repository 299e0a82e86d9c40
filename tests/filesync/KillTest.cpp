/*
 * Checks that killing the sync program at random moments leaves no torn file behind. The test
 * fills the fixture's service with many small files, one large one and a zip of many pages, then
 * starts the program as a child process and kills it, round after round, on one shared storage
 * folder. After each kill it compares what lies in place with the service, and a last undisturbed
 * run must complete the mirror.
 */
#include "SyncFixture.h"

#include <QProcess>
#include <QRandomGenerator>

#include <thread>

using namespace folivo;
using namespace folivo::test;

namespace {

class KillTest : public SyncFixture {
protected:
    // Starts one run against the fixture's service and storage; the caller deletes the returned
    // process.
    QProcess* Start()
    {
        auto* p = new QProcess();
        p->start(SYNC_BENCH, {"--endpoint", QString::fromStdString(_service->Endpoint()), "--key", KEY.toHex(),
                              "--root", Storage(), "--timeout", "5", "/books"});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
};

}  // namespace

// However often the program is killed mid-run, no file is ever torn, and one whole run completes the mirror and
// leaves nothing half written behind.
TEST_F(KillTest, KillNineAtRandomMomentsTearsNothing)
{
    // The child processes work on the same storage folder, so the fixture's own syncer lets go of
    // it first.
    _syncer.reset();
    for (int i = 0; i < 120; ++i) {
        WriteFile(Remote(QStringLiteral("books/b/c%1/f%2.bin").arg(i % 4).arg(i)),
                  QByteArray(20000 + i, static_cast<char>('a' + i % 26)));
    }
    WriteFile(Remote("books/b/big.bin"), QByteArray(6 * 1024 * 1024, 'B'));
    std::vector<std::pair<QString, QByteArray>> entries;
    entries.reserve(400);
    for (int i = 0; i < 400; ++i) {
        entries.emplace_back(QStringLiteral("pages/p%1.html").arg(i), QByteArray(3000, static_cast<char>('k' + i % 9)));
    }
    MakeZip(Remote("books/b/c0/pages.zip"), entries);

    auto* random = QRandomGenerator::global();
    int killedMidRun = 0;
    for (int round = 0; round < 8; ++round) {
        QProcess* p = Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(random->bounded(5, 150)));
        p->kill();  // SIGKILL
        p->waitForFinished();
        // A run that ended before the signal came reports a normal exit and isn't counted.
        killedMidRun += p->exitStatus() == QProcess::CrashExit ? 1 : 0;
        delete p;
        // Whatever is in place is whole: a mirrored file equals the service's.
        for (const QString& rel : FilesBelow(Storage() + "/files")) {
            // Zips are skipped, as a synced zip is replaced by its list of names and so differs
            // from the service's.
            if (!rel.endsWith(".zip") && !rel.contains(".folivo-part")) {
                EXPECT_EQ(ReadFile(Storage() + "/files/" + rel), ReadFile(Remote(rel))) << rel.toStdString();
            }
        }
        for (const QString& rel : FilesBelow(Storage() + "/unzippedFiles")) {
            if (!rel.contains(".folivo-part")) {
                // Each page was written with 3000 bytes, so any other size means a torn entry.
                EXPECT_EQ(ReadFile(Storage() + "/unzippedFiles/" + rel).size(), 3000) << rel.toStdString();
            }
        }
    }
    EXPECT_GE(killedMidRun, 4);
    QProcess* p = Start();
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    delete p;
    ExpectMirrored("/books");
}
