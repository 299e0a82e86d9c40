#include "LibraryTestSupport.h"
#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace folivo;
using namespace folivo::library;
using State = ChapterViewModel::State;
using Local = PublicationViewModel::LocalContentState;
using Loading = PublicationViewModel::DownloadContentState;

namespace {

const QByteArray kThreeChapters = R"({"chapters": [
    {"chaptername": "Eins", "foldername": "k1", "downloadSize": 2.5,
     "contents": [{"type": "audio", "contentId": "a1", "title": "Hörtext"}, {"type": "video", "contentId": "v1"}]},
    {"chaptername": "Zwei", "foldername": "k2", "downloadSize": 1.25},
    {"chaptername": "Drei", "foldername": "k3", "downloadSize": 4}]})";

class ViewModels : public test::LibraryTest {
protected:
    void SetUp() override
    {
        test::LibraryTest::SetUp();
        AppState::Reset();
        auto publication = std::make_shared<Publication>();
        publication->directory = QStringLiteral("buch");
        publication->title = QStringLiteral("Buch");
        publication->color = QStringLiteral("336699");
        book.reset(PublicationViewModel::CreateFromPublication(publication));
    }
    void TearDown() override
    {
        book.reset();
        AppState::Reset();
        test::LibraryTest::TearDown();
    }

    void WriteCatalogueCopy(const QByteArray& text)
    {
        test::WriteFile(IOConfig::GetLocalBookContentJSONFilePath("buch", true), text);
    }
    void MakeChapterFolder(const QString& folder)
    {
        QDir().mkpath(IOConfig::GetLocalBookChapterDirectory("buch", folder));
    }
    void MakeRequiredData(bool withOwnDescription)
    {
        const QString targets = IOConfig::GetLocalBookImageTargetsPath("buch");
        test::WriteFile(targets + "/imageTargets.dat", "d");
        test::WriteFile(targets + "/imageTargets.xml", "x");
        if (withOwnDescription) {
            test::WriteFile(IOConfig::GetLocalBookContentJSONFilePath("buch", false), kThreeChapters);
        }
    }
    ChapterViewModel* Chapter(int i) const { return book->ChapterButtonsList().at(i); }

    std::unique_ptr<PublicationViewModel> book;
};

}  // namespace

// A state change notifies the views and raises the event only when the value differs; a progress that is no
// number keeps the last one.
TEST_F(ViewModels, ChapterStateEventAndProgress)
{
    ChapterViewModel chapter;
    int raised = 0;
    int notified = 0;
    chapter.ContentStateChanged()->AddListener([&raised] { ++raised; });
    QObject::connect(&chapter, &ViewModelBase::propertySet, [&notified](const QString&) { ++notified; });
    chapter.SetCurrentState(State::Downloadable);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(notified, 1);
    chapter.SetCurrentState(State::Downloading);
    EXPECT_EQ(raised, 1);

    filesync::Queue::ProgressInfo info;
    info.Progress = 0.25f;
    chapter.OnDownloadContentProgressChanged(info);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        info.Progress = bad;
        chapter.OnDownloadContentProgressChanged(info);
        EXPECT_FLOAT_EQ(chapter.Progress(), 0.25f);
    }
    chapter.OnDownloadMarkerTextsEngineBegin(info);
    EXPECT_EQ(chapter.CurrentState(), State::LoadingRequiredData);
    EXPECT_EQ(chapter.LoadingRequiredDataLanguageId(), "downloadPrepareMarkerTexts");
    chapter.OnDownloadContentBegin(info);
    EXPECT_EQ(chapter.CurrentState(), State::Downloading);
    EXPECT_EQ(chapter.LoadingRequiredDataLanguageId(), "");
    EXPECT_FLOAT_EQ(chapter.Progress(), 0);
}

// What lies on the device decides the book's content state; chapters that are being fetched are not counted.
TEST_F(ViewModels, LocalContentStateFollowsTheFolders)
{
    WriteCatalogueCopy(kThreeChapters);
    book->CreateChapters(true);
    ASSERT_EQ(book->ChapterButtonsList().size(), 3);
    EXPECT_EQ(book->CurrentContentState(), Local::NothingLoaded);
    EXPECT_FLOAT_EQ(book->DownloadSizeUnloadedChapters(), 7.75f);

    MakeChapterFolder("k1");
    book->UpdateLocalState();
    EXPECT_EQ(book->CurrentContentState(), Local::PartiallyLoaded);
    EXPECT_EQ(Chapter(0)->CurrentState(), State::Downloaded);
    EXPECT_FLOAT_EQ(Chapter(0)->Progress(), 1);
    EXPECT_FLOAT_EQ(book->DownloadSizeUnloadedChapters(), 5.25f);

    // Waiting and downloading chapters stay as they are and do not count.
    Chapter(1)->SetCurrentState(State::WaitingForDownload);
    Chapter(2)->SetCurrentState(State::Downloading);
    book->UpdateLocalState();
    EXPECT_EQ(book->CurrentContentState(), Local::PartiallyLoaded);
    EXPECT_EQ(Chapter(1)->CurrentState(), State::WaitingForDownload);
    EXPECT_FLOAT_EQ(book->DownloadSizeUnloadedChapters(), 0);

    MakeChapterFolder("k2");
    MakeChapterFolder("k3");
    book->CreateChapters(true);
    EXPECT_EQ(book->CurrentContentState(), Local::FullyLoaded);
}

TEST_F(ViewModels, RequiredDataAloneIsTheMinimum)
{
    WriteCatalogueCopy(kThreeChapters);
    MakeRequiredData(false);
    book->SetUpdateAvailable(true);
    book->CreateChapters(true);
    EXPECT_EQ(book->CurrentContentState(), Local::NothingLoaded);
    EXPECT_FALSE(book->UpdateAvailable());
    MakeRequiredData(true);
    book->UpdateLocalState();
    EXPECT_EQ(book->CurrentContentState(), Local::MinimumRequiredDataLoaded);
}

// A structural request in the map keeps the book loading; whether partly or fully depends on what is left.
TEST_F(ViewModels, LoadingStateCountsStructuralRequests)
{
    WriteCatalogueCopy(kThreeChapters);
    MakeChapterFolder("k1");
    book->CreateChapters(true);
    book->UpdateLoadingState();
    EXPECT_EQ(book->CurrentLoadingState(), Loading::NothingLoading);
    book->AddQueuedLoadingRequest(42, nullptr);
    book->UpdateLoadingState();
    EXPECT_EQ(book->CurrentLoadingState(), Loading::PartiallyLoading);
    MakeChapterFolder("k2");
    MakeChapterFolder("k3");
    book->UpdateLocalState();
    book->UpdateLoadingState();
    EXPECT_EQ(book->CurrentLoadingState(), Loading::FullyLoading);
    book->RemoveQueuedLoadingRequest(42);
    book->UpdateLoadingState();
    EXPECT_EQ(book->CurrentLoadingState(), Loading::NothingLoading);
}

// The chapter list: kept while requests run, read from the newer copy, shortened when the description lost a
// chapter, and kept as it was when the description cannot be read.
TEST_F(ViewModels, ChapterListFromTheContentDescription)
{
    WriteCatalogueCopy(kThreeChapters);
    book->CreateChapters(false);
    ChapterViewModel* first = Chapter(0);
    EXPECT_EQ(first->GetPublicationViewModel(), book.get());
    EXPECT_EQ(first->Color(), QColor(0x33, 0x66, 0x99));

    book->AddQueuedLoadingRequest(7, first);
    test::LogCapture log;
    WriteCatalogueCopy(R"({"chapters": [{"chaptername": "Neu", "foldername": "n1"}]})");
    book->CreateChapters(false);
    EXPECT_TRUE(log.Contains("no --> already existing or a cover update is running and might change some things"));
    EXPECT_EQ(book->ChapterButtonsList().size(), 3);
    book->RemoveQueuedLoadingRequest(7);

    // The book's own copy, newer than the catalogue's, wins; the view models are reused by position.
    const QString own = IOConfig::GetLocalBookContentJSONFilePath("buch", false);
    test::WriteFile(own, R"({"chapters": [{"chaptername": "Eigen", "foldername": "e1"}, {"foldername": "e2"}]})");
    {
        QFile touch(own);
        ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
        touch.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    }
    book->CreateChapters(false);
    ASSERT_EQ(book->ChapterButtonsList().size(), 2);
    EXPECT_EQ(Chapter(0), first);
    EXPECT_EQ(Chapter(0)->ChapterName(), "Eigen");

    // Unreadable copies: the description held so far stays.
    test::WriteFile(own, "{ not json");
    WriteCatalogueCopy(QByteArray("\0\0\0", 3));
    book->CreateChapters(true);
    EXPECT_EQ(book->ChapterButtonsList().size(), 2);

    // Without the catalogue's copy nothing is read, even when the book's own copy is fine.
    QFile::remove(IOConfig::GetLocalBookContentJSONFilePath("buch", true));
    test::WriteFile(own, kThreeChapters);
    book->CreateChapters(true);
    EXPECT_EQ(book->ChapterButtonsList().size(), 2);
}

TEST_F(ViewModels, PerBookFlags)
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    EXPECT_FALSE(book->IsInLibrary());
    int added = 0;
    const int listener =
        PublicationViewModel::AddedToLibrary().AddListener([&added](PublicationViewModel*) { ++added; });
    book->AddBookToLibrary();
    book->AddBookToLibrary();
    EXPECT_EQ(added, 1);
    PublicationViewModel::AddedToLibrary().RemoveListener(listener);
    EXPECT_EQ(prefs.GetInt("buch_IsInLibrary"), 1);

    book->PublicationData()->authorityRequired = true;
    EXPECT_TRUE(book->IsAuthorityHintRequired());
    book->SetIsNew(true);
    book->SetAuthorityHintConfirmed();
    EXPECT_FALSE(book->IsNew());
    EXPECT_FALSE(book->IsAuthorityHintRequired());
    EXPECT_FALSE(book->WasEverPressedInThePast());  // the "new" mark is not written by the confirmation
    book->RemoveIsNewFlag();
    EXPECT_TRUE(book->WasEverPressedInThePast());
    book->SetUpdateState(true);
    EXPECT_TRUE(book->IsIncompleteUpdated());

    book->ClearPreferences();
    EXPECT_FALSE(prefs.HasKey("buch_AuthorityOk"));
    EXPECT_FALSE(prefs.HasKey("buch_IsNew"));
    EXPECT_FALSE(prefs.HasKey("buch_IncompleteUpdate"));
    EXPECT_TRUE(book->IsInLibrary());

    // No directory: nothing is read or written, and a book that needs authority always asks.
    PublicationViewModel nameless(std::make_shared<Publication>());
    nameless.PublicationData()->authorityRequired = true;
    nameless.SetIsInLibrary(true);
    nameless.SetUpdateState(true);
    EXPECT_FALSE(nameless.IsInLibrary());
    EXPECT_FALSE(nameless.IsIncompleteUpdated());
    EXPECT_TRUE(nameless.IsAuthorityHintRequired());
    EXPECT_FALSE(prefs.HasKey("_IsInLibrary"));
}

TEST_F(ViewModels, ColourRule)
{
    struct Case {
        const char* hex;
        QColor expected;
    };
    const Case cases[] = {
        {"FF0000", QColor(255, 0, 0, 255)},
        {"00FF0080", QColor(0, 255, 0, 128)},
        {"12345", QColor(0x33, 0x66, 0x99)},   // another length keeps the colour
        {"GGGGGG", QColor(255, 0, 255, 255)},  // does not parse: the error colour
    };
    for (const Case& c : cases) {
        auto publication = std::make_shared<Publication>(*book->PublicationData());
        publication->color = QString::fromLatin1(c.hex);
        PublicationViewModel vm(nullptr);
        vm.SetColor(QColor(0x33, 0x66, 0x99));
        vm.RecreateFromPublication(publication);
        EXPECT_EQ(vm.Color(), c.expected) << c.hex;
    }
}

// A media button can be tapped only when its chapter is downloaded; its used mark lives in the preferences.
TEST_F(ViewModels, ContentButtonFillAndUsedMark)
{
    WriteCatalogueCopy(kThreeChapters);
    MakeChapterFolder("k1");
    book->CreateChapters(true);
    const ContentPtr item = Chapter(0)->Chapter()->contents.at(0);
    item->SaveContentUsedState(true, "buch");

    ContentViewModel button;
    button.FillFrom(item, Chapter(0));
    EXPECT_EQ(button.contentId, "a1");
    EXPECT_EQ(button.Title(), "Hörtext");
    EXPECT_EQ(button.GetContentType(), ContentType::Audio);
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(button.ContentUsed());
    EXPECT_EQ(button.contentTypeIconColor, QColor(0x33, 0x66, 0x99));

    button.SaveContentUsedState(false, true, true);
    EXPECT_FALSE(button.ContentUsed());
    EXPECT_FALSE(PreferenceStore::Instance().HasKey(item->ContentUsedKey("buch")));

    ContentViewModel other;
    other.FillFrom(Chapter(1)->Chapter()->contents.value(0, item), Chapter(1));
    EXPECT_FALSE(other.Interactable());

    // Resetting a chapter's learn progress deletes every used mark of it.
    item->SaveContentUsedState(true, "buch");
    Chapter(0)->Chapter()->contents.at(1)->SaveContentUsedState(true, "buch");
    book->ResetAllLearnProgress();
    EXPECT_FALSE(item->WasContentUsed("buch"));
    EXPECT_FALSE(Chapter(0)->Chapter()->contents.at(1)->WasContentUsed("buch"));
}

// A cover that cannot be had (none named, a missing file, a file that is no picture) is logged once and marked,
// so that its card stops waiting for it; a real picture shows as the cover.
TEST_F(ViewModels, ACoverThatCannotBeLoadedStopsTheSpinner)
{
    const QString folder = IOConfig::Join(IOConfig::ALL_BOOKS_META_DATA_PATH(), QStringLiteral("buch"));
    QDir().mkpath(folder);
    test::WriteFile(folder + "/text.jpg", "no picture");
    QImage picture(6, 8, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/cover.png"));
    const struct {
        const char* image;
        bool unavailable;
    } cases[] = {{"", true}, {"missing.jpg", true}, {"text.jpg", true}, {"cover.png", false}};
    for (const auto& c : cases) {
        auto publication = std::make_shared<Publication>(*book->PublicationData());
        publication->image = QString::fromLatin1(c.image);
        PublicationViewModel vm(publication);
        test::LogCapture log;
        vm.LoadAndSetPreviewImage();
        vm.LoadAndSetPreviewImage();
        EXPECT_EQ(vm.CoverUnavailable(), c.unavailable) << c.image;
        EXPECT_EQ(vm.HasPreviewImage(), !c.unavailable) << c.image;
        EXPECT_EQ(log.Count(QStringLiteral("The cover of buch")), c.unavailable ? 1 : 0) << c.image;
    }
}
