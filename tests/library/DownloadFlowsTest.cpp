#include "BookScreensSupport.h"
#include "EngineTestSupport.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/analytics/FolivoTracker.h"
#include "platform/prefs/PreferenceStore.h"
#include "tracking/DummyTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/json/ValdrisTrackerPayload.h"
#include "ui/dialogs/Toasts.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace folivo;
using namespace folivo::library;
using folivo::test::ErrorText;
using folivo::test::RunTask;
using State = ChapterViewModel::State;
using tracking::valdris::ValdrisTrackerPayload;

namespace {

// What reaches the tracker: each event's id and asset fields.
class RecordingTracker : public tracking::DummyTracker {
public:
    struct Sent {
        QString id;
        QString title;
        QString assetId;
    };
    void Track(std::shared_ptr<tracking::TrackerPayload> payload) override
    {
        if (const auto* p = dynamic_cast<const ValdrisTrackerPayload*>(payload.get())) {
            const auto& fields = p->Event.EventPayload;
            sent.push_back({p->Event.EventId.value_or(QString()), fields.AssetTitle.value_or(QString()),
                            fields.AssetId.value_or(QString())});
        }
    }
    QStringList Ids() const
    {
        QStringList ids;
        for (const Sent& s : sent) {
            ids << s.id;
        }
        return ids;
    }
    std::vector<Sent> sent;
};

// A plain start screen and the book detail screen, for the toast that only that screen shows.
const QByteArray kScreens = R"(
import Folivo.Ui
Item {
    IocController { _instances: [navigation] }
    NavigationController {
        id: navigation
        _startScreen: startScreen
        _autoRegisterNavigationScreens: true
    }
    Item {
        anchors.fill: parent
        NavigationScreen { id: startScreen; _closePanelOnNavigateFrom: true }
        PanelSlideToSide {}
        DevelopmentSreenView { _navigationController: navigation; _viewModel: ViewModelBase {} }
    }
    BookDetailScreen { anchors.fill: parent; navigation: navigation }
    ContentButtonsPool {}
}
)";

// The download flows of a book against the served sample shelf, with the app's English texts, the events
// recorded, and the device on the network each case asks for.
class DownloadFlows : public test::EngineTest {
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        test::UseAppLanguage(device, QStringLiteral("en"));
        SyncCatalogue();
        book = Book(QStringLiteral("zahlenwege-5"));
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->ChapterButtonsList().size(), 3);
        recording = new RecordingTracker();
        recording->setParent(&trackingRoot);
        trackers = new tracking::TrackerController(&trackingRoot);
        trackers->SetLinkedTracker(recording);
        auto* facade = new FolivoTracker(&trackingRoot);
        facade->SetTrackerController(trackers);
        SceneRuntime::Instance().Adopt(&trackingRoot);
    }
    void TearDown() override
    {
        window.reset();
        scene.reset();
        test::DropAppLanguage();
        test::EngineTest::TearDown();
    }
    ChapterViewModel* Chapter(int i) const { return book->ChapterButtonsList().at(i); }
    void SetSizes(const std::vector<float>& sizes) const
    {
        for (int i = 0; i < 3; ++i) {
            Chapter(i)->Chapter()->downloadSize = sizes.at(i);
        }
    }
    // Lets what was queued arrive, then takes the whole book away again.
    void DownloadedThenDeleted(PublicationViewModel* which)
    {
        ASSERT_TRUE(test::WaitFor([&] { return which->ActiveQueuedLoadingRequests().isEmpty(); }));
        ASSERT_TRUE(QueueIdle());
        EXPECT_EQ(ErrorText(RunTask(which->DeleteAll())), "");
        for (const ChapterViewModel* chapter : which->ChapterButtonsList()) {
            ASSERT_EQ(chapter->CurrentState(), State::Downloadable);
        }
    }
    void MakeScene()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(412, 915);
        scene = std::make_unique<test::LibraryScene>(kScreens);
        ASSERT_NE(scene->Root(), nullptr);
        scene->Root()->setParentItem(window->contentItem());
        window->show();
        test::ProcessEvents();
    }
    void Settle()
    {
        test::ProcessEvents();
        test::Clock().Advance(0.6);
        test::ProcessEvents();
    }
    // The title and message of the toast on screen; nothing when none shows.
    static QStringList ToastTexts()
    {
        for (const auto& component : SceneRuntime::Instance().Components()) {
            auto* toast = qobject_cast<ToastMessageController*>(component.data());
            if (toast != nullptr && toast->GetPanel() != nullptr && toast->GetPanel()->IsOpen()) {
                if (auto* vm = toast->findChild<ToastMessageViewModel*>(QString(), Qt::FindDirectChildrenOnly)) {
                    return {vm->TitleText(), vm->MessageText()};
                }
            }
        }
        return {};
    }

    PublicationViewModel* book = nullptr;
    QQuickItem trackingRoot;
    RecordingTracker* recording = nullptr;
    tracking::TrackerController* trackers = nullptr;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<test::LibraryScene> scene;
};

}  // namespace

// On mobile data (or none) a chapter above 5 MB and a whole book above 5 MB in sum ask first, showing the
// whole megabytes rounded up; on Wi-Fi nothing asks. Declining leaves the chapter downloadable and the book in
// the library; confirming downloads it.
TEST_F(DownloadFlows, MobileDataAsksAboveFiveMegabytes)
{
    struct Case {
        const char* what;
        Reachability network;
        bool wholeBook;
        std::vector<float> sizes;
        const char* shown;  // the size the pop-up shows; none when it does not ask
        bool confirm;
    };
    const Case cases[] = {
        {"chapter of 5.0 MB", Reachability::Carrier, false, {5.0F, 1, 1}, nullptr, false},
        {"chapter of 5.01 MB, declined", Reachability::Carrier, false, {5.01F, 1, 1}, "6", false},
        {"chapter of 5.01 MB offline, confirmed", Reachability::None, false, {5.01F, 1, 1}, "6", true},
        {"chapter of 50 MB on Wi-Fi", Reachability::LocalArea, false, {50, 1, 1}, nullptr, false},
        {"book of 5.2 MB", Reachability::Carrier, true, {2.6F, 2.6F, 0}, "6", true},
        {"book of 4.9 MB", Reachability::Carrier, true, {2.5F, 2.4F, 0}, nullptr, false},
        {"book of 60 MB on Wi-Fi", Reachability::LocalArea, true, {20, 20, 20}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.reachability = c.network;
        SetSizes(c.sizes);
        book->RemoveBookFromLibrary();
        if (c.wholeBook) {
            book->DownloadAll();
        } else {
            book->DownloadChapter(Chapter(0), true, false);
        }
        FeedbackPopUpHandle* popUp = LibraryFeedback::CurrentPopUp();
        ASSERT_EQ(popUp != nullptr, c.shown != nullptr);
        if (popUp != nullptr) {
            EXPECT_EQ(popUp->HeadlineText(), Language::Text(QStringLiteral("headlineLoadMaterials")));
            EXPECT_TRUE(popUp->MessageText().contains(QStringLiteral(" about %1 MB").arg(c.shown)))
                << popUp->MessageText().toStdString();
            EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloadable);
            if (!c.confirm) {
                popUp->cancel();
                test::ProcessEvents();
                EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloadable);
                EXPECT_TRUE(book->ActiveQueuedLoadingRequests().isEmpty());
                EXPECT_EQ(book->IsInLibrary(), !c.wholeBook);
                continue;
            }
            popUp->confirm();
            test::ProcessEvents();
        }
        EXPECT_NE(Chapter(0)->CurrentState(), State::Downloadable);
        EXPECT_TRUE(book->IsInLibrary());
        DownloadedThenDeleted(book);
    }
}

// A book for teachers asks once; the confirmation is kept and the download follows. The whole book is tracked
// as one download with no chapter events, a single chapter after it again by its own events, and deleting the
// book as its removal.
TEST_F(DownloadFlows, AuthorityHintAndTheBooksEvents)
{
    book->PublicationData()->authorityRequired = true;
    ASSERT_TRUE(book->IsAuthorityHintRequired());
    book->DownloadAll();
    FeedbackPopUpHandle* hint = LibraryFeedback::CurrentPopUp();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->MessageText(), QStringLiteral("“Zahlenwege 5 (Mathematik für Gymnasien)” is meant for teachers. "
                                                  "Please confirm that you are allowed to download this book."));
    EXPECT_TRUE(book->ActiveQueuedLoadingRequests().isEmpty());
    hint->confirm();
    EXPECT_EQ(PreferenceStore::Instance().GetInt(QStringLiteral("zahlenwege-5_AuthorityOk")), 1);
    EXPECT_FALSE(book->IsAuthorityHintRequired());
    EXPECT_FALSE(book->ActiveQueuedLoadingRequests().isEmpty());
    ASSERT_TRUE(test::WaitFor([&] { return book->ActiveQueuedLoadingRequests().isEmpty(); }));
    ASSERT_TRUE(QueueIdle());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Chapter(i)->CurrentState(), State::Downloaded) << i;
    }
    EXPECT_EQ(recording->Ids(), (QStringList{FolivoTracker::BookDownload, FolivoTracker::BookDownloadCompleted}));
    EXPECT_EQ(recording->sent.front().title, QStringLiteral("Zahlenwege 5"));
    EXPECT_EQ(recording->sent.front().assetId, QStringLiteral("9783982041705"));

    recording->sent.clear();
    EXPECT_EQ(ErrorText(RunTask(book->DeleteChapter(Chapter(2), true))), "");
    book->DownloadChapter(Chapter(2), true, false);
    ASSERT_TRUE(test::WaitFor([&] { return Chapter(2)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    EXPECT_EQ(recording->Ids(), (QStringList{FolivoTracker::ChapterDownload, FolivoTracker::ChapterDownloadCompleted}));
    EXPECT_EQ(recording->sent.front().title, Chapter(2)->Chapter()->chaptername);

    recording->sent.clear();
    EXPECT_EQ(ErrorText(RunTask(book->DeleteAll())), "");
    ASSERT_EQ(recording->Ids(), QStringList{FolivoTracker::BookRemoved});
    EXPECT_EQ(recording->sent.front().assetId, QStringLiteral("9783982041705"));
    // Asked once only, also after the book's content has gone.
    book->DownloadAll();
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    DownloadedThenDeleted(book);
}

// The finished downloads are told only on the detail screen of that very book: one chapter in words, more by
// their number.
TEST_F(DownloadFlows, TheToastOnlyOnThatBooksScreen)
{
    MakeScene();
    PublicationViewModel* other = Book(QStringLiteral("lesefreunde-3"));
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->ChapterButtonsList().isEmpty());
    book->ShowInBookDownloadMenu(true);
    Settle();
    ASSERT_EQ(AppState::CurrentSelectedPublicationViewModel(), book);

    other->DownloadChapter(other->ChapterButtonsList().at(0), true, false);
    ASSERT_TRUE(test::WaitFor([&] { return other->ActiveQueuedLoadingRequests().isEmpty(); }));
    Settle();
    EXPECT_EQ(ToastTexts(), QStringList());

    book->DownloadChapter(Chapter(0), true, false);
    ASSERT_TRUE(test::WaitFor([&] { return book->ActiveQueuedLoadingRequests().isEmpty(); }));
    Settle();
    EXPECT_EQ(ToastTexts(),
              (QStringList{QStringLiteral("Download complete"), QStringLiteral("One chapter is now on your device.")}));
    LibraryFeedback::HideToast();

    book->DownloadChapter(Chapter(1), true, false);
    book->DownloadChapter(Chapter(2), true, false);
    ASSERT_TRUE(test::WaitFor([&] { return book->ActiveQueuedLoadingRequests().isEmpty(); }));
    Settle();
    EXPECT_EQ(ToastTexts(),
              (QStringList{QStringLiteral("Download complete"), QStringLiteral("2 chapters are now on your device.")}));
    ASSERT_TRUE(QueueIdle());
}
