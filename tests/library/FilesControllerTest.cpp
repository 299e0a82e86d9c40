/*
 * Tests the files controller below the level of whole book flows: the paths it accepts, the stale
 * chapters it removes, the text keys it picks for errors, its single instance, broken settings and
 * the catalogue update. The deletion tests write small files by hand and compare file counts
 * before and after, so an unwanted deletion shows up wherever it happens. The later tests use the
 * loopback service and hold its answers to keep work in the queue.
 */
#include "EngineTestSupport.h"
#include "filesync/queue/FileSyncQueue.h"
#include "filesync/web/SyncErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <atomic>
#include <system_error>

using namespace folivo;
using namespace folivo::library;
using folivo::test::ErrorText;
using folivo::test::RunTask;
using tools::Fault;

namespace {

// Does not sync the catalogue in its set-up, so tests that need a publication build one by hand.
class Files : public test::EngineTest {
protected:
    int FileCount(const QString& folder) const
    {
        int count = 0;
        // The step expression moves the iterator on; its returned path is not needed. A folder
        // that does not exist counts as 0.
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) {
            ++count;
        }
        return count;
    }
    // Two books with content in the mirror and in the unzipped tree.
    void FillMirror()
    {
        // Writes four files, one per book and tree. Tests aim at "a", and "b" shows whether a
        // deletion reached too far.
        for (const char* book : {"a", "b"}) {
            test::WriteFile(IOConfig::GetLocalBookChapterDirectory(book, "k1") + "/f.txt", "x");
            test::WriteFile(IOConfig::GetLocalUnzippedBookChapterDirectory(book, "k1") + "/g.txt", "x");
        }
    }
};

}  // namespace

// Names from the catalogue or a description that are empty, absolute or climb never reach a deletion or the queue.
TEST_F(Files, BadPathsDeleteNothing)
{
    FillMirror();
    // Both trees are counted together, as a deletion may touch either. FillMirror makes sure the
    // number is not 0, which would prove nothing.
    auto count = [this] { return FileCount(IOConfig::FILES_PATH()) + FileCount(IOConfig::Unzipped_PATH()); };
    const int before = count();
    // Covers the empty path, the bare root, the folder of all books in several spellings, doubled
    // slashes, dot segments, climbing with backslashes and an embedded null character.
    const QStringList bad{"",
                          "/",
                          "/books",
                          "/books/",
                          "books",
                          "/books//data",
                          "/books/../meta",
                          "/books/./a",
                          "/books/a/..",
                          "/books/a\\..\\..",
                          QString("/books/a") + QChar(0)};
    for (const QString& path : bad) {
        // A refused deletion ends quietly, without an error, whereas a refused download below
        // throws.
        EXPECT_EQ(ErrorText(RunTask(files->DeleteLocalPath(path))), "") << path.toStdString();
        // The next two calls take paths without the leading "/". One slash is removed, so
        // "/books//data" becomes "books//data" and stays malformed.
        const QString relative = path.startsWith('/') ? path.mid(1) : path;
        files->DeleteLocalPathWithoutFileSync(relative);
        // "/books" is a proper service path, though deleting it would take all the books with it.
        // It is therefore tried for deletion only and left out of the download check.
        if (!FilesController::IsSafeServicePath(path)) {
            EXPECT_THROW(files->DownloadBookContent(relative, nullptr, nullptr, nullptr, nullptr),
                         filesync::FileSyncQueueException)
                << path.toStdString();
        }
    }
    EXPECT_TRUE(FilesController::IsSafeServicePath("/books"));
    EXPECT_EQ(count(), before);
    // The refused downloads must have thrown before anything entered the queue.
    EXPECT_FALSE(files->IsBusy());

    // A book whose directory or chapter folder is such a name: its flows skip it and delete nothing.
    for (const QString& directory : {QString(""), QString(".."), QString("/"), QString("a/../..")}) {
        auto publication = std::make_shared<Publication>();
        publication->directory = directory;
        auto chapter = std::make_shared<struct Chapter>();
        chapter->foldername = "k1";
        publication->BookContentData()->chapters.append(chapter);
        // Lives on the stack and is not added to AppState, so TearDown does not delete it a second
        // time.
        PublicationViewModel book(publication);
        book.CreateChapters(true);
        ASSERT_EQ(book.ChapterButtonsList().size(), 1);
        book.DownloadChapter(book.ChapterButtonsList()[0], false, false);
        EXPECT_EQ(ErrorText(RunTask(book.DeleteAll())), "");
        EXPECT_EQ(ErrorText(RunTask(book.DeleteChapter(book.ChapterButtonsList()[0], true))), "");
        book.CancelAllDownloads(true);
    }
    // Now the directory is good and the chapter's folder name is bad. An empty name is worth its
    // own case, since joined to a path it can stand for the parent folder and so for all chapters.
    for (const QString& folder : {QString(""), QString(".."), QString("../../b")}) {
        auto publication = std::make_shared<Publication>();
        publication->directory = "a";
        auto chapter = std::make_shared<struct Chapter>();
        chapter->foldername = folder;
        publication->BookContentData()->chapters.append(chapter);
        PublicationViewModel book(publication);
        book.CreateChapters(true);
        book.DownloadChapter(book.ChapterButtonsList()[0], false, false);
        book.CancelDownloadingChapter(book.ChapterButtonsList()[0]);
        EXPECT_EQ(ErrorText(RunTask(book.DeleteChapter(book.ChapterButtonsList()[0], true))), "");
    }
    // Counts again only when the controller is idle, so a deletion that happens late is noticed as
    // well.
    ASSERT_TRUE(QueueIdle());
    EXPECT_EQ(count(), before);
}

// Stale chapter folders go only on a description that can be read and lists chapters.
TEST_F(Files, OnlyAReadableDescriptionDeletesStaleChapters)
{
    FillMirror();
    const int before = FileCount(Root());
    // Stands for a description with a null entry in its chapter list; the next one has a chapter
    // without a folder name.
    auto damaged = std::make_shared<BookContentData>();
    damaged->chapters.append(nullptr);
    auto unnamed = std::make_shared<BookContentData>();
    unnamed->chapters.append(std::make_shared<struct Chapter>());
    for (const BookContentDataPtr& description :
         {BookContentDataPtr(), std::make_shared<BookContentData>(), damaged, unnamed}) {
        // In none of the four cases is it known which chapters the book really has, so a local
        // folder cannot be called stale. Deleting here would cost the user downloads because of
        // one broken file.
        files->CheckIfOldChaptersMustBeDeleted("a", description);
    }
    EXPECT_EQ(FileCount(Root()), before);

    auto listed = std::make_shared<BookContentData>();
    auto other = std::make_shared<struct Chapter>();
    // The local folder is "k1" and the list names "K1", so "k1" counts as not listed and goes from
    // both trees.
    other->foldername = "K1";  // names compare exactly
    listed->chapters.append(other);
    files->CheckIfOldChaptersMustBeDeleted("a", listed);
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("a", "k1")).exists());
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalUnzippedBookChapterDirectory("a", "k1")).exists());
    // The other book has to stay, as its chapters were not part of this description.
    EXPECT_TRUE(QFileInfo(IOConfig::GetLocalBookChapterDirectory("b", "k1")).isDir());
}

// Pins the choice of the text key from an exception's type or wording. Upper and lower case both
// match, and a text that fits two kinds gets one fixed answer: "404 not found, timeout" is
// reported as not found, so the order of the checks matters.
TEST_F(Files, ErrorMessagesByKind)
{
    struct Case {
        std::exception_ptr error;
        const char* key;
    };
    const Case cases[] = {
        {std::make_exception_ptr(filesync::WwwAsyncException("404 NOT FOUND")), "updateErrorNotFound"},
        {std::make_exception_ptr(filesync::WwwAsyncException("Network is unreachable")), "updateErrorNoNetwConn"},
        {std::make_exception_ptr(std::runtime_error("The network connection was lost")), "updateErrorNetwConnLost"},
        {std::make_exception_ptr(filesync::TimeoutException()), "updateErrorTimeout"},
        {std::make_exception_ptr(std::runtime_error("the buffer is fully used")), "updateErrorDiskFull"},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::no_space_on_device))),
         "updateErrorDiskFull"},
        {std::make_exception_ptr(std::runtime_error("404 not found, timeout")), "updateErrorNotFound"},
        {std::make_exception_ptr(std::runtime_error("something else")), "updateErrorUnknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilesController::FeedbackKeyForError(c.error), c.key);
    }
    // An error outside the queue offers nothing to decline, so the pop-up comes without a cancel
    // button and without a headline.
    const FeedbackPopUpContent content =
        FilesController::GetFeedbackPopUpViewModelForUnqueuedLoadingError(cases[0].error);
    EXPECT_EQ(content.HeadlineText, "");
    EXPECT_TRUE(content.CancelButtonText.isEmpty());
}

// The one controller: a second one gives way, and queue keys are those of the path with its "/".
TEST_F(Files, OneControllerAndItsQueueKeys)
{
    // With nothing to do, progress reads as finished, 1, and not as 0.
    EXPECT_FLOAT_EQ(files->GetDownloadProgressAllOverProgress(), 1);
    EXPECT_FLOAT_EQ(files->GetDownloadProgressCurrentProcess(), 1);
    // QPointer turns null when its object is deleted, which is how the end of both objects is
    // observed below.
    QPointer<QQuickItem> other = new QQuickItem();
    QPointer<FilesController> second = new FilesController(other);
    SceneRuntime::Instance().Adopt(other);
    EXPECT_EQ(FilesController::Instance(), files);
    // The second controller has not set up a syncer of its own, so two of them cannot work on the
    // same local files.
    EXPECT_EQ(second->FileSyncer(), nullptr);
    // Deferred deletions are delivered explicitly here, since they otherwise wait for control to
    // return to the event loop. The second controller goes together with the item that carries it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
    EXPECT_TRUE(second.isNull());

    // Holds all requests, metadata included, so the entry stays in the queue while it is examined.
    service->SetFaults([](const tools::SeenRequest&) { return Fault{Fault::Kind::Stall, {}}; });
    const int key = files->DownloadBookContent("books/zahlenwege-5/meta", nullptr, nullptr, nullptr, nullptr);
    // The path was passed without its leading "/", yet the key equals that of the full path, so
    // both spellings mean the same entry.
    EXPECT_EQ(key, FilesController::KeyOf("/books/zahlenwege-5/meta"));
    EXPECT_TRUE(files->IsAlreadyInLoadingQueue("books/zahlenwege-5/meta"));
    EXPECT_TRUE(files->IsBusy());
    // No entry has this key, so the call must leave the queued one alone.
    files->CancelDownloadInLoadingQueue(key + 1);
    EXPECT_TRUE(files->IsAlreadyInLoadingQueue("books/zahlenwege-5/meta"));
    files->CancelDownloadInLoadingQueue(key);
    service->ClearFaults();
    service->ReleaseStalls();
    EXPECT_TRUE(QueueIdle());
    EXPECT_TRUE(test::WaitFor([&] { return device.SleepAllowed(); }));
}

// Without a usable environment the set-up fails; every operation then ends in the error pop-up.
TEST_F(Files, FailedSetUpEndsInThePopUp)
{
    // The working controller has to go first; otherwise the new one would give way to it and the
    // bad settings would not be tried.
    root.reset();
    DeploymentSettings settings;
    settings.live.endpoint = "http://127.0.0.1:1/";
    settings.live.apiKey = "abc";  // not 40 hex digits
    DeploymentSettings::SetCurrent(settings);
    // Opened before the controller is created, because the set-up logs its failure during
    // creation.
    test::LogCapture log;
    CreateFilesController();
    EXPECT_FALSE(files->IsSetUp());
    EXPECT_TRUE(log.Contains("SetUpFileSyncer Exception : "));

    auto publication = std::make_shared<Publication>();
    publication->directory = "a";
    auto chapter = std::make_shared<struct Chapter>();
    chapter->foldername = "k1";
    publication->BookContentData()->chapters.append(chapter);
    PublicationViewModel book(publication);
    book.CreateChapters(true);
    // The failure must not escape as an exception: the pop-up tells the user, and the chapter goes
    // back to where it was with no request left.
    book.DownloadChapter(book.ChapterButtonsList()[0], false, false);
    EXPECT_TRUE(LibraryFeedback::IsPopUpOpen());
    EXPECT_EQ(book.ChapterButtonsList()[0]->CurrentState(), ChapterViewModel::State::Downloadable);
    EXPECT_TRUE(book.ActiveQueuedLoadingRequests().isEmpty());
    // Closed so that the pop-up expected below is known to come from the catalogue update.
    LibraryFeedback::CloseCurrentPopUp();
    // This operation reports twice, through the failed task for its caller and through the pop-up
    // for the user.
    EXPECT_NE(ErrorText(RunTask(files->UpdateCoverData())), "");
    EXPECT_TRUE(LibraryFeedback::IsPopUpOpen());
    EXPECT_FALSE(files->IsBusy());
}

// The catalogue update synchronises the four global folders with one progress; afterwards nothing is new.
TEST_F(Files, CoverUpdateAndItsCancel)
{
    QList<float> progress;
    files->UpdateProgessEvent()->AddListener([&] { progress.append(files->GetDownloadProgressAllOverProgress()); });
    qint64 size = 0;
    // RunTask hands back only the error, so a small task around the call stores the result.
    auto sizeTask = [&]() -> Task<> { size = co_await files->GetInitialUpdateSize(); };
    EXPECT_EQ(ErrorText(RunTask(sizeTask())), "");
    EXPECT_GT(size, 0);
    EXPECT_EQ(ErrorText(RunTask(files->UpdateCoverData())), "");
    EXPECT_FALSE(files->IsBusy());
    EXPECT_TRUE(QFileInfo(IOConfig::BOOKS_META_DATA_FILE()).isFile());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_FLOAT_EQ(progress.last(), 1);
    // Starts as true, so the expected false can come only from the check itself.
    bool available = true;
    auto check = [&]() -> Task<> { available = co_await files->CheckIfCoverUpdatesAvailable(); };
    EXPECT_EQ(ErrorText(RunTask(check())), "");
    EXPECT_FALSE(available);

    // A change of the language file alone is an update, but not part of the first download's size.
    test::WriteFile(Served() + "/language/Language.xml", "<languages/>");
    EXPECT_EQ(ErrorText(RunTask(check())), "");
    EXPECT_TRUE(available);

    // Cancelled while the catalogue downloads: the folders before stay, the update fails, nothing is busy.
    test::WriteFile(Served() + "/meta/extra.txt", "neu");
    std::atomic<int> fileRequests = 0;
    service->SetFaults([&fileRequests](const tools::SeenRequest& r) {
        // Counts file requests only: the first sees 0 and passes, the second sees 1 and is held.
        // The language file changed above has not been fetched yet, so it takes the free place and
        // the new file in meta is the one that stalls.
        const bool file = r.method == "GET" || r.method == "getFile";
        return file && fileRequests++ > 0 ? Fault{Fault::Kind::Stall, {}} : Fault{};
    });
    std::exception_ptr error;
    bool ended = false;
    // Started without RunTask because the cancel has to come while it runs. Its error is kept,
    // since a cancelled catalogue update fails, unlike a cancelled book update, which ends
    // quietly.
    auto run = [&]() -> Task<> {
        try {
            co_await files->UpdateCoverData();
        } catch (...) {
            error = std::current_exception();
        }
        ended = true;
    };
    service->ClearRequests();
    auto running = run();
    // A count above 1 means that the second file request has reached the service and is being
    // held.
    ASSERT_TRUE(test::WaitFor([&] { return fileRequests > 1; }));
    files->CancelBooksUpdate();
    service->ReleaseStalls();
    ASSERT_TRUE(test::WaitFor([&] { return ended; }));
    EXPECT_NE(ErrorText(error), "");
    EXPECT_FALSE(files->IsBusy());
    // The language folder was finished before the cancel, and its new content has to be kept
    // rather than rolled back.
    QFile language(IOConfig::LANGUAGE_PATH() + "/Language.xml");
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    EXPECT_EQ(language.readAll(), "<languages/>");
}
