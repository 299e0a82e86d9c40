/*
 * Drives chapter rows, media buttons and delete confirmations through real view models and small
 * QML scenes, then compares what the views report with expected texts, flags and colours. The
 * BookRows fixture owns one book, the chapters added to it and the current scene. A typical test
 * adds chapters, builds a scene with MakeRows and binds a view model to a row with Row, which also
 * lets pending events run before anything is checked. Views, book and chapters refer to one
 * another through raw pointers, so what the fixture owns has to be released in a fixed order. App
 * state, the container, the pop-ups and the tap handler are global and are put back after use.
 */
#include "BookScreensSupport.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/screens/book/ChapterButtonView.h"
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/screens/book/ContentButtonView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "support/OverlayServices.h"
#include "ui/dialogs/ContextMenus.h"

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;
using State = ChapterViewModel::State;

namespace {

// The id also forms the title, so id "a0" gives "Item a0", which tests use to recognise a button's
// content. The pictures are empty objects, because only their number matters here: it decides
// between the single picture icon and the gallery icon.
ContentPtr MakeContent(ContentType type, const QString& id, int pictures = 0, const QString& iconOverride = {})
{
    auto content = std::make_shared<Content>();
    content->type = type;
    content->contentId = id;
    content->title = QStringLiteral("Item ") + id;
    content->typeIconImageOverride = iconOverride;
    for (int i = 0; i < pictures; ++i) {
        content->pictures.append(std::make_shared<Picture>());
    }
    return content;
}

// Media ids are the folder name plus an index from 0, so folder "b" with three contents yields b0,
// b1 and b2. The size is in megabytes and may be fractional, which the row's rounding is tested
// with.
ChapterPtr MakeChapter(const QString& folder, float megabytes, int contents)
{
    auto chapter = std::make_shared<Chapter>();
    chapter->chaptername = QStringLiteral("Kapitel ") + folder;
    chapter->foldername = folder;
    chapter->downloadSize = megabytes;
    for (int i = 0; i < contents; ++i) {
        chapter->contents.append(MakeContent(ContentType::Audio, folder + QString::number(i)));
    }
    return chapter;
}

// Owns everything the rows point to. Chapters are held by unique_ptr, so their addresses stay the
// same when the vector grows and the raw pointers already given to the book and to rows remain
// valid.
class BookRows : public test::LibraryTest {
protected:
    void SetUp() override
    {
        test::LibraryTest::SetUp();
        // The container is emptied before the overlay services are built, and TearDown empties it
        // again before they are destroyed. Keep this mirrored order when adding services.
        Container::Reset();
        overlays = std::make_unique<test::OverlayServices>();
        AppState::Reset();
        // The expected texts in the tests are English, including the plural forms in "1 media
        // item" and "3 media items", so the language is fixed here.
        test::UseAppLanguage(device, QStringLiteral("en"));
        auto publication = std::make_shared<Publication>();
        // The directory doubles as the key under which used marks are saved, so tests that save or
        // query marks must pass the same "buch".
        publication->directory = QStringLiteral("buch");
        publication->title = QStringLiteral("Buch");
        publication->color = QStringLiteral("2E7D4F");
        // CreateFromPublication returns a raw pointer, and the fixture takes ownership of it here.
        book.reset(PublicationViewModel::CreateFromPublication(publication));
    }
    void TearDown() override
    {
        // Closes pop-ups one at a time until none is left to close, so a test that ends with an
        // open dialog does not pass it on to the next test.
        while (LibraryFeedback::CloseCurrentPopUp()) {
        }
        Container::Reset();
        overlays.reset();
        // The scene goes first because its views hold raw pointers to the chapter view models. The
        // chapters follow because they point to the book, and the book goes last.
        scene.reset();
        chapters.clear();
        book.reset();
        AppState::Reset();
        test::DropAppLanguage();
        // The device is a member of the fixture and dies after TearDown, so the global pointer is
        // cleared while the object still exists.
        Device::SetCurrent(nullptr);
        test::LibraryTest::TearDown();
    }
    // Creates a chapter view model that belongs to the book and is already in the given state. The
    // fixture keeps ownership; the returned pointer is valid until TearDown clears the chapters.
    ChapterViewModel* AddChapter(ChapterPtr record, State state)
    {
        auto vm = std::make_unique<ChapterViewModel>(std::move(record));
        vm->SetPublicationViewModel(book.get());
        vm->SetColor(book->Color());
        vm->SetCurrentState(state);
        chapters.push_back(std::move(vm));
        // The whole list is rebuilt and set again on each call, so the book knows the earlier
        // chapters as well as the new one. Folding the other chapters when one unfolds is tested
        // across this shared book.
        QList<ChapterViewModel*> list;
        for (const auto& c : chapters) {
            list.append(c.get());
        }
        book->SetChapterButtonsList(list);
        return chapters.back().get();
    }
    // Rows in a column, as the detail screen lays them out, beside the app's pool of media buttons.
    void MakeRows(int count)
    {
        // The text opens an Item and a Column and leaves both unclosed; the "} }" appended after
        // the loop closes them. The names row0, row1 and so on are what Row searches for, so both
        // places must agree.
        QByteArray body = "Item { ContentButtonsPool { objectName: \"pool\" }\nColumn { width: 412\n";
        for (int i = 0; i < count; ++i) {
            body += "ChapterRow { objectName: \"row" + QByteArray::number(i) + "\"; width: parent.width }\n";
        }
        scene = std::make_unique<test::LibraryScene>(body + "} }");
    }
    // Binds the view model to the row with index i and returns its view, or null if the row or its
    // view is missing. ASSERT macros need a function returning void, so failures are recorded with
    // EXPECT here and callers must check the result for null before using it.
    ChapterButtonView* Row(int i, ChapterViewModel* vm)
    {
        QQuickItem* row = scene->Find<QQuickItem>(QStringLiteral("row") + QString::number(i));
        EXPECT_NE(row, nullptr);
        auto* view = row != nullptr ? row->findChild<ChapterButtonView*>() : nullptr;
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            view->SetViewModel(vm);
        }
        // Runs the events that binding has queued, so callers see the row after it has settled.
        test::ProcessEvents();
        return view;
    }

    FakeDevice device;
    std::unique_ptr<test::OverlayServices> overlays;
    std::unique_ptr<PublicationViewModel> book;
    std::vector<std::unique_ptr<ChapterViewModel>> chapters;
    std::unique_ptr<test::LibraryScene> scene;
};

}  // namespace

// What a row shows in each state of its chapter: the info line with the number of media and the size taken
// up to whole megabytes, the download button, the progress with a minimum of 1 %, the waiting text, and the
// preparation with its own percentage.
TEST_F(BookRows, EachStateShowsItsControls)
{
    // Progress is a fraction from 0 to 1. The info text is compared in all cases, even where
    // infoShown is false, because the view keeps the text while hiding the line. The percent is
    // compared only where progressBar is true.
    struct Case {
        State state;
        float progress;
        int contents;
        float megabytes;
        QString info;
        bool download, cancel, dropdown, progressBar, waiting, prepare, infoShown;
        QString percent;
    };
    // Sizes round up with a floor of one: 0.2 gives 1 MB, 3.2 gives 4 MB, and 0 still gives 1 MB.
    // Progress 0.004 is lifted to "1%", while 0.125, which is 12.5 percent, shows as "12%" and not
    // 13.
    const Case cases[] = {
        {State::Downloadable, 0, 1, 0.2f, "1 media item · 1\u00a0MB", true, false, false, false, false, false, true,
         ""},
        {State::Downloadable, 0, 3, 3.2f, "3 media items · 4\u00a0MB", true, false, false, false, false, false, true,
         ""},
        {State::Downloadable, 0, 0, 0, "0 media items · 1\u00a0MB", true, false, false, false, false, false, true, ""},
        {State::Downloading, 0.004f, 2, 2, "2 media items · 2\u00a0MB", false, true, false, true, false, false, false,
         "1%"},
        {State::Downloading, 0.5f, 2, 2, "2 media items · 2\u00a0MB", false, true, false, true, false, false, false,
         "50%"},
        {State::Downloading, 0.125f, 2, 2, "2 media items · 2\u00a0MB", false, true, false, true, false, false, false,
         "12%"},
        {State::Downloaded, 1, 2, 2, "2 media items · 2\u00a0MB", false, false, true, false, false, false, true, ""},
        {State::WaitingForDownload, 0, 2, 2, "2 media items · 2\u00a0MB", false, true, false, false, true, false, false,
         ""},
        {State::LoadingRequiredData, 0.004f, 2, 2, "2 media items · 2\u00a0MB", false, true, false, false, false, true,
         false, ""},
        {State::Deleting, 0, 2, 2, "2 media items · 2\u00a0MB", false, false, false, false, false, false, true, ""},
    };
    MakeRows(1);
    for (const Case& c : cases) {
        // One row is bound to a new chapter in each pass, so the cases also show that nothing from
        // the previous state lingers. Earlier chapters stay alive in the fixture, which keeps the
        // row's old pointer valid until it is replaced.
        ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("k"), c.megabytes, c.contents), c.state);
        vm->SetProgress(c.progress);
        ChapterButtonView* view = Row(0, vm);
        ASSERT_NE(view, nullptr);
        // Adds the state's enum number to failure messages, since the loop would otherwise not
        // tell which case failed.
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(view->ContentInfoText(), c.info);
        EXPECT_EQ(view->TitleText(), "Kapitel k");
        EXPECT_EQ(view->Color(), book->Color());
        EXPECT_EQ(view->DownloadButtonVisible(), c.download);
        EXPECT_EQ(view->CancelVisible(), c.cancel);
        EXPECT_EQ(view->DropdownVisible(), c.dropdown);
        EXPECT_EQ(view->SubmenuVisible(), c.dropdown);
        EXPECT_EQ(view->ProgressVisible(), c.progressBar);
        EXPECT_EQ(view->WaitingVisible(), c.waiting);
        EXPECT_EQ(view->PrepareVisible(), c.prepare);
        EXPECT_EQ(view->ContentInfoVisible(), c.infoShown);
        EXPECT_TRUE(view->HeaderVisible());
        if (c.progressBar) {
            EXPECT_EQ(view->ProgressText(), c.percent);
        }
        if (c.waiting) {
            EXPECT_EQ(view->WaitingText(), "Waiting for the download to start …");
        }
        if (c.prepare) {
            // This case also sets the chapter's progress to 0.004, which a download would show as
            // "1%". The expected "0%" proves that the preparation neither reads that value nor
            // applies the minimum.
            EXPECT_EQ(view->PrepareProgressText(), "0%");
            EXPECT_EQ(view->PrepareInfoText(), "Preparing the interactive exercises …");
        }
    }
}

// Unfolding a downloaded chapter shows its media and folds the others; a chapter that leaves Downloaded while
// unfolded folds itself; tapping a row that downloads only raises the row's event.
TEST_F(BookRows, OneChapterUnfoldedAtATime)
{
    ChapterViewModel* a = AddChapter(MakeChapter(QStringLiteral("a"), 1, 2), State::Downloaded);
    ChapterViewModel* b = AddChapter(MakeChapter(QStringLiteral("b"), 1, 3), State::Downloaded);
    MakeRows(2);
    ChapterButtonView* rowA = Row(0, a);
    ChapterButtonView* rowB = Row(1, b);
    ASSERT_TRUE(rowA && rowB);

    // A tap on the row itself unfolds a downloaded chapter; the second row is unfolded through its
    // dropdown button below, so both ways are covered.
    rowA->OnItemClicked();
    EXPECT_TRUE(a->ShowContent());
    EXPECT_TRUE(rowA->ContentButtonsVisible());
    ASSERT_EQ(rowA->ContentButtons().size(), 2);
    EXPECT_TRUE(rowA->ContentButtons().at(0)->Interactable());
    EXPECT_TRUE(rowA->DropdownFlipped());

    rowB->OnClickButtonDropdown();
    // Nothing was clicked on the first row: unfolding b through its own row is what folds a and
    // empties its buttons.
    EXPECT_FALSE(a->ShowContent());
    EXPECT_FALSE(rowA->ContentButtonsVisible());
    EXPECT_TRUE(rowA->ContentButtons().isEmpty());
    EXPECT_TRUE(b->ShowContent());
    EXPECT_EQ(rowB->ContentButtons().size(), 3);

    b->SetCurrentState(State::Deleting);
    EXPECT_FALSE(b->ShowContent());
    EXPECT_FALSE(rowB->ContentButtonsVisible());

    // Chapter a is already folded at this point, so the tap below can only show that a downloading
    // chapter neither unfolds nor changes state.
    a->SetCurrentState(State::Downloading);
    int clicked = 0;
    rowA->ChapterButtonClicked()->AddListener([&clicked](QQuickItem*) { ++clicked; });
    rowA->OnItemClicked();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(a->ShowContent());
    EXPECT_EQ(a->CurrentState(), State::Downloading);
}

// A row that always shows its media (the scan screen's list) keeps its first filling: the buttons do not
// follow the chapter's state on their own.
TEST_F(BookRows, AlwaysShownMediaKeepTheirFirstFilling)
{
    ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("a"), 1, 2), State::Downloadable);
    // The scene is written out by hand because MakeRows has no way to set alwaysShowContent.
    scene = std::make_unique<test::LibraryScene>(
        "Item { ContentButtonsPool {} ChapterRow { objectName: \"row0\"; alwaysShowContent: true } }");
    ChapterButtonView* row = Row(0, vm);
    ASSERT_NE(row, nullptr);
    // Both buttons are present without a click and although the chapter is not downloaded. They
    // are not interactable, and that stays so after the state changes to Downloaded; only an
    // explicit reset empties the list.
    ASSERT_EQ(row->ContentButtons().size(), 2);
    EXPECT_FALSE(row->ContentButtons().at(0)->Interactable());
    vm->SetCurrentState(State::Downloaded);
    EXPECT_FALSE(row->ContentButtons().at(0)->Interactable());
    row->ResetContentButtons();
    EXPECT_TRUE(row->ContentButtons().isEmpty());
}

// Resetting the learn progress clears the used marks of the buttons under the row, and only those.
TEST_F(BookRows, ResetLearnProgressClearsTheShownButtons)
{
    ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("a"), 1, 2), State::Downloaded);
    // The marks are saved before the row unfolds, so its buttons already show them as used when
    // they appear.
    for (const ContentPtr& c : vm->Chapter()->contents) {
        c->SaveContentUsedState(true, QStringLiteral("buch"));
    }
    MakeRows(1);
    ChapterButtonView* row = Row(0, vm);
    row->OnClickButtonDropdown();
    ASSERT_EQ(row->ContentButtons().size(), 2);
    EXPECT_TRUE(row->ContentButtons().at(1)->ContentUsed());
    row->OnClickButtonResetLearnProgress();
    // Checks the stored marks as well as the button, because the reset has to reach both the saved
    // data and what is on screen.
    for (const ContentPtr& c : vm->Chapter()->contents) {
        EXPECT_FALSE(c->WasContentUsed(QStringLiteral("buch")));
    }
    EXPECT_FALSE(row->ContentButtons().at(0)->ContentUsed());
}

// The row's menu opens through the app's context menus in the chapter's colour; its delete asks first in that
// colour, and only the confirmation deletes.
TEST_F(BookRows, DeletingAChapterFromItsMenuAsksFirst)
{
    ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("a"), 1, 1), State::Downloaded);
    MakeRows(1);
    ASSERT_NE(Row(0, vm), nullptr);
    // The lookup is by type without a name, so it relies on the scene having a single row.
    auto* menu = scene->Find<ContextMenuButtonController>();
    ASSERT_NE(menu, nullptr);
    ContextMenuViewModel* entries = menu->GetContextMenuViewModel();
    EXPECT_EQ(entries->IconAndTextColor(), book->Color());
    menu->OnClick();
    EXPECT_TRUE(overlays->menus->IsContextMenuOpen());
    ASSERT_EQ(entries->ButtonViewModels().size(), 2);
    // The entry at index 0 is the delete entry, so a change in the menu's order has to be followed
    // here. It only opens the dialog; events are processed before the pop-up is looked up.
    entries->ButtonViewModels().at(0)->OnButtonClicked();
    test::ProcessEvents();
    FeedbackPopUpHandle* popUp = LibraryFeedback::CurrentPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->HeadlineText(), "Delete downloaded content?");
    EXPECT_EQ(popUp->ConfirmButtonText(), "Delete");
    EXPECT_EQ(popUp->HighlightColor(), book->Color());
    // Cancelling closes the dialog and leaves the chapter Downloaded. Running the confirmed action
    // is covered by DeleteConfirmations.
    popUp->cancel();
    EXPECT_EQ(vm->CurrentState(), State::Downloaded);
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
}

// The media buttons are the app's pooled objects: a row that folds gives them back, and the next row to unfold
// takes those before the pool makes more.
TEST_F(BookRows, MediaButtonsComeFromTheAppsPool)
{
    ChapterViewModel* a = AddChapter(MakeChapter(QStringLiteral("a"), 1, 2), State::Downloaded);
    ChapterViewModel* b = AddChapter(MakeChapter(QStringLiteral("b"), 1, 3), State::Downloaded);
    MakeRows(2);
    ChapterButtonView* rowA = Row(0, a);
    ChapterButtonView* rowB = Row(1, b);
    ASSERT_TRUE(rowA && rowB);
    rowA->OnClickButtonDropdown();
    // Keeps the item pointers before the first row folds, so that they can be compared by identity
    // with the second row's items afterwards.
    const QList<QQuickItem*> first = rowA->ContentButtonsListHolder()->childItems();
    ASSERT_EQ(first.size(), 2);

    rowB->OnClickButtonDropdown();
    EXPECT_TRUE(rowA->ContentButtonsListHolder()->childItems().isEmpty());
    const QList<QQuickItem*> second = rowB->ContentButtonsListHolder()->childItems();
    ASSERT_EQ(second.size(), 3);
    // Row b needs three buttons and the first row returned two, so both old items must be among
    // the three and just one more is needed.
    EXPECT_TRUE(second.contains(first.at(0)) && second.contains(first.at(1)));
    // Reused items must carry the new row's media in the chapter's order, with no title left over
    // from chapter a.
    QStringList titles;
    for (ContentViewModel* button : rowB->ContentButtons()) {
        titles.append(button->Title());
    }
    EXPECT_EQ(titles, QStringList({"Item b0", "Item b1", "Item b2"}));

    // Without a pool a row shows no buttons, and folding it again is harmless.
    scene = std::make_unique<test::LibraryScene>("Item { ChapterRow { objectName: \"row0\" } }");
    // Replacing the scene destroyed the earlier rows and their pool, so rowA and rowB must not be
    // used from here on. Chapter a was folded when b unfolded, so the first click unfolds it and
    // the second folds it again.
    ChapterButtonView* alone = Row(0, a);
    ASSERT_NE(alone, nullptr);
    alone->OnClickButtonDropdown();
    EXPECT_TRUE(alone->ContentButtons().isEmpty());
    alone->OnClickButtonDropdown();
    EXPECT_FALSE(a->ShowContent());
}

// The icon that a media button shows: the type's own, a gallery for several pictures, the engines' icons,
// and an override that wins over all of them.
TEST_F(BookRows, MediaButtonIcons)
{
    struct Case {
        ContentPtr content;
        QString icon;
    };
    // The gallery starts at two pictures; none or one gives the plain picture icon. The last two
    // entries show the override beating the picture count (three pictures, yet "Quiz") and the
    // engine's icon (GeoGebra, yet "Audio").
    const Case cases[] = {
        {MakeContent(ContentType::Audio, "a"), "Audio"},
        {MakeContent(ContentType::Video, "v"), "Video"},
        {MakeContent(ContentType::Weblink, "w"), "Weblink"},
        {MakeContent(ContentType::Picture, "p1", 1), "Picture"},
        {MakeContent(ContentType::Picture, "p0", 0), "Picture"},
        {MakeContent(ContentType::Picture, "p2", 2), "PictureGalery"},
        {MakeContent(ContentType::HTML_Local_Avallain, "i"), "Interactive"},
        {MakeContent(ContentType::HTML_Local_GeoGebra, "g"), "GeoGebra"},
        {MakeContent(ContentType::Picture, "o1", 3, "Quiz"), "Quiz"},
        {MakeContent(ContentType::HTML_Local_GeoGebra, "o2", 0, "Audio"), "Audio"},
    };
    ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("a"), 1, 0), State::Downloaded);
    for (const Case& c : cases) {
        ContentViewModel content;
        content.FillFrom(c.content, vm);
        EXPECT_EQ(ContentButtonView::IconNameFor(content), c.icon) << c.content->contentId.toStdString();
    }
    // "Quiz" passes through as an icon name but shares its glyph with the name "?", so a distinct
    // icon name does not imply a distinct glyph.
    EXPECT_EQ(ContentButtonView::GlyphFor(QStringLiteral("Quiz")), ContentButtonView::GlyphFor(QStringLiteral("?")));
}

// A tap on an interactable media button reaches the dispatch; one that cannot be used goes nowhere.
TEST_F(BookRows, MediaButtonTapsGoToTheDispatch)
{
    ChapterViewModel* vm = AddChapter(MakeChapter(QStringLiteral("a"), 1, 1), State::Downloaded);
    scene = std::make_unique<test::LibraryScene>("Item { ContentButton { objectName: \"button\"; width: 300 } }");
    auto* button = scene->Find<QQuickItem>(QStringLiteral("button"));
    ContentViewModel content;
    content.FillFrom(vm->Chapter()->contents.first(), vm);
    // The button receives a pointer and not a copy. That is why SetInteractable on the local
    // object affects the next tap, and why the opened entry can be compared with its address.
    button->setProperty("content", QVariant::fromValue(&content));
    test::ProcessEvents();
    auto* view = button->findChild<ContentButtonView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TitleText(), "Item a0");
    EXPECT_EQ(view->IconColor(), book->Color());

    QList<ContentViewModel*> opened;
    ContentButtonDispatch::SetHandler([&opened](ContentViewModel* c) { opened.append(c); });
    view->OnButtonTapped();
    content.SetInteractable(false);
    view->OnButtonTapped();
    // The handler is global and captures the local list by reference, so it is removed before the
    // list goes out of scope. It comes before the ASSERT because a failing ASSERT returns at once
    // and would skip it.
    ContentButtonDispatch::SetHandler(nullptr);
    // Two taps were made, and only the one before SetInteractable(false) arrived.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), &content);
}

// Each confirmation has its texts and colour, and only its confirm button runs the action.
TEST_F(BookRows, DeleteConfirmations)
{
    using Show = std::function<FeedbackPopUpHandle*(ConfirmDeletePopUpController::ConfirmAction)>;
    const QColor colour(10, 20, 30);
    struct Case {
        Show show;
        QString headline;
        QString confirm;
        QColor highlight;
    };
    // The dialogs have overloads with and without a colour. Without one, the highlight is expected
    // to be a default QColor, which is invalid and so differs from any real colour.
    const Case cases[] = {
        {[&](auto a) { return ConfirmDeletePopUpController::ShowDeleteChapterDialog(colour, std::move(a)); },
         "Delete downloaded content?", "Delete", colour},
        {[&](auto a) { return ConfirmDeletePopUpController::ShowDeletePublicationContentDialog(colour, std::move(a)); },
         "Delete downloaded content?", "Delete", colour},
        {[](auto a) { return ConfirmDeletePopUpController::ShowDeletePublicationContentDialog(std::move(a)); },
         "Delete downloaded content?", "Delete", QColor()},
        {[](auto a) { return ConfirmDeletePopUpController::ShowDeleteAllPublicationsContentDialog(std::move(a)); },
         "Delete downloaded content?", "Delete", QColor()},
        {[&](auto a) {
             return ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog(colour, std::move(a));
         },
         "Remove from library?", "Remove", colour},
        {[](auto a) { return ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog(std::move(a)); },
         "Remove from library?", "Remove", QColor()},
        {[](auto a) { return ConfirmDeletePopUpController::ShowDeleteAllPublicationsFromLibraryDialog(std::move(a)); },
         "Remove from library?", "Remove", QColor()},
    };
    for (const Case& c : cases) {
        int confirmed = 0;
        FeedbackPopUpHandle* popUp = c.show([&confirmed](const CustomParameters&) { ++confirmed; });
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->HeadlineText(), c.headline);
        EXPECT_FALSE(popUp->MessageText().isEmpty());
        EXPECT_EQ(popUp->ConfirmButtonText(), c.confirm);
        EXPECT_EQ(popUp->HighlightColor(), c.highlight);
        popUp->cancel();
        EXPECT_EQ(confirmed, 0);
        // The first dialog has been cancelled, so a second one is opened to confirm. A count of
        // exactly 1 shows that the action ran once and that the cancelled dialog added nothing.
        c.show([&confirmed](const CustomParameters&) { ++confirmed; })->confirm();
        EXPECT_EQ(confirmed, 1);
    }
}
