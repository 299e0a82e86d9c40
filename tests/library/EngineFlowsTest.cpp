/*
 * Takes one sample book through download, cancellation, deletion and update against a content
 * service on loopback. A test gives an order to the view model, waits on the event loop until the
 * book's requests or the files controller settle, and then compares view model states, folders on
 * disk and the stored mark for unfinished work. Faults set on the service hold or fail chosen
 * requests, which lets a test look at a download halfway through. Held requests have to be
 * released before a test can wait for the controller to become idle.
 */
#include "EngineTestSupport.h"
#include "filesync/web/SyncErrors.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace folivo;
using namespace folivo::library;
using folivo::test::ErrorText;
using folivo::test::RunTask;
using State = ChapterViewModel::State;
using Local = PublicationViewModel::LocalContentState;
using tools::Fault;

namespace {

// Starts each case with a synced catalogue and the book's three chapters, so the chapter indexes 0
// to 2 are valid in the tests.
class EngineFlows : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the files controller that SyncCatalogue uses.
        test::EngineTest::SetUp();
        // A fatal check inside this helper leaves only the helper, not SetUp. Book then runs
        // anyway, and a missing catalogue shows up as the null book caught below.
        SyncCatalogue();
        book = Book("zahlenwege-5");
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->ChapterButtonsList().size(), 3);
    }
    ChapterViewModel* Chapter(int i) const { return book->ChapterButtonsList().at(i); }
    // Needs a description whose first chapter lists at least one content, since at(0) has no
    // fallback.
    const struct Content& FirstItem() const { return *Chapter(0)->Chapter()->contents.at(0); }
    QString BookFolder() const { return IOConfig::GetLocalBookPath("zahlenwege-5"); }
    // Reads the stored preference instead of asking the view model, so the tests see what was
    // really saved. A value other than 1, or no value, counts as complete.
    bool Incomplete() const { return PreferenceStore::Instance().GetInt("zahlenwege-5_IncompleteUpdate") == 1; }
    // Holds every file download of the service until released.
    void StallFiles()
    {
        // File contents travel as "GET" or as the "getFile" method, so both are held. Other calls,
        // such as "getMetaData", still get their answer, which lets a download advance to its
        // first file and stop there.
        service->SetFaults([](const tools::SeenRequest& r) {
            return r.method == "GET" || r.method == "getFile" ? Fault{Fault::Kind::Stall, {}} : Fault{};
        });
    }

    // Not owned here: Book() puts it into AppState's list, and the base TearDown deletes it from
    // there.
    PublicationViewModel* book = nullptr;
};

}  // namespace

// The first chapter of a book with nothing local brings the book's description and required data first; the
// second chapter asked for meanwhile adds its own request only.
TEST_F(EngineFlows, FirstChapterQueuesTheBooksStructure)
{
    // Set before the first order, so that no request can finish and leave the list while it is
    // being counted.
    StallFiles();
    book->DownloadChapter(Chapter(0), true, false);
    EXPECT_TRUE(book->IsInLibrary());
    // Description, required data and the chapter make 3. The second chapter finds the first two
    // already queued and raises the count to 4, not to 6.
    EXPECT_EQ(book->ActiveQueuedLoadingRequests().size(), 3);
    EXPECT_TRUE(Incomplete());
    // The device is kept awake while downloads are pending; the end of this test checks that sleep
    // is allowed again.
    EXPECT_FALSE(device.SleepAllowed());
    book->DownloadChapter(Chapter(1), true, false);
    EXPECT_EQ(book->ActiveQueuedLoadingRequests().size(), 4);
    EXPECT_EQ(Chapter(1)->CurrentState(), State::WaitingForDownload);
    EXPECT_EQ(book->CurrentLoadingState(), PublicationViewModel::DownloadContentState::PartiallyLoading);

    // Faults are cleared before the stalls are released. In the other order, a released download
    // could be followed by a new request that is held again, and the wait below would time out.
    service->ClearFaults();
    service->ReleaseStalls();
    ASSERT_TRUE(test::WaitFor([&] { return book->ActiveQueuedLoadingRequests().isEmpty(); }));
    EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloaded);
    EXPECT_EQ(Chapter(1)->CurrentState(), State::Downloaded);
    EXPECT_EQ(Chapter(2)->CurrentState(), State::Downloadable);
    EXPECT_EQ(book->CurrentContentState(), Local::PartiallyLoaded);
    // The mark goes although the third chapter is missing: it stands for unfinished work, not for
    // a book that is only partly loaded.
    EXPECT_FALSE(Incomplete());
    // The book's request list and the controller's busy state are separate conditions, so the
    // device's sleep is checked after the second one holds as well.
    ASSERT_TRUE(QueueIdle());
    EXPECT_TRUE(device.SleepAllowed());
    // This file belongs to the book and not to a chapter, so it shows that the book-wide data came
    // along with the chapter.
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookImageTargetsPath("zahlenwege-5") + "/imageTargets.xml").isFile());
    // The zipped task of the first chapter arrives unpacked.
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalUnzippedBookChapterDirectory("zahlenwege-5", "kapitel-1") +
                          "/zahlenraetsel/index.html")
                    .isFile());
}

// Cancelling the only chapter of a book with nothing local cancels the structure as well and leaves nothing.
TEST_F(EngineFlows, CancelTheOnlyChapterLeavesNothing)
{
    StallFiles();
    book->DownloadChapter(Chapter(0), false, false);
    // Waits until the download is really running; otherwise the cancel might hit an entry that is
    // merely queued.
    ASSERT_TRUE(test::WaitFor([&] { return files->IsDownloadingWithQueue(); }));
    book->CancelDownloadingChapter(Chapter(0));
    // The list has to be empty as soon as the cancel returns, while the service still holds the
    // transfer.
    EXPECT_TRUE(book->ActiveQueuedLoadingRequests().isEmpty());
    service->ClearFaults();
    service->ReleaseStalls();
    ASSERT_TRUE(QueueIdle());
    // The chapter's state is waited for and not read at once, as it may change later than the
    // controller becomes idle.
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(0)->CurrentState() == State::Downloadable; }));
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1")).exists());
    EXPECT_EQ(book->CurrentContentState(), Local::NothingLoaded);
    EXPECT_FALSE(Incomplete());
    EXPECT_TRUE(device.SleepAllowed());
}

// A failed download stops the queue and asks; a retry finishes it, declining cancels every book's downloads.
TEST_F(EngineFlows, QueueErrorRetryAndDecline)
{
    int failures = 1;
    // Fails the first GET only: failures falls from 1 to 0, and the retry then meets a service
    // that answers.
    service->SetFaults([&failures](const tools::SeenRequest& r) {
        if (r.method == "GET" && failures > 0) {
            --failures;
            return Fault{Fault::Kind::Status500, {}};
        }
        return Fault{};
    });
    book->DownloadChapter(Chapter(0), false, false);
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    // A queue that waits for the user's answer still counts as busy, so QueueIdle() would time out
    // before the pop-up is answered.
    EXPECT_TRUE(files->IsBusy());
    // A bare "500" matches none of the known kinds and gets the general text. The check builds its
    // own exception and does not read the open pop-up.
    EXPECT_EQ(FilesController::FeedbackKeyForError(std::make_exception_ptr(filesync::WwwAsyncException("500"))),
              "updateErrorUnknown");
    LibraryFeedback::CurrentPopUp()->confirm();
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(0)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());

    // Declined: the chapters with requests go back to downloadable and their partial folders go.
    service->SetFaults(
        [](const tools::SeenRequest& r) { return r.method == "GET" ? Fault{Fault::Kind::Status500, {}} : Fault{}; });
    // From here each GET fails, so a retry could not end this download and declining is the way
    // out.
    book->DownloadChapter(Chapter(1), false, false);
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    LibraryFeedback::CurrentPopUp()->cancel();
    ASSERT_TRUE(QueueIdle());
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(1)->CurrentState() == State::Downloadable; }));
    EXPECT_TRUE(book->ActiveQueuedLoadingRequests().isEmpty());
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-2")).exists());
    // The pupil's first chapter is untouched.
    EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloaded);
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1")).isDir());
}

// Deleting chapters one by one: the last one takes the whole book folder with it.
TEST_F(EngineFlows, DeleteChaptersThenTheWholeBook)
{
    book->DownloadChapter(Chapter(0), false, false);
    book->DownloadChapter(Chapter(1), false, false);
    // The second chapter was ordered last; waiting for the idle controller afterwards covers
    // whatever else is still running.
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    // Sets the used mark by hand so that the deletion has something to clear. Without this, the
    // check for an unused content below would pass for a chapter that was never opened.
    FirstItem().SaveContentUsedState(true, "zahlenwege-5");

    EXPECT_EQ(ErrorText(RunTask(book->DeleteChapter(Chapter(0), true))), "");
    EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloadable);
    EXPECT_FALSE(FirstItem().WasContentUsed("zahlenwege-5"));
    // The neighbouring chapter has to survive, as the book still has content and its folder is
    // needed.
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-2")).isDir());
    EXPECT_EQ(book->CurrentContentState(), Local::PartiallyLoaded);

    EXPECT_EQ(ErrorText(RunTask(book->DeleteChapter(Chapter(1), true))), "");
    EXPECT_FALSE(QFileInfo(BookFolder()).exists());
    // Looks for files only, so empty directories left in the unzipped tree would not fail the
    // test.
    QDirIterator unzipped(IOConfig::GetLocalUnzippedBookPath("zahlenwege-5"), QDir::Files,
                          QDirIterator::Subdirectories);
    EXPECT_FALSE(unzipped.hasNext());
    EXPECT_EQ(book->CurrentContentState(), Local::NothingLoaded);
    // The sync database has to forget the folder too, or it would go on listing a book that is
    // gone from the disk.
    EXPECT_FALSE(files->FileSyncer()->StorageDb().GetResourceByPath("/books/zahlenwege-5").has_value());
}

// Deleting a book while chapters download cancels them first; the book's folder goes, its library mark stays.
TEST_F(EngineFlows, DeleteAllWhileDownloading)
{
    // One chapter is finished and a second one is caught in the middle, so the deletion has to
    // deal with both kinds at once.
    book->DownloadChapter(Chapter(0), false, false);
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(0)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    StallFiles();
    book->DownloadChapter(Chapter(1), false, false);
    ASSERT_TRUE(test::WaitFor([&] { return files->IsDownloadingWithQueue(); }));
    // The deletion has to end while the service still holds the files, because the stalls are
    // released only afterwards. It must therefore not depend on the running transfer finishing.
    EXPECT_EQ(ErrorText(RunTask(book->DeleteAll())), "");
    service->ClearFaults();
    service->ReleaseStalls();
    ASSERT_TRUE(QueueIdle());
    EXPECT_TRUE(book->ActiveQueuedLoadingRequests().isEmpty());
    EXPECT_FALSE(QFileInfo(BookFolder()).exists());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Chapter(i)->CurrentState(), State::Downloadable) << i;
    }
    EXPECT_EQ(book->CurrentContentState(), Local::NothingLoaded);
    EXPECT_TRUE(book->IsInLibrary());
    // The cancelled download must not leave the mark behind, as nothing is left that an update
    // could complete.
    EXPECT_FALSE(Incomplete());
}

// The service changes a chapter and drops another from the book's description: the update brings the change
// and deletes the dropped chapter's folders.
TEST_F(EngineFlows, BookUpdateBringsChangesAndDropsOldChapters)
{
    book->DownloadAll();
    ASSERT_TRUE(test::WaitFor([&] { return book->CurrentContentState() == Local::FullyLoaded; }));
    ASSERT_TRUE(QueueIdle());
    // Taken as a baseline: straight after a full download nothing is new, so the update found
    // further down comes from the edits below.
    EXPECT_EQ(ErrorText(RunTask(book->CheckIfUpdateAvailable())), "");
    EXPECT_FALSE(book->UpdateAvailable());

    // The served shelf is this test's own temporary copy, so editing it leaves the sample shelf as
    // it was.
    const QString served = Served() + "/books/zahlenwege-5";
    test::WriteFile(served + "/data/content/kapitel-1/zahlen-sprechen.srt", "1\n00:00:00,000 --> 00:00:01,000\nNeu\n");
    QFile descriptionFile(served + "/meta/content.json");
    ASSERT_TRUE(descriptionFile.open(QIODevice::ReadOnly));
    QByteArray description = descriptionFile.readAll();
    descriptionFile.close();
    // The new name takes the old one's place in the description, which makes the local kapitel-3
    // folder a leftover. The quotes belong to the pattern, so longer names that merely begin with
    // kapitel-3 are not touched. The test creates no folder for the new name, and the update still
    // has to end without an error.
    description.replace("\"kapitel-3\"", "\"kapitel-3-neu\"");
    test::WriteFile(served + "/meta/content.json", description);

    ASSERT_EQ(test::ErrorText(RunTask(book->CheckIfUpdateAvailable())), "");
    EXPECT_TRUE(book->UpdateAvailable());
    QList<float> progress;
    // The event carries no value, so the listener reads the progress from the controller each time
    // it fires.
    files->UpdateProgessEvent()->AddListener([&] { progress.append(files->GetDownloadProgressAllOverProgress()); });
    EXPECT_EQ(ErrorText(RunTask(book->MakeUpdate())), "");
    EXPECT_FALSE(Incomplete());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_FLOAT_EQ(progress.last(), 1.0f);
    EXPECT_FALSE(files->IsBusy());
    // The file was there before the update as well, so its text is checked and not just its
    // presence.
    QFile subtitles(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1") + "/zahlen-sprechen.srt");
    ASSERT_TRUE(subtitles.open(QIODevice::ReadOnly));
    EXPECT_TRUE(subtitles.readAll().contains("Neu"));
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-3")).exists());
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalUnzippedBookChapterDirectory("zahlenwege-5", "kapitel-3")).exists());
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-2")).isDir());
}

// A cancelled update ends quietly and leaves the book marked for the next offer.
TEST_F(EngineFlows, CancelledUpdateStaysIncomplete)
{
    book->DownloadChapter(Chapter(0), false, false);
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(0)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    // Gives the update something to fetch. With nothing new on the service there would be no file
    // request for the stall to hold.
    test::WriteFile(Served() + "/books/zahlenwege-5/data/content/kapitel-1/neu.txt", "neu");
    StallFiles();
    bool ended = false;
    // RunTask would block until the end, but this test has to cancel in the middle. The lambda is
    // kept in a variable because a coroutine reaches its captures through the lambda object, which
    // must outlive it.
    auto run = [&]() -> Task<> {
        co_await book->MakeUpdate();
        ended = true;
    };
    auto running = run();
    ASSERT_TRUE(test::WaitFor([&] { return files->IsBusy(); }));
    book->CancelUpdate();
    // The faults stay set, so a further file request would be held again. The update can end only
    // if the cancel keeps it from waiting for more files.
    service->ReleaseStalls();
    // The flag is set only when MakeUpdate returns normally. An exception would leave it false and
    // the wait would time out, which is how this test tells a quiet end from a failure.
    ASSERT_TRUE(test::WaitFor([&] { return ended; }));
    EXPECT_TRUE(Incomplete());
    EXPECT_FALSE(files->IsBusy());
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1")).isDir());
}

// A chapter whose question gets no answer fails the update, which stays offered; a chapter that the service no
// longer has is left out, and the rest of the book is brought up to date.
TEST_F(EngineFlows, AnUnansweredChapterFailsTheUpdate)
{
    book->DownloadChapter(Chapter(0), false, false);
    book->DownloadChapter(Chapter(1), false, false);
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    test::WriteFile(Served() + "/books/zahlenwege-5/data/content/kapitel-1/neu.txt", "neu");
    // Just the metadata question about kapitel-2 fails; the one about kapitel-1 gets its answer.
    service->SetFaults([](const tools::SeenRequest& r) {
        return r.method == "getMetaData" && r.path.find("kapitel-2") != std::string::npos
                   ? Fault{Fault::Kind::Status500, {}}
                   : Fault{};
    });
    EXPECT_NE(ErrorText(RunTask(book->MakeUpdate())), "");
    EXPECT_TRUE(Incomplete());
    // Its own chapter could be asked about, yet the new file must not be there: one unanswered
    // chapter holds back the changes of the others too.
    EXPECT_FALSE(QFileInfo::exists(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1") + "/neu.txt"));

    service->ClearFaults();
    // With the faults gone, the service now answers that the folder does not exist. That is a
    // clear reply, unlike the error before, so the update may go on without this chapter.
    ASSERT_TRUE(QDir(Served() + "/books/zahlenwege-5/data/content/kapitel-2").removeRecursively());
    EXPECT_EQ(ErrorText(RunTask(book->MakeUpdate())), "");
    EXPECT_FALSE(Incomplete());
    EXPECT_TRUE(QFileInfo::exists(IOConfig::GetLocalBookChapterDirectory("zahlenwege-5", "kapitel-1") + "/neu.txt"));
}
