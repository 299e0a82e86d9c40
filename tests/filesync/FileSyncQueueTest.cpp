/*
 * Drives a queue of sync requests against the test service: which paths it accepts, the order it
 * works in, and how failure, cancellation and destruction end a run. Add registers a path with
 * optional callbacks, and ProcessQueueAsync works through the requests in turn. A failed request
 * stays queued for the next call, while a cancelled one leaves at once. Several tests stall or
 * fail the GET requests to hold the queue in a known state while they inspect it.
 */
#include "SyncFixture.h"

#include "filesync/queue/FileSyncQueue.h"
#include "filesync/web/SyncErrors.h"

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;
using Kind = folivo::tools::Fault::Kind;

namespace {
class FileSyncQueueTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        // Three books of two files, 40000 + 60000 = 100000 bytes each, the total that the progress
        // test expects.
        for (const char* book : {"a", "b", "c"}) {
            WriteFile(Remote(QStringLiteral("books/%1/f1.bin").arg(book)), QByteArray(40000, 'x'));
            WriteFile(Remote(QStringLiteral("books/%1/f2.bin").arg(book)), QByteArray(60000, 'y'));
        }
    }
};
}  // namespace

TEST_F(FileSyncQueueTest, RefusesAPathThatIsQueuedOrInsideOrAboveOne)
{
    FileSyncQueue queue(*_syncer);
    queue.Add("/books/b/meta");
    const QString duplicate = "The path you are trying to queue is already in the queue.";
    const QString parent = "A parent of the path you are trying to add is already in the queue.";
    const QString child = "A child of the path you are trying to add is already in the queue.";
    // Paths are compared by whole folder names: /books/b/metadata begins with the same letters as
    // /books/b/meta but is no child of it, so it is accepted. An accepted row stays queued for the
    // rows after it.
    for (const auto& [path, error] : std::vector<std::pair<QString, QString>>{
             {"/books/b/meta", duplicate},
             {"/books/b", child},
             {"/books/b/meta/x", parent},
             {"/books/b/metadata", ""},
             {"/books/bb/meta", ""},
         }) {
        QString got;
        try {
            queue.Add(path);
        } catch (const FileSyncQueueException& e) {
            got = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(got, error) << path.toStdString();
    }
    FileSyncQueue rooted(*_syncer);
    // The root is a parent of every other path, although it already ends in the slash that
    // separates folders.
    rooted.Add("/");
    EXPECT_THROW(rooted.Add("/books"), FileSyncQueueException);
    EXPECT_TRUE(queue.Contains("/books/b/meta"));
    EXPECT_FALSE(queue.IsProcessing());
}

TEST_F(FileSyncQueueTest, RunsOneAtATimeReportsProgressAndKeepsAFailedRequestFirst)
{
    FileSyncQueue queue(*_syncer);
    int errors = 0;
    queue.ErrorOccurred.AddListener([&](FileSyncQueue*, const std::exception_ptr&) { ++errors; });
    std::vector<qint64> progress;
    std::vector<QString> done;
    bool emptyAtLastCompletion = false;
    for (const char* book : {"/books/a", "/books/b", "/books/c"}) {
        queue.Add(
            book, nullptr,
            [&](Queue::ProgressInfo& info) {
                EXPECT_TRUE(queue.IsProcessing());
                progress.push_back(info.DownloadedBytes);
            },
            [&](Queue::ProgressInfo& info) {
                done.push_back(info.path);
                EXPECT_EQ(info.DownloadedBytes, info.TotalBytes);
                // Overwritten by each completion, so the last one counts. It shows that a request
                // has left the queue before its callback runs.
                emptyAtLastCompletion = queue.IsEmpty() && !queue.IsProcessing();
            });
    }
    _service->SetFaults([](const tools::SeenRequest& s) {
        return s.method == "GET" ? tools::Fault{Kind::Status500, {}} : tools::Fault{};
    });
    // The run itself ends without an error; the failure arrives through ErrorOccurred. One error
    // for three requests means that the run stopped at the first.
    EXPECT_EQ(ErrorOf(queue.ProcessQueueAsync()), "");
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(queue.IsEmpty());
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_TRUE(done.empty());

    _service->ClearFaults();
    // The failed run may have reported progress too, and front has to belong to the second run.
    progress.clear();
    Await(queue.ProcessQueueAsync());
    EXPECT_EQ(done, std::vector<QString>({"/books/a", "/books/b", "/books/c"}));
    EXPECT_TRUE(emptyAtLastCompletion);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    // The last report is for /books/c: 40000 + 60000 bytes.
    EXPECT_EQ(progress.back(), 100000);
    ExpectMirrored("/books");
}

TEST_F(FileSyncQueueTest, CancelsWaitingAndRunningRequests)
{
    FileSyncQueue queue(*_syncer);
    // The first download stalls, so that the first request is running when it is cancelled.
    _service->SetFaults(
        [](const tools::SeenRequest& s) { return s.method == "GET" ? tools::Fault{Kind::Stall, {}} : tools::Fault{}; });
    int calls = 0;
    std::vector<QString> canceled;
    std::vector<QString> completed;
    // Serves as four callbacks' worth of evidence for /books/b, together with its cancel callback:
    // the total has to stay 0.
    auto count = [&](Queue::ProgressInfo&) { ++calls; };
    const int a = queue.Add("/books/a", nullptr, nullptr, nullptr,
                            [&](FileSyncQueue::SyncRequest& r) { canceled.push_back(r.Path); });
    const int b = queue.Add("/books/b", count, count, count, [&](FileSyncQueue::SyncRequest&) { ++calls; });
    auto running = queue.ProcessQueueAsync();
    // Once the latest request is a GET, /books/a is in its download and /books/b is still waiting.
    ASSERT_TRUE(WaitFor([&] { return !_service->Requests().empty() && _service->Requests().back().method == "GET"; }));
    queue.Cancel(b);  // waiting: gone without a word
    queue.Cancel(a);  // running: cancelled
    EXPECT_FALSE(queue.Contains(a));
    // The same path can be queued again at once; the finishing cancelled run must not remove it.
    queue.Add("/books/a", nullptr, nullptr, [&](Queue::ProgressInfo& info) { completed.push_back(info.path); });
    // Cleared before the release, or the downloads of the newly queued request would stall in
    // turn.
    _service->ClearFaults();
    _service->ReleaseStalls();
    Await(std::move(running));
    EXPECT_EQ(canceled, std::vector<QString>({"/books/a"}));
    EXPECT_EQ(calls, 0);
    // The run that was already under way also serves the path queued again; ProcessQueueAsync is
    // not called a second time.
    EXPECT_EQ(completed, std::vector<QString>({"/books/a"}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(FileSyncQueueTest, AnUpdateOfNothingReportsProgressWithinBounds)
{
    // With the book already mirrored, the update has nothing to download, so progress must not
    // come from dividing zero by zero.
    Sync("/books/a");
    // With true as the second argument the queue starts by itself; the test never calls
    // ProcessQueueAsync.
    FileSyncQueue queue(*_syncer, true);
    std::vector<float> progress;
    queue.Add("/books/a", nullptr, [&](Queue::ProgressInfo& info) { progress.push_back(info.Progress); });
    ASSERT_TRUE(WaitFor([&] { return queue.IsEmpty(); }));
    ASSERT_FALSE(progress.empty());
    for (float p : progress) {
        // A NaN fails both comparisons, so it is caught here as well.
        EXPECT_TRUE(p >= 0 && p <= 1) << p;
    }
}

// As when the app closes in the middle of a download: the queue goes, then its syncer. The abandoned run must
// touch neither when its request ends.
TEST_F(FileSyncQueueTest, AQueueAndItsSyncerGoneDuringADownload)
{
    _service->SetFaults(
        [](const tools::SeenRequest& s) { return s.method == "GET" ? tools::Fault{Kind::Stall, {}} : tools::Fault{}; });
    auto queue = std::make_unique<FileSyncQueue>(*_syncer);
    queue->Add("/books/a");
    auto running = queue->ProcessQueueAsync();
    ASSERT_TRUE(WaitFor([&] { return !_service->Requests().empty() && _service->Requests().back().method == "GET"; }));
    // The queue was built on a reference to the syncer, so it has to go first.
    queue.reset();
    _syncer.reset();
    _service->ReleaseStalls();
    // Ten frames of 1/60 second give the released request time to end and the abandoned run time
    // to resume.
    for (int i = 0; i < 10; ++i) {
        ProcessEvents();
        Clock().Step(1.0 / 60.0);
    }
    // The run must still come to an end, though its queue and syncer are gone.
    EXPECT_TRUE(running.IsDone());
}
