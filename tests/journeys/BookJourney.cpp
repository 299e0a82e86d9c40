#include "ContentService.h"
#include "journeys/Journey.h"
#include "library/model/AppState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using folivo::test::Journey;

namespace {

const QByteArray kKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d");

// Waits for a control while real time passes too, as the service's answers need.
bool WaitForVisible(Journey& journey, const QString& name, double seconds = 20)
{
    return folivo::test::WaitFor(
        [&] {
            journey.Wait(1.0 / 60.0);
            return journey.Find(name) != nullptr;
        },
        static_cast<int>(seconds * 1000));
}

bool WaitForGone(Journey& journey, const QString& name, double seconds = 20)
{
    return folivo::test::WaitFor(
        [&] {
            journey.Wait(1.0 / 60.0);
            return journey.Find(name) == nullptr;
        },
        static_cast<int>(seconds * 1000));
}

bool TapWhenSettled(Journey& journey, const QString& name)
{
    if (!WaitForVisible(journey, name)) {
        return false;
    }
    journey.Wait(0.6);
    return journey.Tap(name);
}

// A copy of the sample shelf served on loopback (the update journey changes it), and the settings for it.
class BookJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        const QString shelf = QStringLiteral(SAMPLE_SHELF);
        QDirIterator it(shelf, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = Served() + from.mid(shelf.size());
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to));
        }
        service = std::make_unique<folivo::tools::ContentService>(Served().toStdString(), kKey.toStdString());
        ASSERT_GT(service->Start(), 0);
        QFile file(Settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"environments": {"live": {"endpoint": "%1", "apiKey": "%2"}}})")
                       .arg(QString::fromStdString(service->Endpoint()), QString::fromLatin1(kKey.toHex()))
                       .toUtf8());
    }
    void TearDown() override
    {
        service->Stop();
        folivo::library::AppState::Reset();
    }
    QString Served() const { return _dir.filePath(QStringLiteral("served")); }
    QString Settings() const { return _dir.filePath(QStringLiteral("settings.json")); }
    QString Data() const { return _dir.filePath(QStringLiteral("data")); }
    QString Local(const QString& path) const { return Data() + QStringLiteral("/data/files/") + path; }

    // Starts the app, makes the first download and opens a book from all books.
    std::unique_ptr<Journey> OpenBook(const QString& book)
    {
        auto journey = std::make_unique<Journey>(QSize(412, 915), Data());
        journey->Configure().settingsFile = Settings();
        EXPECT_TRUE(journey->Start());
        EXPECT_TRUE(TapWhenSettled(*journey, QStringLiteral("startInitialDownload")));
        EXPECT_TRUE(folivo::test::WaitFor(
            [&] {
                journey->Wait(1.0 / 60.0);
                if (journey->Find(QStringLiteral("popUpConfirm")) != nullptr) {
                    journey->Wait(0.5);
                    journey->Tap(QStringLiteral("popUpConfirm"));
                }
                return journey->Find(QStringLiteral("showAllBooks")) != nullptr;
            },
            30000));
        EXPECT_TRUE(TapWhenSettled(*journey, QStringLiteral("showAllBooks")));
        EXPECT_TRUE(TapWhenSettled(*journey, QStringLiteral("card_") + book));
        EXPECT_TRUE(WaitForVisible(*journey, QStringLiteral("bookDetailScreen")));
        return journey;
    }
    static void Download(Journey& journey, const QString& chapter)
    {
        ASSERT_TRUE(TapWhenSettled(journey, QStringLiteral("chapterDownload_") + chapter));
        ASSERT_TRUE(WaitForVisible(journey, QStringLiteral("chapterMenu_") + chapter));
    }
    static void ExpectNoWarnings(const Journey& journey)
    {
        EXPECT_TRUE(journey.QmlWarnings().isEmpty()) << journey.QmlWarnings().join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<folivo::tools::ContentService> service;

private:
    QTemporaryDir _dir;
};

}  // namespace

// A downloaded chapter unfolds into its media; a tap plays one, and back returns to the book. The book's
// sources open from its menu.
TEST_F(BookJourney, MediaOfADownloadedChapterAndTheSources)
{
    auto journey = OpenBook(QStringLiteral("zahlenwege-5"));
    Download(*journey, QStringLiteral("kapitel-1"));
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("chapterHeader_kapitel-1")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("content_zahlenwege-5-k1-1")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-media"));
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("content_zahlenwege-5-k1-1")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("audioPlayerScreen")));
    journey->Wait(0.6);
    journey->PressBack();
    ASSERT_TRUE(WaitForGone(*journey, QStringLiteral("audioPlayerScreen")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("chapterMenu_kapitel-1")));

    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("headerMenu")));
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("menu_sources")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("sourcesText")));
    journey->Wait(0.6);
    journey->Screenshot(QStringLiteral("book-sources"));
    journey->PressBack();
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("chapterMenu_kapitel-1")));
    ExpectNoWarnings(*journey);
}

// A changed chapter on the service is offered as an update when the book is opened again; accepting it runs
// the update screen, which brings the new file and returns to the book.
TEST_F(BookJourney, AnUpdateOfTheBook)
{
    auto journey = OpenBook(QStringLiteral("zahlenwege-5"));
    Download(*journey, QStringLiteral("kapitel-1"));
    journey->Wait(0.5);
    const QString served = Served() + QStringLiteral("/books/zahlenwege-5/data/content/kapitel-1/zahlen-sprechen.srt");
    {
        QFile file(served);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n3\n00:00:09,000 --> 00:00:10,000\nNeu\n");
    }
    journey->PressBack();
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("popUpConfirm")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-update-offer"));
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("bookUpdateScreen")));
    ASSERT_TRUE(WaitForGone(*journey, QStringLiteral("bookUpdateScreen"), 30));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("chapterMenu_kapitel-1")));
    QFile local(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-1/zahlen-sprechen.srt")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_TRUE(local.readAll().endsWith("Neu\n"));
    EXPECT_EQ(journey->Find(QStringLiteral("popUpConfirm")), nullptr);
    ExpectNoWarnings(*journey);
}

// Removing the book from the library, after its confirmation, deletes what was downloaded and leaves it.
TEST_F(BookJourney, RemoveTheBookFromTheLibrary)
{
    auto journey = OpenBook(QStringLiteral("zahlenwege-5"));
    Download(*journey, QStringLiteral("kapitel-2"));
    ASSERT_TRUE(QFileInfo(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-2"))).isDir());
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("headerMenu")));
    ASSERT_TRUE(TapWhenSettled(*journey, QStringLiteral("menu_removeFromLibrary")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("popUpConfirm")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-remove"));
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(WaitForVisible(*journey, QStringLiteral("card_zahlenwege-5")));
    EXPECT_TRUE(folivo::test::WaitFor(
        [&] {
            journey->Wait(1.0 / 60.0);
            return !QFileInfo(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-2"))).exists();
        },
        10000));
    ExpectNoWarnings(*journey);
}
