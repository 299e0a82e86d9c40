#include "ContentService.h"
#include "journeys/Journey.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using folivo::test::Journey;
using folivo::tools::Fault;

namespace {

// The message of the pop-up that shows, or empty while none does.
QString PopUpMessage(Journey& journey)
{
    QQuickItem* message = journey.Find(QStringLiteral("popUpMessage"));
    return message != nullptr ? message->property("markup").toString() : QString();
}

// The visible control of that name inside the visible item `container`, or null.
QQuickItem* FindIn(QQuickItem* container, const QString& name)
{
    if (container == nullptr || !container->isVisible()) {
        return nullptr;
    }
    for (QQuickItem* child : container->childItems()) {
        if (child->isVisible() && child->objectName() == name) {
            return child;
        }
        if (QQuickItem* found = FindIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A chapter row's control, whose name ends in the chapter's folder.
QQuickItem* FindInChapter(Journey& journey, const QString& folder, const QString& control)
{
    return FindIn(journey.Find(QStringLiteral("chapter_") + folder), control + QLatin1Char('_') + folder);
}

// Waits until the chapter's row shows that control, then taps it.
bool TapInChapter(Journey& journey, const QString& folder, const QString& control, double seconds = 20)
{
    QQuickItem* target = nullptr;
    const bool shown = journey.WaitUntil(
        [&] {
            target = FindInChapter(journey, folder, control);
            return target != nullptr && target->isEnabled();
        },
        seconds);
    if (!shown) {
        return false;
    }
    journey.Wait(0.3);
    target = FindInChapter(journey, folder, control);
    if (target == nullptr) {
        return false;
    }
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(journey.Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    journey.Wait(0.05);
    return true;
}

bool ChapterShows(Journey& journey, const QString& folder, const QString& control, double seconds = 20)
{
    return journey.WaitUntil([&] { return FindInChapter(journey, folder, control) != nullptr; }, seconds);
}

const QByteArray kKey = folivo::test::ShelfKey();

// The sample shelf served on loopback, and a settings file that points the app at it.
class ShelfJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        service = std::make_unique<folivo::tools::ContentService>(QStringLiteral(SAMPLE_SHELF).toStdString(),
                                                                  kKey.toStdString());
        ASSERT_GT(service->Start(), 0);
        WriteSettings();
    }
    void TearDown() override
    {
        if (service) {
            service->Stop();
        }
        folivo::library::AppState::Reset();
    }
    void WriteSettings()
    {
        QFile file(Settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(folivo::test::ServiceSettings(service->Endpoint()));
    }
    QString Settings() const { return _dir.filePath(QStringLiteral("settings.json")); }
    QString Data() const { return _dir.filePath(QStringLiteral("data")); }
    std::unique_ptr<Journey> Open(QSize window = {412, 915})
    {
        auto journey = std::make_unique<Journey>(window, Data());
        journey->Configure().settingsFile = Settings();
        EXPECT_TRUE(journey->Start());
        return journey;
    }
    QString ChapterFolder(const QString& book, const QString& chapter) const
    {
        return Data() + QStringLiteral("/data/files/books/") + book + QStringLiteral("/data/content/") + chapter;
    }
    // The first download, through the add-books screen: the offer, its size, then the list of books.
    static void FirstDownload(Journey& journey)
    {
        ASSERT_TRUE(journey.TakeFirstDownload());
        journey.Screenshot(QStringLiteral("shelf-first-download"));
    }
    // From the add-books screen to a book's chapters, through all books.
    static void OpenBook(Journey& journey, const QString& directory)
    {
        ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("showAllBooks")));
        ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("card_") + directory));
        ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("chapterList")));
        journey.Wait(0.6);
    }

    std::unique_ptr<folivo::tools::ContentService> service;

private:
    QTemporaryDir _dir;
};

}  // namespace

// A first start: the list of books is loaded once, a book opens, a chapter downloads and is deleted again.
TEST_F(ShelfJourney, FirstStartDownloadThenDeleteAChapter)
{
    auto journey = Open();
    FirstDownload(*journey);
    OpenBook(*journey, QStringLiteral("zahlenwege-5"));
    journey->Screenshot(QStringLiteral("shelf-book"));
    ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(ChapterShows(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterMenu")));
    EXPECT_TRUE(QFileInfo(ChapterFolder("zahlenwege-5", "kapitel-1")).isDir());
    journey->Screenshot(QStringLiteral("shelf-chapter-downloaded"));

    ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterMenu")));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("menu_deleteChapter")));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(ChapterShows(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    EXPECT_FALSE(QFileInfo(ChapterFolder("zahlenwege-5", "kapitel-1")).exists());
    journey->ExpectNoQmlWarnings();
}

// A chapter download cancelled while it runs leaves nothing of it; the chapter can be downloaded again.
TEST_F(ShelfJourney, CancelARunningDownload)
{
    auto journey = Open();
    FirstDownload(*journey);
    OpenBook(*journey, QStringLiteral("lesefreunde-3"));
    service->SetFaults([](const folivo::tools::SeenRequest& r) {
        return r.method == "GET" || r.method == "getFile" ? Fault{Fault::Kind::Stall, {}} : Fault{};
    });
    ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterCancel")));
    journey->Screenshot(QStringLiteral("shelf-chapter-cancelled"));
    service->ClearFaults();
    service->ReleaseStalls();
    ASSERT_TRUE(ChapterShows(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    journey->Wait(1);
    EXPECT_FALSE(QFileInfo(ChapterFolder("lesefreunde-3", "kapitel-1")).exists());
    ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(ChapterShows(*journey, QStringLiteral("kapitel-1"), QStringLiteral("chapterMenu")));
    EXPECT_TRUE(QFileInfo(ChapterFolder("lesefreunde-3", "kapitel-1")).isDir());
    journey->ExpectNoQmlWarnings();
}

// The service fails during the first download: the pop-up offers a retry, which finishes it.
TEST_F(ShelfJourney, ServiceFailsThenRetry)
{
    std::atomic<int> failures = 1;
    service->SetFaults([&failures](const folivo::tools::SeenRequest& r) {
        if ((r.method == "GET" || r.method == "getFile") && failures-- > 0) {
            return Fault{Fault::Kind::Status500, {}};
        }
        return Fault{};
    });
    auto journey = Open();
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("startInitialDownload")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("popUpConfirm")));  // the size
    journey->Wait(0.6);
    const QString sizeMessage = PopUpMessage(*journey);
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    // The failure's pop-up, once the size's has faded.
    ASSERT_TRUE(journey->WaitUntil(
        [&] {
            const QString message = PopUpMessage(*journey);
            return !message.isEmpty() && message != sizeMessage;
        },
        20));
    journey->Wait(0.6);
    journey->Screenshot(QStringLiteral("shelf-service-failed"));
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("showAllBooks"), 30));
    journey->ExpectNoQmlWarnings();
}

// After a chapter is downloaded the app starts again, as a new process, without the service: the library opens
// with the book, and its chapter is still there.
TEST_F(ShelfJourney, RestartOffline)
{
    {
        auto journey = Open();
        FirstDownload(*journey);
        OpenBook(*journey, QStringLiteral("zahlenwege-5"));
        ASSERT_TRUE(TapInChapter(*journey, QStringLiteral("kapitel-2"), QStringLiteral("chapterDownload")));
        ASSERT_TRUE(ChapterShows(*journey, QStringLiteral("kapitel-2"), QStringLiteral("chapterMenu")));
        journey->Wait(0.5);
        journey->ExpectNoQmlWarnings();
    }
    service->Stop();
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FOLIVO_RESTART_DATA"), Data());
    environment.insert(QStringLiteral("FOLIVO_RESTART_SETTINGS"), Settings());
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ShelfJourneyRestart.RestartOfflineSecondStart")});
    ASSERT_TRUE(second.waitForFinished(120000));
    const QByteArray output = second.readAll();
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The second start of the journey above, in a process of its own; it does nothing when run alone.
TEST(ShelfJourneyRestart, RestartOfflineSecondStart)
{
    const QString data = qEnvironmentVariable("FOLIVO_RESTART_DATA");
    if (data.isEmpty()) {
        GTEST_SKIP() << "runs as the second start of ShelfJourney.RestartOffline";
    }
    Journey journey({412, 915}, data);
    journey.Configure().settingsFile = qEnvironmentVariable("FOLIVO_RESTART_SETTINGS");
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("libraryGrid"), 10));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("card_zahlenwege-5"), 10));
    journey.Wait(0.5);
    journey.Screenshot(QStringLiteral("shelf-library-offline"));
    ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(ChapterShows(journey, QStringLiteral("kapitel-2"), QStringLiteral("chapterMenu"), 10));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/data/files/books/zahlenwege-5/data/content/kapitel-2")).isDir());
    journey.ExpectNoQmlWarnings();
}
