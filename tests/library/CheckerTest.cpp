/*
 * Checks how the checker lists the offline contents a book lacks. Each test starts from the same
 * two-chapter book, which is built in memory and not yet selected. A test selects it through
 * AppState, sets chapter states by hand and creates files under the local book folders, then
 * compares the checker's text word for word. States and files are independent here, so a test must
 * set up both for a chapter to count as complete.
 */
#include "LibraryTestSupport.h"
#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/model/checker/BookContentChecker.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

namespace {

// Makes OnEnable callable from the tests, which run it directly instead of through a scene.
class Checker : public BookContentChecker {
public:
    using BookContentChecker::OnEnable;
};

class ContentCheck : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        AppState::Reset();
        auto publication = std::make_shared<Publication>();
        publication->title = QStringLiteral("Zahlenwege 5");
        publication->subtitle = QStringLiteral("Mathematik");
        publication->directory = QStringLiteral("zahlenwege5");
        // The first chapter mixes a file with subtitles, a task folder with a preview and a web
        // link; the second has a picture with its preview and a video whose name climbs out of its
        // folder. The expected lists below depend on these names and their order.
        const auto data = BookContentData::CreateFromString(R"({"chapters": [
            {"chaptername": "Brüche", "foldername": "k1", "contents": [
                {"type": "Audio", "filename": "a.mp3", "subtitlesFilename": "a.srt"},
                {"type": "HTML_Local", "filename": "task", "previewImage": "task.png"},
                {"type": "Weblink", "filename": "https://example.org"}]},
            {"chaptername": "Geometrie", "foldername": "k2", "contents": [
                {"type": "Picture", "pictures": [{"filename": "p1.jpg", "previewImage": "p1s.jpg"}]},
                {"type": "Video", "filename": "../../../k1/a.mp3"}]}]})");
        publication->SetBookContentData(data);
        book = std::make_unique<PublicationViewModel>(publication);
        for (const ChapterPtr& c : data->chapters) {
            chapters.append(new ChapterViewModel(c, book.get()));
        }
        book->SetChapterButtonsList(chapters);
    }
    void TearDown() override
    {
        // AppState holds a plain pointer to the book, which dies with the fixture, so the
        // selection is reset while the book still exists.
        AppState::Reset();
        LibraryTest::TearDown();
    }
    // The files hold just "x", as presence is what counts. Folders need mkpath instead.
    void Put(const QString& chapter, const QString& name, bool unzipped = false)
    {
        const QString folder = unzipped ? IOConfig::GetLocalUnzippedBookChapterDirectory("zahlenwege5", chapter)
                                        : IOConfig::GetLocalBookChapterDirectory("zahlenwege5", chapter);
        test::WriteFile(folder + "/" + name, "x");
    }

    std::unique_ptr<PublicationViewModel> book;
    // In catalogue order: index 0 is k1, index 1 is k2.
    QList<ChapterViewModel*> chapters;
    Checker checker;
};

}  // namespace

TEST_F(ContentCheck, WithoutABookTheButtonIsOff)
{
    checker.OnEnable();
    EXPECT_EQ(checker.CheckButtonText(), "Fehlende Buchinhalte anzeigen\n(kein Buch gewählt)");
    EXPECT_FALSE(checker.CheckButtonEnabled());
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    checker.OnEnable();
    EXPECT_EQ(checker.CheckButtonText(), "Fehlende Buchinhalte anzeigen\n(Zahlenwege 5 / Mathematik)");
    EXPECT_TRUE(checker.CheckButtonEnabled());
    EXPECT_FALSE(checker.ListVisible());
}

// No chapter is marked as downloaded, so a single sentence replaces the list by chapter.
TEST_F(ContentCheck, NothingDownloadedSaysSoWithoutHeadline)
{
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    checker.CheckContent();
    EXPECT_TRUE(checker.ListVisible());
    EXPECT_FALSE(checker.HeadlineVisible());
    EXPECT_EQ(checker.CheckedContentList(), "Es wurden noch keine Inhalte geladen!");
}

TEST_F(ContentCheck, ListsWhatIsMissingChapterByChapter)
{
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    // The second chapter keeps its initial state and so gets one line saying it is not loaded, not
    // a line per file.
    chapters[0]->SetCurrentState(ChapterViewModel::State::Downloaded);
    Put("k1", "a.mp3");
    QDir().mkpath(IOConfig::GetLocalUnzippedBookChapterDirectory("zahlenwege5", "k1") + "/task");  // unzipped task
    checker.CheckContent();
    EXPECT_TRUE(checker.HeadlineVisible());
    // Entries show the chapter's name, not its folder: a.srt in k1 appears as "Brüche/a.srt". The
    // web link needs no file and is not listed.
    EXPECT_EQ(checker.CheckedContentList(),
              "\n<b><u>Brüche :</u></b>\n"
              "subtitlesFilename : Brüche/a.srt\n"
              "previewImage : Brüche/task.png\n\n"
              "<b><u>Geometrie :</u></b>\n"
              "Kapitelinhalte nicht geladen!");

    // A preview must be a file; a name that leaves its folder is never looked up and counts as missing.
    Put("k1", "a.srt");
    QDir().mkpath(IOConfig::GetLocalBookChapterDirectory("zahlenwege5", "k1") + "/task.png");
    chapters[1]->SetCurrentState(ChapterViewModel::State::Downloaded);
    // The picture lies in the unzipped folder and its preview in the plain one; both are found, so
    // neither is listed.
    Put("k2", "p1.jpg", true);
    Put("k2", "p1s.jpg");
    checker.CheckContent();
    // A missing main file is listed without a field name, unlike subtitles and previews.
    EXPECT_EQ(checker.CheckedContentList(),
              "\n<b><u>Brüche :</u></b>\n"
              "previewImage : Brüche/task.png\n\n"
              "<b><u>Geometrie :</u></b>\n"
              "Geometrie/../../../k1/a.mp3");
}

TEST_F(ContentCheck, CompleteBookSaysAllIsThere)
{
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    chapters[1]->Chapter()->contents.removeLast();  // the video whose name leaves its folder
    for (auto* c : chapters) {
        c->SetCurrentState(ChapterViewModel::State::Downloaded);
    }
    for (const char* f : {"a.mp3", "a.srt", "task.png"}) {
        Put("k1", f);
    }
    // Here the task folder is in the plain directory, while the test above has it in the unzipped
    // one; either place satisfies the check.
    QDir().mkpath(IOConfig::GetLocalBookChapterDirectory("zahlenwege5", "k1") + "/task");
    Put("k2", "p1.jpg");
    Put("k2", "p1s.jpg");
    checker.CheckContent();
    EXPECT_EQ(checker.CheckedContentList(), "Alle offline Inhalte sind vorhanden.");
}
