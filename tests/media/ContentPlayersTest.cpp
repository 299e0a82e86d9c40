// The book's view model first: the chapter's and the content's headers need it whole.
#include "library/viewmodels/PublicationViewModel.h"

#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/SleepTimeoutController.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"
#include "media/MediaFiles.h"
#include "media/SceneFixture.h"
#include "media/audio/AudioPlayer.h"
#include "media/player/ContentPlayers.h"
#include "media/player/LibraryContent.h"
#include "media/player/MediaPaths.h"
#include "media/webview/WebTaskBridge.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"
#include "support/OverlayServices.h"

#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::WaitFor;

// The app's way into the media: one scene with every content screen, opened by content.
class ContentPlayersTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the scene already exists when the device, data root,
    // preferences and text source are set. They take effect for what the tests open, not for the
    // creation of the QML.
    void SetUp() override
    {
        Device::SetCurrent(&device);
        MediaPaths::SetDataRoot(data.path());
        PreferenceStore::Instance().Open(data.filePath(QStringLiteral("prefs.json")));
        // The answer contains the key, so a test can tell from a shown text which key was looked
        // up.
        ContentPlayers::SetTextSource([](const QString& key) { return QStringLiteral("text of ") + key; });
        chapter = MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1"));
        ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/leaf.mp3"),
                                   test::ReadAll(test::MediaFile(QStringLiteral("leaf.mp3")))));
        ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/page one.html"), "<html><body>page</body></html>"));
        // Four bytes are enough: the tests hand this file over or report its name, and never draw
        // it.
        ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/sheet.pdf"), "%PDF"));
        ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
        players = scene.Find<ContentPlayers>();
        ASSERT_TRUE(players);
        // Collects text keys, not finished texts, so the expectations do not depend on a language.
        players->ErrorLoadingContent.AddListener([this](const QString& key) { popups << key; });
        players->AssetRequested.AddListener([this](const QString& value) { tracked << value; });
        scene.Find<AudioPlayer>()->Playback().SetMuted(true);
    }
    void TearDown() override
    {
        // The text source and the current device are static and would outlive the fixture. The
        // device is a member, so its pointer has to be cleared before the members are destroyed.
        ContentPlayers::SetTextSource({});
        Container::Reset();
        Device::SetCurrent(nullptr);
    }

    MediaContent Item(ContentType type, const QString& file)
    {
        MediaContent c;
        c.type = type;
        c.title = QStringLiteral("Title");
        c.bookDirectory = QStringLiteral("bio");
        c.chapterFolder = QStringLiteral("ch1");
        c.contentFilename = file;
        // Copies of the content share this counter through the captured fixture, so a mark counts
        // whichever copy the player keeps.
        c.markUsed = [this] { ++used; };
        return c;
    }
    QQuickItem* Screen(const char* name) { return scene.Find<QQuickItem>(name); }

    // Members are destroyed in reverse order, so the scene goes before the data folder and the
    // device its screens work with.
    FakeDevice device;
    QTemporaryDir data;
    QString chapter;
    test::SceneFixture scene{"import QtQuick\nimport Folivo.Media\nMediaScreens {}"};
    // The library's pop-ups of a content that cannot open.
    test::OverlayServices overlays;
    ContentPlayers* players = nullptr;
    QStringList popups;
    QStringList tracked;
    int used = 0;
};

TEST_F(ContentPlayersTest, AudioOpensCountsAsUsedAndCloses)
{
    players->Open(Item(ContentType::Audio, QStringLiteral("leaf.mp3")));
    EXPECT_TRUE(Screen("audioPlayerScreen")->isVisible());
    EXPECT_EQ(tracked, QStringList{QStringLiteral("leaf.mp3")});
    ASSERT_TRUE(WaitFor([&] { return scene.Find<AudioPlayer>()->Playback().IsPlaying(); }));
    EXPECT_FALSE(device.SleepAllowed());
    // The test clock moves only by hand here. 3.1 s passes the three seconds after which an open
    // content counts as used, without real waiting.
    test::Clock().Advance(3.1);
    EXPECT_EQ(used, 1);
    players->CloseCurrent();
    EXPECT_FALSE(players->IsOpen());
    // With no content open, the whole scene hides, not just the audio screen.
    EXPECT_FALSE(scene.Root()->isVisible());
    EXPECT_TRUE(device.SleepAllowed());
}

// Work that ends while a player shows (a chapter download, a catalogue update) asks the library's sleep rule,
// which keeps the device awake for the audio player but not for the photo viewer, and lets it sleep once closed.
TEST_F(ContentPlayersTest, TheSleepRuleSeesAnOpenPlayer)
{
    // Stands for the end of some work: applies the sleep rule and returns what the device was left
    // with. The calls below differ only in which screen is open at that moment.
    auto workEnds = [this] {
        library::SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
        return device.SleepAllowed();
    };
    EXPECT_TRUE(workEnds());
    players->Open(Item(ContentType::Audio, QStringLiteral("leaf.mp3")));
    EXPECT_TRUE(library::SleepTimeoutController::CurrentScreenIsContentScreen());
    EXPECT_FALSE(workEnds());
    players->CloseCurrent();
    EXPECT_TRUE(workEnds());

    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/photo1.jpg"),
                               test::ReadAll(test::MediaFile(QStringLiteral("photo1.jpg")))));
    // A photo series has no file name of its own; its files are named in the pictures list.
    MediaContent photo = Item(ContentType::Picture, QString());
    photo.pictures = {{QStringLiteral("photo1.jpg"), {}, {}, {}}};
    players->Open(photo);
    ASSERT_TRUE(Screen("photoViewerScreen")->isVisible());
    EXPECT_FALSE(library::SleepTimeoutController::CurrentScreenIsContentScreen());
    EXPECT_TRUE(workEnds());
    players->CloseCurrent();
}

TEST_F(ContentPlayersTest, AFileThatFailsClosesWithTheOfflinePopUp)
{
    players->Open(Item(ContentType::Audio, QStringLiteral("gone.mp3")));
    ASSERT_TRUE(WaitFor([&] { return !popups.isEmpty(); }));
    EXPECT_EQ(popups, QStringList{QStringLiteral("contentNotFoundOfflineContent")});
    EXPECT_FALSE(players->IsOpen());
    // The clock passes three seconds only after the screen has closed, so a detection timer left
    // running would show up as a mark.
    test::Clock().Advance(3.5);
    EXPECT_EQ(used, 0);  // closed before 3 s
}

TEST_F(ContentPlayersTest, NotAvailableShowsItsTextWithoutTracking)
{
    // The file name holds a text key here instead of a file. It selects the notice screen and is
    // looked up through the text source, and it does not reach the tracking.
    players->Open(Item(ContentType::Audio, QStringLiteral("contentNotAvailableLicense")));
    EXPECT_TRUE(Screen("contentNotAvailableScreen")->isVisible());
    EXPECT_EQ(Screen("contentNotAvailableScreen")->property("text").toString(),
              QStringLiteral("text of contentNotAvailableLicense"));
    EXPECT_TRUE(tracked.isEmpty());
}

TEST_F(ContentPlayersTest, LocalPageOpensAndAMissingOneGivesThePopUp)
{
    // The space in the name makes the page's address need proper handling.
    players->Open(Item(ContentType::HTML_Local, QStringLiteral("page one.html")));
    auto* web = scene.Find<WebViewController>();
    // The page is drawn by processes of its own, which take time to start, hence the long limit
    // here and in the other page tests.
    ASSERT_TRUE(WaitFor([&] { return web->View() && web->View()->IsVisible(); }, 20000));
    EXPECT_TRUE(web->ShowCloseButton());
    // The page may read its whole book, not just its chapter. The expected path is canonical
    // because a temporary folder can be reached through a symbolic link.
    EXPECT_EQ(web->View()->ReadAccessFolder(),
              QFileInfo(MediaPaths::BookFolder(QStringLiteral("bio"))).canonicalFilePath());
    players->CloseCurrent();
    EXPECT_FALSE(players->IsOpen());

    players->Open(Item(ContentType::HTML_Local, QStringLiteral("missing.html")));
    ASSERT_TRUE(WaitFor([&] { return !popups.isEmpty(); }, 20000));
    // The list is not cleared in this test, so a single entry also shows that the first page
    // opened and closed without a pop-up.
    EXPECT_EQ(popups, QStringList{QStringLiteral("contentNotFoundOfflineContent")});
    EXPECT_FALSE(players->IsOpen());
}

// A local page whose process dies while it shows closes its screen with the offline pop-up; the app lives on.
TEST_F(ContentPlayersTest, APageWhoseProcessDiesClosesWithTheOfflinePopUp)
{
    auto* web = scene.Find<WebViewController>();
    players->Open(Item(ContentType::HTML_Local, QStringLiteral("page one.html")));
    // The renderers are listed only once the page is visible; before that its process may not
    // exist yet.
    ASSERT_TRUE(WaitFor([&] { return web->View() && web->View()->IsVisible(); }, 20000));
    const auto renderers = test::Renderers();
    ASSERT_FALSE(renderers.empty());
    // A process cannot catch SIGKILL, so the page gets no chance to send a closing message. The
    // screen has to close on the loss of the process alone.
    for (pid_t pid : renderers) {
        ::kill(pid, SIGKILL);  // only the renderers of this test's own page
    }
    ASSERT_TRUE(WaitFor([&] { return !players->IsOpen(); }, 20000));
    EXPECT_EQ(popups, QStringList{QStringLiteral("contentNotFoundOfflineContent")});
}

TEST_F(ContentPlayersTest, OnlyWebAddressesAndFilesOfTheBookLeaveTheApp)
{
    players->Open(Item(ContentType::Weblink_ExternalView, QStringLiteral("https://example.org/a b")));
    players->Open(Item(ContentType::Weblink_ExternalView, QStringLiteral("sheet.pdf")));
    players->Open(Item(ContentType::Weblink_ExternalView, QStringLiteral("javascript:alert(1)")));
    players->Open(Item(ContentType::Weblink_ExternalView, QStringLiteral("../../../../../../../etc/passwd")));
    // Four contents were opened and two went out. The script address and the path climbing out of
    // the book leave no entry. Fatal, because the next lines index into the list.
    ASSERT_EQ(device.openedUrls.size(), 2);
    // QUrl's toString shows an encoded space as a plain one, so this compares the readable form of
    // the address.
    EXPECT_EQ(device.openedUrls[0].toString(), QStringLiteral("https://example.org/a b"));
    // A bare file name is resolved against the chapter's folder before it is handed over.
    EXPECT_EQ(device.openedUrls[1].toLocalFile(), chapter + QStringLiteral("/sheet.pdf"));

    players->Open(Item(ContentType::NativeShare, QStringLiteral("sheet.pdf")));
    players->Open(Item(ContentType::NativeShare, QStringLiteral("/etc/passwd")));
    // One entry for two calls: the absolute path outside the book was not shared.
    EXPECT_EQ(device.sharedFiles, QStringList{chapter + QStringLiteral("/sheet.pdf")});

    // Nothing opens for these, but each is reported; a picture series without a file name by its first photo.
    tracked.clear();
    players->Open(Item(ContentType::PDF, QStringLiteral("sheet.pdf")));
    MediaContent pictures = Item(ContentType::Picture, QString());
    players->Open(pictures);
    pictures.pictures = {{QStringLiteral("p1.jpg"), {}, {}, {}}};
    players->Open(pictures);
    // The reported name falls back in steps: the file name if there is one, otherwise the first
    // photo, otherwise the title. The series without photos therefore reports "Title", and the
    // same series with p1.jpg in it reports "p1.jpg".
    EXPECT_EQ(tracked, (QStringList{QStringLiteral("sheet.pdf"), QStringLiteral("Title"), QStringLiteral("p1.jpg")}));
}

// Needs no scene, since the functions checked here are static. The data root is set because the
// addresses are built below it.
TEST(ContentDispatch, AddressesAndOrientations)
{
    QTemporaryDir data;
    MediaPaths::SetDataRoot(data.path());
    MediaContent c;
    c.bookDirectory = QStringLiteral("bio");
    c.chapterFolder = QStringLiteral("ch1");
    c.type = ContentType::Weblink;
    c.contentFilename = QStringLiteral("docs/my page.html");
    // A web link to a file of the book gets its address although docs/my page.html was never
    // written here, and its space stays as it is.
    EXPECT_EQ(ContentPlayers::HtmlLink(c), QStringLiteral("file://") +
                                               MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) +
                                               QStringLiteral("/docs/my page.html"));
    c.type = ContentType::HTML_Local;
    c.contentFilename = QStringLiteral("my task");
    // A local task is a folder among the unzipped files. Only the folder is created, so the
    // address of its index.html does not depend on that page being there.
    QDir().mkpath(MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) +
                  QStringLiteral("/my task"));
    // Here, unlike for the web link above, spaces become %20 in the whole path: "my task" turns
    // into "my%20task". The folder part of the expected address is escaped too, as the data root
    // itself could contain a space.
    EXPECT_EQ(ContentPlayers::HtmlLink(c),
              QStringLiteral("file://") +
                  MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1"))
                      .replace(QLatin1Char(' '), QStringLiteral("%20")) +
                  QStringLiteral("/my%20task/index.html"));
    c.contentFilename = QStringLiteral("../../../../../x.html");
    EXPECT_TRUE(ContentPlayers::HtmlLink(c).isEmpty());
    // The book's folder name is checked as well: ".." gives an empty address even with a harmless
    // file name.
    c.bookDirectory = QStringLiteral("..");
    c.contentFilename = QStringLiteral("x.html");
    EXPECT_TRUE(ContentPlayers::HtmlLink(c).isEmpty());
    // The content's 2 (landscape) becomes 3 and 1 stays 1, while 0 and 3 both give 5. The two
    // scales differ, so a content's value must not be passed on unconverted.
    EXPECT_EQ(ContentPlayers::WebOrientation(2), 3);
    EXPECT_EQ(ContentPlayers::WebOrientation(1), 1);
    EXPECT_EQ(ContentPlayers::WebOrientation(0), 5);
    EXPECT_EQ(ContentPlayers::WebOrientation(3), 5);
    EXPECT_TRUE(ContentPlayers::HeaderMode(ContentType::Weblink).showCloseButton);
    EXPECT_FALSE(ContentPlayers::HeaderMode(ContentType::HTML_Local_Marker).showCloseButton);
}

}  // namespace
}  // namespace folivo

namespace folivo {
namespace {

// Copies a folder with everything below it. The target folder is made first, because QFile::copy
// creates none, and empty folders are kept that way too. QFile::copy does not overwrite, so this
// is meant for filling a new place.
void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Without NoDotAndDotDot the listing would contain the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir()) {
            CopyTree(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
        } else {
            QFile::copy(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
        }
    }
}

// Leaving a player gives back the frame rate in force before it, also when one player followed another.
TEST_F(ContentPlayersTest, TheFrameRateComesBackAfterTwoPlayers)
{
    // The frame loop is one instance shared by all tests of the process, so its rate is put back
    // at the end.
    const int before = FrameLoop::Instance().TargetFrameRate();
    // 45 differs from the players' own 30, so the restored rate cannot be mistaken for one a
    // player has set.
    FrameLoop::Instance().SetTargetFrameRate(45);
    players->Open(Item(ContentType::Audio, QStringLiteral("leaf.mp3")));
    EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 30);
    // Opened without closing the audio player first, while its 30 is in force. If the second
    // player took that 30 for the earlier rate, closing would give 30 instead of 45.
    players->Open(Item(ContentType::Picture, QString()));
    EXPECT_TRUE(Screen("photoViewerScreen")->isVisible());
    EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 30);
    players->CloseCurrent();
    EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 45);
    FrameLoop::Instance().SetTargetFrameRate(before);
}

// Page messages are taken by their exact path; the back key before a page exists reports "unknown", and the
// orientation locked for the page comes back either way.
TEST_F(ContentPlayersTest, WebViewMessagesBackKeyAndOrientation)
{
    auto* web = scene.Find<WebViewController>();
    QStringList closes;
    QStringList saves;
    web->CloseEvent.AddListener([&](const QString& url) { closes << url; });
    web->CloseAndSaveEvent.AddListener([&](const QString& url) { saves << url; });
    MediaContent page = Item(ContentType::HTML_Local, QStringLiteral("page one.html"));
    page.screenOrientation = 2;  // landscape
    players->Open(page);
    EXPECT_EQ(device.requestedOrientations, QList<Orientation>{Orientation::LandscapeLeft});
    // The flags leave the two landscape ways free and shut out portrait and upside down.
    EXPECT_EQ(device.autoRotation, (AutoRotation{false, false, true, true}));
    ASSERT_TRUE(WaitFor([&] { return web->View() && web->View()->IsVisible(); }, 20000));
    // Differs from the real message only in its capital letter, so it must neither close the
    // screen nor raise an event.
    web->View()->MessageReceived.Raise(QStringLiteral("Close"));
    EXPECT_TRUE(players->IsOpen());
    EXPECT_TRUE(closes.isEmpty());
    // Read before the closing message, since the controller need not keep the address once the
    // page is gone.
    const QString address = web->CurrentUrl();
    web->View()->MessageReceived.Raise(QStringLiteral("close"));
    EXPECT_EQ(closes, QStringList{address});
    EXPECT_TRUE(saves.isEmpty());
    EXPECT_FALSE(players->IsOpen());
    EXPECT_EQ(device.requestedOrientations.value(1), Orientation::Portrait);
    EXPECT_EQ(device.autoRotation, AutoRotation{});

    closes.clear();
    device.requestedOrientations.clear();
    // Goes straight to the web controller, past ContentPlayers, to catch the moment between the
    // request to turn and the creation of the page.
    web->OpenLink(QStringLiteral("https://example.org/"), {}, 1, {}, 0, false);
    ASSERT_EQ(web->View(), nullptr);  // its page comes once the screen has turned
    web->BackButtonPressed();
    // Without a page the back key raises both the plain and the saving event, each with "unknown"
    // in place of an address.
    EXPECT_EQ(closes, QStringList{QStringLiteral("unknown")});
    EXPECT_EQ(saves, QStringList{QStringLiteral("unknown")});
    // Two requests: the first locks portrait for the page, the second restores portrait when the
    // back key leaves it.
    EXPECT_EQ(device.requestedOrientations, (QList<Orientation>{Orientation::Portrait, Orientation::Portrait}));
    EXPECT_EQ(device.autoRotation, AutoRotation{});
}

// A GeoGebra task opens without zoom, locked as its configuration asks (exactly: "Portrait" is no mode), with its
// task and help texts in the header.
TEST_F(ContentPlayersTest, AGeoGebraTaskOpensLockedWithoutZoom)
{
    const QString sample = QStringLiteral(FOLIVO_SAMPLE_MEDIA);
    // The engine pages belong to the book, the task to its chapter, so they go into different
    // unzipped folders.
    CopyTree(sample + QStringLiteral("/engines"), MediaPaths::UnzippedBookFolder(QStringLiteral("bio")) +
                                                      QStringLiteral("/data/requiredData/contentEngines"));
    const QString task = MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) +
                         QStringLiteral("/blatt-geometrie");
    CopyTree(sample + QStringLiteral("/tasks/blatt-geometrie"), task);
    auto* web = scene.Find<WebViewController>();
    struct Case {
        const char* config;
        // Empty when the configuration names no valid mode and no turn may be requested.
        std::optional<Orientation> requested;
    };
    for (const Case& c : {Case{R"({"lockedMode": "landscape"})", Orientation::LandscapeLeft},
                          Case{R"({"lockedMode": "portrait"})", Orientation::Portrait},
                          Case{R"({"lockedMode": "Portrait"})", std::nullopt}, Case{"not json", std::nullopt}}) {
        SCOPED_TRACE(c.config);
        // Written anew before each opening, so every round also shows that the configuration is
        // read again and not remembered from the last one.
        ASSERT_TRUE(test::WriteAll(task + QStringLiteral("/config.json"), c.config));
        device.requestedOrientations.clear();
        players->Open(Item(ContentType::HTML_Local_GeoGebra, QStringLiteral("blatt-geometrie")));
        // Checked right after Open, without waiting for the page: zoom and header depend on the
        // type of content, not on what the page loads.
        EXPECT_FALSE(web->WebViewZoomEnabled());
        EXPECT_TRUE(web->ShowTaskTextButtons());
        EXPECT_FALSE(web->ShowCloseButton());
        if (c.requested) {
            EXPECT_EQ(device.requestedOrientations, QList<Orientation>{*c.requested});
        } else {
            // A wrong spelling and unreadable JSON end the same way: the task still opens, with
            // the orientation of the content, which Item leaves unset.
            EXPECT_TRUE(device.requestedOrientations.isEmpty());  // the content's own: every way but upside down
            EXPECT_EQ(device.autoRotation, (AutoRotation{true, false, true, true}));
        }
        players->CloseCurrent();
        EXPECT_FALSE(players->IsOpen());
    }
    // The same controller now shows an ordinary page, so the zoom and the header of the task must
    // not stick to it.
    players->Open(Item(ContentType::HTML_Local, QStringLiteral("page one.html")));
    EXPECT_TRUE(web->WebViewZoomEnabled());
    EXPECT_FALSE(web->ShowTaskTextButtons());
    players->CloseCurrent();
}

// A marker-text task without its configuration closes, loses its broken archive and offers its chapter again.
TEST_F(ContentPlayersTest, AMarkerTextWithoutConfigurationOffersItsChapterAgain)
{
    const QString sample = QStringLiteral(FOLIVO_SAMPLE_MEDIA);
    CopyTree(sample + QStringLiteral("/engines"), MediaPaths::UnzippedBookFolder(QStringLiteral("bio")) +
                                                      QStringLiteral("/data/requiredData/contentEngines"));
    // The archive is named after the task, "blatt" giving blatt.zip. Its content does not matter,
    // as it only has to be there to be removed.
    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/blatt.zip"), "zip"));
    MediaContent task = Item(ContentType::HTML_Local_Marker, QStringLiteral("blatt"));
    int repairs = 0;
    // Takes the place of the library's offer to load the chapter again, so the test can count how
    // often it is made.
    task.repairChapter = [&] { ++repairs; };
    players->Open(task);
    ASSERT_TRUE(WaitFor([&] { return repairs == 1; }, 20000));
    // Waited for separately, because the closing may come later than the repair call.
    ASSERT_TRUE(WaitFor([&] { return !players->IsOpen(); }));
    EXPECT_FALSE(QFileInfo::exists(chapter + QStringLiteral("/blatt.zip")));
    // The repair offer replaces the offline pop-up; the pupil must not get both.
    EXPECT_TRUE(popups.isEmpty());
}

// The sample shelf's marker-text task on its engine page, as a pupil uses it: mark a word, finish, reopen.
TEST_F(ContentPlayersTest, SampleMarkerTextKeepsThePupilsMarks)
{
    const QString sample = QStringLiteral(FOLIVO_SAMPLE_MEDIA);
    const QString unzippedBook = MediaPaths::UnzippedBookFolder(QStringLiteral("bio"));
    CopyTree(sample + QStringLiteral("/engines"), unzippedBook + QStringLiteral("/data/requiredData/contentEngines"));
    CopyTree(sample + QStringLiteral("/tasks/blatt-markieren"),
             MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) +
                 QStringLiteral("/blatt-markieren"));
    MediaContent task = Item(ContentType::HTML_Local_Marker, QStringLiteral("blatt-markieren"));
    task.bookColor = QStringLiteral("2a7f62");
    auto* web = scene.Find<WebViewController>();
    // Turns the page's asynchronous answer into a return value by waiting until the callback has
    // delivered it. If none comes within 15 s the test is marked as failed and the script's result
    // is an empty string.
    auto run = [&](const QString& script) {
        std::optional<QString> answer;
        web->EvaluateJavaScript(script, [&](const QString&, const QString& d) { answer = d; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }, 15000));
        return answer.value_or(QString());
    };
    // A visible page is not enough: its words must be in the document before one can be clicked,
    // so this also waits until all 19 are there. A failed assertion in here leaves only the
    // lambda, not the whole test.
    auto openAndWait = [&] {
        players->Open(task);
        ASSERT_TRUE(WaitFor([&] { return web->View() && web->View()->IsVisible(); }, 20000));
        ASSERT_TRUE(WaitFor(
            [&] { return run(QStringLiteral("document.querySelectorAll('.w').length")) == QStringLiteral("19"); }));
    };
    openAndWait();
    // Nothing is saved yet, so the page shows its hint. After the reopening below, with a saved
    // mark, the hint stays hidden.
    EXPECT_EQ(run(QStringLiteral("document.getElementById('tooltip').hidden")), QStringLiteral("false"));
    // Marks the third word, as the index starts at 0. The trailing 1 gives the script a plain
    // value to answer with, since click() returns none.
    run(QStringLiteral("document.querySelectorAll('.w')[2].click(); 1"));
    run(QStringLiteral("document.getElementById('finish').click(); 1"));
    ASSERT_TRUE(WaitFor([&] { return !players->IsOpen(); }));
    const QString saved = WebTaskBridge::MarkerTextUserDefinedConfigJsonPath(task);
    // The file is waited for after the screen has closed. Reopening before it exists could show
    // the task without its mark.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(saved); }));

    openAndWait();
    // One marked word, and the next line shows it is the clicked one, so the mark came back from
    // the saved file and was not set anew elsewhere.
    EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('.w.marked').length")), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('.w')[2].className")), QStringLiteral("w marked"));
    EXPECT_EQ(run(QStringLiteral("document.getElementById('tooltip').hidden")), QStringLiteral("true"));
    EXPECT_TRUE(popups.isEmpty());
}

}  // namespace
}  // namespace folivo

namespace folivo {
namespace {

// The library's content of a book's chapter opens with the values of its records, and is marked used once.
TEST_F(ContentPlayersTest, LibraryContentOpensFromItsViewModel)
{
    auto publication = std::make_shared<library::Publication>();
    publication->directory = QStringLiteral("bio");
    publication->color = QStringLiteral("2a7f62");
    // The view models are linked by plain pointers: the content to its chapter, the chapter to its
    // book. The declaration order book, chapter, content makes the content go first at the end of
    // the test.
    library::PublicationViewModel book(publication);
    auto chapterRecord = std::make_shared<library::Chapter>();
    chapterRecord->foldername = QStringLiteral("ch1");
    // Hides the fixture's chapter path of the same name for the rest of this test.
    library::ChapterViewModel chapter(chapterRecord);
    chapter.SetPublicationViewModel(&book);
    auto record = std::make_shared<library::Content>();
    record->type = library::ContentType::Audio;
    record->contentId = QStringLiteral("bio-1");
    record->title = QStringLiteral("The leaf");
    record->filename = QStringLiteral("leaf.mp3");
    record->screenOrientation = library::ScreenOrientation::Landscape;
    library::ContentViewModel vm;
    vm.FillFrom(record, &chapter);

    const MediaContent c = MediaContentOf(&vm);
    EXPECT_EQ(c.type, ContentType::Audio);
    EXPECT_EQ(c.bookDirectory, QStringLiteral("bio"));
    EXPECT_EQ(c.chapterFolder, QStringLiteral("ch1"));
    EXPECT_EQ(c.bookColor, QStringLiteral("2a7f62"));
    // The record's Landscape arrives as 2, the value the web page test uses for landscape as well.
    EXPECT_EQ(c.screenOrientation, 2);
    // The cast picks the overload for any QObject, which returns an optional: empty here, because
    // a book is not a content.
    EXPECT_FALSE(MediaContentOf(static_cast<QObject*>(&book)).has_value());

    players->OpenViewModel(&vm);
    // Opening by view model also makes it the library's selected content.
    EXPECT_EQ(library::AppState::CurrentSelectedContentViewModel(), &vm);
    ASSERT_TRUE(WaitFor([&] { return scene.Find<AudioPlayer>()->Playback().IsPlaying(); }));
    test::Clock().Advance(3.1);
    EXPECT_TRUE(vm.ContentUsed());
    // The mark reaches the record behind the view model and is kept under the book's directory.
    EXPECT_TRUE(record->WasContentUsed(QStringLiteral("bio")));
    players->CloseCurrent();

    // A broken download offers the chapter again, in the book's colour.
    c.repairChapter();
    const auto popUps = library::LibraryFeedback::OpenPopUps();
    // Fatal, because the lines below take the first pop-up.
    ASSERT_EQ(popUps.size(), 1);
    EXPECT_EQ(popUps.first()->HighlightColor(), book.Color());
    // The pop-up and the selection are held in static state. Both are cleared here, as the
    // selected view model is a local of this test and ends with it.
    popUps.first()->Close();
    library::AppState::Reset();
}

}  // namespace
}  // namespace folivo
