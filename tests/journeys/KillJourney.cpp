// The app killed with SIGKILL in the middle of a transfer or a save, then started again on the same data
// folder: first the program itself, then the app driven by taps. Each run of the app is a process of its own
// (the program, or this one again running the whole app in-process, since the program takes no taps from
// outside), so that the kill is a real one; the service and the checks of the files stay in the parent.
#include "ContentService.h"
#include "journeys/Journey.h"
#include "library/model/AppState.h"
#include "media/webview/WebTaskBridge.h"
#include "platform/prefs/PreferenceStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using folivo::test::Journey;
using folivo::tools::Fault;

namespace {

const QByteArray kKey = folivo::test::ShelfKey();
const char* const kChapterFolder = "/data/files/books/zahlenwege-5/data/content/";
const char* const kSrt = "books/zahlenwege-5/data/content/kapitel-1/zahlen-sprechen.srt";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Touch(const QString& path)
{
    QFile file(path);
    (void)file.open(QIODevice::WriteOnly);
}

// The folders one run works in: "data" (the app's), "served" (the service's), the settings, and the files by
// which a child tells the parent where it is ("armed": the next transfer is the one to kill in).
struct Folders {
    QString root;
    QString Data() const { return root + QStringLiteral("/folivo"); }  // as $XDG_DATA_HOME/folivo
    QString Served() const { return root + QStringLiteral("/served"); }
    QString Settings() const { return root + QStringLiteral("/settings.json"); }
    QString Armed() const { return root + QStringLiteral("/armed"); }
    QString Local(const QString& path) const { return Data() + QStringLiteral("/data/files/") + path; }
};

Folders ChildFolders()
{
    return Folders{qEnvironmentVariable("FOLIVO_KILL_DIR")};
}

std::unique_ptr<Journey> StartApp(const Folders& folders)
{
    auto journey = std::make_unique<Journey>(QSize(412, 915), folders.Data());
    journey->Configure().settingsFile = folders.Settings();
    EXPECT_TRUE(journey->Start());
    return journey;
}

// A later start of a library may ask for a rating first; "Later" answers it.
void DismissTheRatingQuestion(Journey& journey)
{
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("libraryGrid")));
    if (journey.WaitForVisible(QStringLiteral("popUpCancel"), 3)) {
        journey.Wait(0.6);
        ASSERT_TRUE(journey.Tap(QStringLiteral("popUpCancel")));
        journey.Wait(0.6);
    }
}

void DownloadChapter(Journey& journey, const QString& chapter)
{
    ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("chapterDownload_") + chapter));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("chapterMenu_") + chapter));
}

// From the first start, through all books, to the book's first chapter, downloaded.
void DownloadTheFirstChapter(Journey& journey)
{
    ASSERT_TRUE(journey.TakeFirstDownload());
    ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("showAllBooks")));
    ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("bookDetailScreen")));
    DownloadChapter(journey, QStringLiteral("kapitel-1"));
}

// Runs until it is killed, with the clock at the pace of real time (the transfers' idle time-outs count it).
[[noreturn]] void KeepRunning(Journey& journey)
{
    for (;;) {
        journey.Wait(1.0 / 60.0);
        QThread::msleep(16);
    }
}

// Arms the service and confirms the pop-up: the transfer that the confirmation starts is the one that the parent
// kills the app in. Then runs until it is killed.
void ConfirmArmed(Journey& journey, const Folders& folders)
{
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("popUpConfirm")));
    journey.Wait(0.6);
    Touch(folders.Armed());
    ASSERT_TRUE(journey.Tap(QStringLiteral("popUpConfirm")));
    KeepRunning(journey);
}

// A marker-text task's saved work: a JSON document whose padding tells its own version, so that a torn file
// shows.
QByteArray SavedWork(int version)
{
    QJsonObject work;
    work[QStringLiteral("version")] = version;
    work[QStringLiteral("marks")] = QString(200000 + version * 997, QLatin1Char('a' + version % 26));
    return QJsonDocument(work).toJson(QJsonDocument::Compact);
}

bool IsWholeSavedWork(const QByteArray& text)
{
    const QJsonObject work = QJsonDocument::fromJson(text).object();
    const int version = work.value(QStringLiteral("version")).toInt(-1);
    return version >= 0 && text == SavedWork(version);
}

folivo::MediaContent MarkerTask()
{
    folivo::MediaContent c;
    c.type = folivo::ContentType::HTML_Local_Marker;
    c.bookDirectory = QStringLiteral("zahlenwege-5");
    c.chapterFolder = QStringLiteral("kapitel-1");
    c.contentFilename = QStringLiteral("blatt-markieren");
    return c;
}

class KillJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        folders.root = _dir.path();
        ASSERT_TRUE(folivo::test::CopySampleShelf(folders.Served()));
        service = std::make_unique<folivo::tools::ContentService>(folders.Served().toStdString(), kKey.toStdString());
        ASSERT_GT(service->Start(), 0);
        // Once a child has armed the service, file transfers after the first `passing` ones stall halfway.
        service->SetFaults([this](const folivo::tools::SeenRequest& r) {
            if ((r.method != "GET" && r.method != "getFile") || !QFileInfo::exists(folders.Armed())) {
                return Fault{};
            }
            if (passed++ < passing) {
                return Fault{};
            }
            stalled++;
            return Fault{Fault::Kind::StallMidway, {}};
        });
        QFile file(folders.Settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(folivo::test::ServiceSettings(service->Endpoint()));
    }
    void TearDown() override
    {
        service->ReleaseStalls();
        service->Stop();
    }

    void StartChild(QProcess& child, const QString& stage)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FOLIVO_KILL_DIR"), folders.root);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KillJourneyChild.") + stage});
        ASSERT_TRUE(child.waitForStarted());
    }

    // Runs a child until a transfer stalls in the middle, gives the app a moment to write what it has, then
    // kills it.
    void KillDuringTransfer(const QString& stage)
    {
        QProcess child;
        StartChild(child, stage);
        const bool reached =
            folivo::test::WaitFor([&] { return stalled > 0 || child.state() == QProcess::NotRunning; }, 240000);
        QThread::msleep(700);
        const bool running = child.state() == QProcess::Running;
        child.kill();
        child.waitForFinished();
        const QByteArray output = child.readAll();
        ASSERT_TRUE(reached && running && stalled > 0) << output.toStdString();
        // The kill landed in the middle of a file: half of it stands beside where the whole one will go.
        QStringList parts;
        QDirIterator it(folders.Data(), {QStringLiteral("*.folivo-part")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            parts << it.next();
        }
        EXPECT_FALSE(parts.isEmpty());
        QFile::remove(folders.Armed());
        service->ReleaseStalls();
    }

    // The program itself starts on the folder that the kill left (the lock of the dead run does not stop it),
    // and is still running after a few seconds.
    void StartTheProgram()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.root);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(FOLIVO_PROGRAM), {QStringLiteral("--settings"), folders.Settings()});
        ASSERT_TRUE(program.waitForStarted());
        EXPECT_FALSE(program.waitForFinished(3000))
            << "exit code " << program.exitCode() << (program.exitStatus() == QProcess::CrashExit ? " (crashed)" : "")
            << ": " << program.readAll().toStdString();
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }

    // Runs a child that checks the restarted app and finishes what was interrupted.
    void RunCheck(const QString& stage)
    {
        StartTheProgram();
        QProcess child;
        StartChild(child, stage);
        ASSERT_TRUE(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }

    Folders folders;
    std::unique_ptr<folivo::tools::ContentService> service;
    std::atomic<int> passing = 0;
    std::atomic<int> passed = 0;
    std::atomic<int> stalled = 0;

private:
    QTemporaryDir _dir;
};

bool IsChild()
{
    return !qEnvironmentVariable("FOLIVO_KILL_DIR").isEmpty();
}

#define CHILD_ONLY()                                                     \
    if (!IsChild()) {                                                    \
        GTEST_SKIP() << "runs as a child process of a KillJourney test"; \
    }

}  // namespace

// Killed during the first download, after some of its files: the next start offers the first download again,
// and it completes.
TEST_F(KillJourney, DuringTheFirstDownload)
{
    passing = 2;
    KillDuringTransfer(QStringLiteral("FirstDownload"));
    RunCheck(QStringLiteral("AfterFirstDownload"));
}

// Killed while a second chapter downloads: the first chapter is intact, and the second one is offered again
// and downloads whole.
TEST_F(KillJourney, DuringAChapterDownload)
{
    passing = 0;
    KillDuringTransfer(QStringLiteral("ChapterDownload"));
    EXPECT_EQ(ReadAll(folders.Local(QString::fromLatin1(kSrt))),
              ReadAll(folders.Served() + QStringLiteral("/") + QString::fromLatin1(kSrt)));
    RunCheck(QStringLiteral("AfterChapterDownload"));
}

// Killed during a book's update: the old files are intact, and the restarted app offers the update again.
TEST_F(KillJourney, DuringAnUpdate)
{
    const QByteArray old = ReadAll(folders.Served() + QStringLiteral("/") + QString::fromLatin1(kSrt));
    KillDuringTransfer(QStringLiteral("Update"));
    EXPECT_EQ(ReadAll(folders.Local(QString::fromLatin1(kSrt))), old);
    RunCheck(QStringLiteral("AfterUpdate"));
}

// Killed again and again while saving a web task's work and the preferences: each file is always either the
// old or the new one, whole.
TEST_F(KillJourney, DuringSaves)
{
    for (int round = 0; round < 4; ++round) {
        QProcess child;
        StartChild(child, QStringLiteral("Saves"));
        const QString saving = folders.root + QStringLiteral("/saving");
        ASSERT_TRUE(folivo::test::WaitFor(
            [&] { return QFileInfo::exists(saving) || child.state() == QProcess::NotRunning; }, 120000));
        QThread::msleep(100 + 150 * round);
        const bool running = child.state() == QProcess::Running;
        child.kill();
        child.waitForFinished();
        ASSERT_TRUE(running) << child.readAll().toStdString();
        QFile::remove(saving);

        const QString config =
            folders.Data() + QString::fromLatin1(kChapterFolder) + QStringLiteral("kapitel-1/blatt-markieren");
        EXPECT_TRUE(IsWholeSavedWork(ReadAll(config + QStringLiteral("/userDefinedConfig.json")))) << round;
        const QJsonObject prefs =
            QJsonDocument::fromJson(ReadAll(folders.Data() + QStringLiteral("/preferences.json"))).object();
        EXPECT_EQ(prefs.value(QStringLiteral("killJourneyKept")).toString(), QStringLiteral("kept")) << round;
        EXPECT_TRUE(IsWholeSavedWork(prefs.value(QStringLiteral("killJourneyWork")).toString().toUtf8())) << round;
    }
}

// The children: each one is the app, started on the parent's folders.

TEST(KillJourneyChild, FirstDownload)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("startInitialDownload")));
    ConfirmArmed(*journey, folders);
}

TEST(KillJourneyChild, AfterFirstDownload)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    DownloadTheFirstChapter(*journey);
    journey->ExpectNoQmlWarnings();
}

TEST(KillJourneyChild, ChapterDownload)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    DownloadTheFirstChapter(*journey);
    journey->Wait(0.5);
    Touch(folders.Armed());
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("chapterDownload_kapitel-2")));
    KeepRunning(*journey);
}

TEST(KillJourneyChild, AfterChapterDownload)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    DismissTheRatingQuestion(*journey);
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("bookDetailScreen")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-1")));
    // The interrupted chapter: offered as an update of the book, or as a download of its own.
    ASSERT_TRUE(journey->WaitUntil(
        [&] {
            return journey->Find(QStringLiteral("popUpConfirm")) != nullptr ||
                   journey->Find(QStringLiteral("chapterDownload_kapitel-2")) != nullptr;
        },
        30));
    journey->Wait(0.6);
    if (journey->Find(QStringLiteral("popUpConfirm")) != nullptr) {
        ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
        ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-2"), 60));
    } else {
        DownloadChapter(*journey, QStringLiteral("kapitel-2"));
    }
    const QString chapter = QStringLiteral("books/zahlenwege-5/data/content/kapitel-2/");
    for (const QString& name : QDir(folders.Served() + QStringLiteral("/") + chapter).entryList(QDir::Files)) {
        EXPECT_EQ(ReadAll(folders.Local(chapter + name)),
                  ReadAll(folders.Served() + QStringLiteral("/") + chapter + name))
            << name.toStdString();
    }
    journey->ExpectNoQmlWarnings();
}

TEST(KillJourneyChild, Update)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    DownloadTheFirstChapter(*journey);
    journey->Wait(0.5);
    {
        QFile file(folders.Served() + QStringLiteral("/") + QString::fromLatin1(kSrt));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n3\n00:00:09,000 --> 00:00:10,000\nNeu\n");
    }
    journey->PressBack();
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ConfirmArmed(*journey, folders);
}

TEST(KillJourneyChild, AfterUpdate)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    DismissTheRatingQuestion(*journey);
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("popUpConfirm")));
    journey->Wait(0.6);
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("bookUpdateScreen")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-1"), 60));
    EXPECT_TRUE(ReadAll(folders.Local(QString::fromLatin1(kSrt))).endsWith("Neu\n"));
    journey->ExpectNoQmlWarnings();
}

TEST(KillJourneyChild, Saves)
{
    CHILD_ONLY();
    const Folders folders = ChildFolders();
    auto journey = StartApp(folders);
    // The task's default configuration, where a downloaded chapter would hold it.
    const QString task =
        folders.Data() + QString::fromLatin1(kChapterFolder) + QStringLiteral("kapitel-1/blatt-markieren");
    QDir().mkpath(task);
    {
        QFile config(task + QStringLiteral("/config.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("{}");
    }
    folivo::PreferenceStore& prefs = folivo::PreferenceStore::Instance();
    prefs.SetString(QStringLiteral("killJourneyKept"), QStringLiteral("kept"));
    int version = prefs.GetInt(QStringLiteral("killJourneyVersion"), 0);
    ASSERT_TRUE(folivo::WebTaskBridge::SaveMarkerTextWork(MarkerTask(), QStringLiteral("0"),
                                                          QString::fromUtf8(SavedWork(version))));
    prefs.SetString(QStringLiteral("killJourneyWork"), QString::fromUtf8(SavedWork(version)));
    ASSERT_TRUE(prefs.Save());
    Touch(folders.root + QStringLiteral("/saving"));
    for (;;) {
        ++version;
        folivo::WebTaskBridge::SaveMarkerTextWork(MarkerTask(), QStringLiteral("0"),
                                                  QString::fromUtf8(SavedWork(version % 50)));
        prefs.SetInt(QStringLiteral("killJourneyVersion"), version);
        prefs.SetString(QStringLiteral("killJourneyWork"), QString::fromUtf8(SavedWork(version % 50)));
        prefs.Save();
        journey->Wait(1.0 / 60.0);
    }
}
