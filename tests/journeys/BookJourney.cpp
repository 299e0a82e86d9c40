#include "journeys/ServedShelfCopy.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using folivo::test::Journey;

namespace {

// A book of the served shelf: its chapters, media, sources, update and removal.
class BookJourney : public folivo::test::ServedShelfCopy {
protected:
    // Starts the app, makes the first download and opens a book from all books.
    std::unique_ptr<Journey> OpenBook(const QString& book)
    {
        auto journey = StartApp(QSize(412, 915));
        EXPECT_TRUE(journey->TakeFirstDownload());
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("showAllBooks")));
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("card_") + book));
        EXPECT_TRUE(journey->WaitForVisible(QStringLiteral("bookDetailScreen")));
        return journey;
    }
    static void Download(Journey& journey, const QString& chapter)
    {
        ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("chapterDownload_") + chapter));
        ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("chapterMenu_") + chapter));
    }
};

}  // namespace

// A downloaded chapter unfolds into its media; a tap plays one, and back returns to the book. The book's
// sources open from its menu.
TEST_F(BookJourney, MediaOfADownloadedChapterAndTheSources)
{
    auto journey = OpenBook(QStringLiteral("zahlenwege-5"));
    Download(*journey, QStringLiteral("kapitel-1"));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("chapterHeader_kapitel-1")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("content_zahlenwege-5-k1-1")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-media"));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_zahlenwege-5-k1-1")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("audioPlayerScreen")));
    journey->Wait(0.6);
    journey->PressBack();
    ASSERT_TRUE(journey->WaitForGone(QStringLiteral("audioPlayerScreen")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-1")));

    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("headerMenu")));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("menu_sources")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("sourcesText")));
    journey->Wait(0.6);
    journey->Screenshot(QStringLiteral("book-sources"));
    journey->PressBack();
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-1")));
    journey->ExpectNoQmlWarnings();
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
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("popUpConfirm")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-update-offer"));
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("bookUpdateScreen")));
    ASSERT_TRUE(journey->WaitForGone(QStringLiteral("bookUpdateScreen"), 30));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("chapterMenu_kapitel-1")));
    QFile local(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-1/zahlen-sprechen.srt")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_TRUE(local.readAll().endsWith("Neu\n"));
    EXPECT_EQ(journey->Find(QStringLiteral("popUpConfirm")), nullptr);
    journey->ExpectNoQmlWarnings();
}

// Removing the book from the library, after its confirmation, deletes what was downloaded and leaves it.
TEST_F(BookJourney, RemoveTheBookFromTheLibrary)
{
    auto journey = OpenBook(QStringLiteral("zahlenwege-5"));
    Download(*journey, QStringLiteral("kapitel-2"));
    ASSERT_TRUE(QFileInfo(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-2"))).isDir());
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("headerMenu")));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("menu_removeFromLibrary")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("popUpConfirm")));
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("book-remove"));
    ASSERT_TRUE(journey->Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("card_zahlenwege-5")));
    EXPECT_TRUE(journey->WaitUntil(
        [&] { return !QFileInfo(Local(QStringLiteral("books/zahlenwege-5/data/content/kapitel-2"))).exists(); }, 10));
    journey->ExpectNoQmlWarnings();
}
