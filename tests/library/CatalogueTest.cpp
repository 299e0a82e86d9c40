#include "EngineTestSupport.h"
#include "filesync/web/SyncErrors.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/navigation/PanelKinds.h"
#include "library/files/AvailableBooksController.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/BookSelectionModeScreenController.h"
#include "library/screens/LibraryScreenView.h"
#include "library/screens/initial/InitialUpdateViewController.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDirIterator>
#include <QSignalSpy>

using namespace folivo;
using namespace folivo::library;
using tools::Fault;

namespace {

class Catalogue : public test::EngineTest {
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        navigation = new NavigationController(root.get());
        navigation->SetAutoRegisterNavigationScreens(true);
        addBooks = AddScreen<BookSelectionModeMenuScreenView>("addBooks");
        library = AddScreen<LibraryScreenView>("library");
        AddScreen<BookDownloadMenuScreenView>("bookDetail");
        Container::RegisterInstance(navigation);
        SceneRuntime::Instance().Adopt(root.get());
    }
    template <typename V>
    NavigationScreen* AddScreen(const QString& name)
    {
        auto* item = new QQuickItem(root.get());
        item->setObjectName(name);
        auto* screen = new NavigationScreen(item);
        new PanelFadeAlpha(item);
        new OpacityGroup(item);
        new V(item);
        return screen;
    }
    // The catalogue owner as the main scene holds it; it chooses the first screen when it starts.
    AvailableBooksController* StartBooks()
    {
        auto* item = new QQuickItem(root.get());
        auto* controller = new AvailableBooksController(item);
        SceneRuntime::Instance().Adopt(item);
        test::Clock().Advance(0.5);
        return controller;
    }
    int BookFiles(const QString& directory) const
    {
        int count = 0;
        for (QDirIterator it(IOConfig::GetLocalBookPath(directory), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next()) {
            ++count;
        }
        return count;
    }
    void WriteCatalogue(const QByteArray& text) { test::WriteFile(IOConfig::BOOKS_META_DATA_FILE(), text); }

    NavigationController* navigation = nullptr;
    NavigationScreen* addBooks = nullptr;
    NavigationScreen* library = nullptr;
};

}  // namespace

// Without a catalogue the add-books screen opens for the first download; no book is built.
TEST_F(Catalogue, FirstStartOpensAddBooks)
{
    StartBooks();
    EXPECT_EQ(NavigationHelper::GetCurrentScreen(), addBooks);
    EXPECT_TRUE(AppState::PublicationViewModels().isEmpty());
}

// With a book in the library the library opens, as the only screen, a moment after the start.
TEST_F(Catalogue, BookInTheLibraryOpensTheLibrary)
{
    SyncCatalogue();
    PreferenceStore::Instance().SetInt("lesefreunde-3_IsInLibrary", 1);
    AvailableBooksController* books = StartBooks();
    EXPECT_EQ(NavigationHelper::GetCurrentScreen(), library);
    EXPECT_EQ(navigation->StackCount(), 1);
    EXPECT_EQ(AppState::PublicationViewModels().size(), 8);
    // The library's books, which the first screen's way to the library follows, as books leave and join it.
    ASSERT_EQ(books->LibraryPublications().size(), 1);
    PublicationViewModel* book = qobject_cast<PublicationViewModel*>(books->LibraryPublications().first());
    QSignalSpy changed(books, &AvailableBooksController::publicationsChanged);
    book->RemoveBookFromLibrary();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(books->LibraryPublications().isEmpty());
    book->AddBookToLibrary();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(books->LibraryPublications().size(), 1);
}

// An initial download that did not finish is offered again, though a catalogue is there.
TEST_F(Catalogue, UnfinishedInitialDownloadIsOfferedAgain)
{
    SyncCatalogue();
    PreferenceStore::Instance().SetInt("lesefreunde-3_IsInLibrary", 1);
    AvailableBooksController::SetInitialCoverUpdatesAreIncomplete(true);
    StartBooks();
    EXPECT_EQ(NavigationHelper::GetCurrentScreen(), addBooks);
}

// Reads keep each book's view model and follow the catalogue's order; a book that left the catalogue loses its
// folders, its view model and its learn progress, but keeps its library mark.
TEST_F(Catalogue, ReadsKeepViewModelsAndRemoveBooksThatLeft)
{
    AvailableBooksController* books = StartBooks();
    WriteCatalogue(R"({"publications": [{"directory": "a", "title": "A"}, {"directory": "b"}, {"directory": "c"}]})");
    EXPECT_FALSE(books->BuildOrUpdatePublicationViewModels());
    const QList<PublicationViewModel*> first = AppState::PublicationViewModels();
    ASSERT_EQ(first.size(), 3);
    EXPECT_TRUE(first[0]->IsNew());

    for (const char* d : {"a", "b"}) {
        test::WriteFile(IOConfig::GetLocalBookChapterDirectory(d, "k1") + "/f.txt", "x");
        test::WriteFile(IOConfig::GetLocalUnzippedBookChapterDirectory(d, "k1") + "/g.txt", "x");
    }
    PreferenceStore::Instance().SetInt("b_IsInLibrary", 1);
    PreferenceStore::Instance().SetInt("b_IsNew", 1);
    WriteCatalogue(R"({"publications": [{"directory": "c"}, {"directory": "a", "title": "A2"}]})");
    EXPECT_FALSE(books->BuildOrUpdatePublicationViewModels());
    const QList<PublicationViewModel*>& second = AppState::PublicationViewModels();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0], first[2]);
    EXPECT_EQ(second[1], first[0]);
    EXPECT_EQ(second[1]->Title(), "A2");
    EXPECT_EQ(BookFiles("a"), 1);
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalBookPath("b")).exists());
    EXPECT_FALSE(QFileInfo(IOConfig::GetLocalUnzippedBookPath("b")).exists());
    EXPECT_EQ(PreferenceStore::Instance().GetInt("b_IsInLibrary"), 1);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("b_IsNew"));
    delete first[1];
}

// A catalogue that is damaged, empty or unreadable deletes nothing and leaves the books as they were.
TEST_F(Catalogue, BadCataloguesDeleteNothing)
{
    AvailableBooksController* books = StartBooks();
    WriteCatalogue(R"({"publications": [{"directory": "a"}, {"directory": "b"}]})");
    books->BuildOrUpdatePublicationViewModels();
    for (const char* d : {"a", "b"}) {
        test::WriteFile(IOConfig::GetLocalBookChapterDirectory(d, "k1") + "/f.txt", "x");
    }
    const QByteArray bad[] = {
        "",
        "{",
        QByteArray("\0\0\0\0", 4),
        R"({"publications": null})",
        R"({"publications": []})",
        R"({"publications": [null, null]})",
        R"({"publications": [{"directory": "a"}, null]})",
        R"({"publications": [{"directory": null}, {"directory": "a"}]})",
        R"({"publications": [{"directory": ""}]})",
        R"({"publications": [{"directory": "../a"}, {"directory": "a"}]})",
        R"({"publications": [{"title": "<b>no directory</b>"}]})",
    };
    for (const QByteArray& text : bad) {
        WriteCatalogue(text);
        EXPECT_FALSE(books->BuildOrUpdatePublicationViewModels()) << text.toStdString();
        EXPECT_EQ(BookFiles("a"), 1) << text.toStdString();
        EXPECT_EQ(BookFiles("b"), 1) << text.toStdString();
        EXPECT_GE(AppState::PublicationViewModels().size(), 1) << text.toStdString();
    }
}

// The first download: started, progress to 1, finished; the books are built and both marks cleared.
TEST_F(Catalogue, InitialDownloadBuildsTheBooks)
{
    AvailableBooksController* books = StartBooks();
    QList<float> progress;
    int started = 0;
    int finished = 0;
    books->UpdateCoversStarted()->AddListener([&] { ++started; });
    books->UpdateCoversProgressChanged()->AddListener([&](float p) { progress.append(p); });
    books->UpdateCoversFinished()->AddListener([&] { ++finished; });
    books->MakeCoverUpdates(true);
    EXPECT_TRUE(AppState::IsMakingCoverUpdates());
    EXPECT_TRUE(AvailableBooksController::InitialCoverUpdatesAreIncomplete());
    ASSERT_TRUE(test::WaitFor([&] { return finished == 1; }));
    EXPECT_EQ(started, 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_FLOAT_EQ(progress.last(), 1);
    EXPECT_FALSE(AppState::IsMakingCoverUpdates());
    EXPECT_TRUE(AppState::BooksListMustBeRebuilt() == false);
    EXPECT_FALSE(AvailableBooksController::InitialCoverUpdatesAreIncomplete());
    EXPECT_FALSE(AvailableBooksController::CoverUpdatesAreIncomplete());
    EXPECT_EQ(AppState::PublicationViewModels().size(), 8);
    EXPECT_TRUE(device.SleepAllowed());

    // A background check afterwards finds nothing and raises no event.
    books->MakeCoverUpdates(false);
    EXPECT_TRUE(AppState::IsWaitingForMakingCoverUpdates());
    ASSERT_TRUE(test::WaitFor([&] { return !AppState::IsWaitingForMakingCoverUpdates(); }));
    test::Clock().Advance(0.5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

// Cancelled or failed: the marks stay for the next start; an initial update reports its error, a background
// one its own event.
TEST_F(Catalogue, CancelledAndFailedUpdates)
{
    AvailableBooksController* books = StartBooks();
    std::exception_ptr initialError;
    int backgroundErrors = 0;
    books->InitialUpdateCoversError()->AddListener([&](const std::exception_ptr& e) { initialError = e; });
    books->UpdateCoversErrorEvent()->AddListener([&] { ++backgroundErrors; });
    service->SetFaults([](const tools::SeenRequest& r) {
        return r.method == "GET" || r.method == "getFile" ? Fault{Fault::Kind::Stall, {}} : Fault{};
    });
    books->MakeCoverUpdates(true);
    ASSERT_TRUE(test::WaitFor([&] { return files->IsBusy(); }));
    test::WaitFor([] { return false; }, 200);
    books->CancelBooksUpdate();
    service->ReleaseStalls();
    ASSERT_TRUE(test::WaitFor([&] { return initialError != nullptr; }));
    EXPECT_FALSE(AppState::IsMakingCoverUpdates());
    EXPECT_TRUE(AvailableBooksController::InitialCoverUpdatesAreIncomplete());
    EXPECT_TRUE(AvailableBooksController::CoverUpdatesAreIncomplete());
    EXPECT_EQ(backgroundErrors, 0);

    // The service is gone: a background update fails quietly with its event; the marks do not change.
    service->ClearFaults();
    service->Stop();
    AvailableBooksController::SetCoverUpdatesAreIncomplete(false);
    AvailableBooksController::SetInitialCoverUpdatesAreIncomplete(false);
    books->MakeCoverUpdates(false);
    ASSERT_TRUE(test::WaitFor([&] { return backgroundErrors == 1; }));
    EXPECT_FALSE(AppState::IsWaitingForMakingCoverUpdates());
    EXPECT_FALSE(AvailableBooksController::CoverUpdatesAreIncomplete());
}

// A background update waits, asking once a second, until the chapter downloads are done.
TEST_F(Catalogue, BackgroundUpdateWaitsForTheQueue)
{
    AvailableBooksController* books = StartBooks();
    SyncCatalogue();
    books->BuildOrUpdatePublicationViewModels();
    PublicationViewModel* book = AppState::PublicationViewModels().at(0);
    book->CreateChapters(true);
    test::WriteFile(Served() + "/meta/extra.txt", "neu");
    // The chapter's download fails and waits in the queue for the pupil's answer.
    service->SetFaults([](const tools::SeenRequest& r) {
        return r.method == "GET" || r.method == "getFile" ? Fault{Fault::Kind::Status500, {}} : Fault{};
    });
    book->DownloadChapter(book->ChapterButtonsList().at(0), false, false);
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    int started = 0;
    books->UpdateCoversStarted()->AddListener([&] { ++started; });
    books->MakeCoverUpdates(false);
    test::WaitFor([] { return false; }, 800);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(files->IsBusy());
    service->ClearFaults();
    LibraryFeedback::CurrentPopUp()->confirm();
    ASSERT_TRUE(test::WaitFor(
        [&] { return book->ChapterButtonsList().at(0)->CurrentState() == ChapterViewModel::State::Downloaded; }));
    ASSERT_TRUE(test::WaitFor([&] { return started == 1; }));
    ASSERT_TRUE(test::WaitFor([&] { return !AppState::IsMakingCoverUpdates(); }));
    EXPECT_TRUE(QFileInfo(IOConfig::ALL_BOOKS_META_DATA_PATH() + "/extra.txt").isFile());
    EXPECT_TRUE(AppState::BooksListMustBeRebuilt());
}

// The add-books screen's first download: a failure asks; retry runs the same bar to its end, giving up reports
// once and a later success no longer reaches it.
TEST_F(Catalogue, InitialUpdateControllerRetryAndCancel)
{
    AvailableBooksController* books = StartBooks();
    auto* item = new QQuickItem(root.get());
    auto* controller = new InitialUpdateViewController(item);
    SceneRuntime::Instance().Adopt(item);
    int finished = 0;
    int canceled = 0;
    controller->UpdateFinished()->AddListener([&] { ++finished; });
    controller->UpdateCanceled()->AddListener([&] { ++canceled; });

    int failures = 1;
    service->SetFaults([&failures](const tools::SeenRequest& r) {
        if (r.method == "getMetaData" && failures > 0) {
            --failures;
            return Fault{Fault::Kind::Status500, {}};
        }
        return Fault{};
    });
    controller->MakeUpdate();
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    LibraryFeedback::CurrentPopUp()->confirm();
    ASSERT_TRUE(test::WaitFor([&] { return finished == 1; }));
    EXPECT_EQ(canceled, 0);

    failures = 1;
    test::WriteFile(Served() + "/meta/extra.txt", "neu");
    controller->MakeUpdate();
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    LibraryFeedback::CurrentPopUp()->cancel();
    EXPECT_EQ(canceled, 1);
    books->MakeCoverUpdates(true);
    ASSERT_TRUE(test::WaitFor([] { return !AvailableBooksController::CoverUpdatesAreIncomplete(); }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(canceled, 1);
}

// While the progress screen is shown, a finished update opens the library when it holds a book and the
// add-books screen otherwise; once left, it no longer navigates.
TEST_F(Catalogue, InitialUpdateScreenOpensTheLibraryOnlyWithABook)
{
    NavigationScreen* progressScreen = AddScreen<InitialUpdateScreenView>("initialUpdate");
    SceneRuntime::Instance().Adopt(root.get());
    SyncCatalogue();
    AvailableBooksController* books = StartBooks();
    books->BuildOrUpdatePublicationViewModels();
    for (const auto& [inLibrary, expected] : {std::pair{false, addBooks}, {true, library}}) {
        PreferenceStore::Instance().SetInt("lesefreunde-3_IsInLibrary", inLibrary ? 1 : 0);
        navigation->NavigateTo(progressScreen, NavigationParameters(), true, false);
        ASSERT_EQ(NavigationHelper::GetCurrentScreen(), progressScreen);
        books->UpdateCoversFinished()->Raise();
        EXPECT_EQ(NavigationHelper::GetCurrentScreen(), expected) << inLibrary;
    }
    NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(NavigationParameters(), true, false);
    books->UpdateCoversFinished()->Raise();
    EXPECT_EQ(NavigationHelper::GetCurrentScreen(), addBooks);
}

// The start button, tapped twice while the size is still open, asks the service once; cancelling the size's
// pop-up goes back to the offer.
TEST_F(Catalogue, StartTappedTwiceAsksForTheSizeOnce)
{
    auto* item = new QQuickItem(root.get());
    auto* initial = new InitialUpdateViewController(item);
    auto* screen = new BookSelectionModeScreenController(item);
    screen->SetInitialUpdateViewController(initial);
    SceneRuntime::Instance().Adopt(item);
    StartBooks();
    screen->SetUiMode(BookSelectionModeScreenController::InitialUpdateToDo);
    service->SetFaults([](const tools::SeenRequest&) { return Fault{Fault::Kind::Stall, {}}; });
    service->ClearRequests();
    screen->OnClickStartInitialUpdate();
    ASSERT_TRUE(test::WaitFor([&] { return !service->Requests().empty(); }));
    test::WaitFor([] { return false; }, 300);
    const size_t asked = service->Requests().size();
    screen->OnClickStartInitialUpdate();
    test::WaitFor([] { return false; }, 300);
    EXPECT_EQ(service->Requests().size(), asked);
    EXPECT_EQ(screen->Mode(), BookSelectionModeScreenController::InitialUpdateGetSize);

    service->ClearFaults();
    service->ReleaseStalls();
    ASSERT_TRUE(test::WaitFor([] { return LibraryFeedback::IsPopUpOpen(); }));
    EXPECT_EQ(LibraryFeedback::OpenPopUps().size(), 1);
    LibraryFeedback::CurrentPopUp()->cancel();
    EXPECT_EQ(screen->Mode(), BookSelectionModeScreenController::InitialUpdateToDo);
}

// Every book's cover of the served shelf loads; a book whose cover file is missing keeps none.
TEST_F(Catalogue, CoversLoad)
{
    AvailableBooksController* books = StartBooks();
    SyncCatalogue();
    books->BuildOrUpdatePublicationViewModels();
    ASSERT_EQ(AppState::PublicationViewModels().size(), 8);
    for (PublicationViewModel* book : AppState::PublicationViewModels()) {
        book->LoadAndSetPreviewImage();
        EXPECT_FALSE(book->PreviewImage().isNull()) << book->Directory().toStdString();
        EXPECT_TRUE(QFileInfo(book->CoverPath()).isFile()) << book->Directory().toStdString();
    }
    PublicationViewModel* first = AppState::PublicationViewModels().at(0);
    first->PublicationData()->image = "missing.jpg";
    first->LoadAndSetPreviewImage();
    EXPECT_TRUE(first->PreviewImage().isNull());
}
