/*
 * Runs the browsing screens of a book library as a user would: a QML scene is loaded, named items
 * are tapped, and the outcome is read back from controllers, view models and item properties. Open
 * has to come first, because the helpers work on the scene, root item and controller it sets. The
 * screens follow a test clock that moves when Settle advances it, so a test settles after a step
 * that starts a transition and before it looks at the result. Texts, AppState flags, pop-ups and
 * the tracking opt-in are reached through static access and not through the scene, so some tests
 * set them before a screen opens or put them back afterwards.
 */
#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/util/BuiltInResources.h"
#include "library/BrowseFixture.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/filters/PublicationsFilter.h"
#include "library/screens/BackButtonController.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/BookSelectionModeScreenController.h"
#include "library/screens/BookSelectionScreenController.h"
#include "library/screens/LibraryScreenController.h"
#include "library/screens/LibraryScreenView.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/RateApp.h"
#include "library/screens/cards/PublicationCardController.h"
#include "library/screens/cards/PublicationCardView.h"
#include "library/screens/filters/PredefinedFilterButtonView.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Component.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "tracking/TrackerController.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/scroll/ScrollRectExtended.h"
#include "ui/scroll/ScrollRectGrid.h"
#include "ui/widgets/Pager.h"

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

namespace folivo::test {

// The media players as the back key sees them: open or not, and closing.
class FakePlayers : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOpen MEMBER isOpen)
public:
    // Invokable, like the property above, so that code holding a plain QObject pointer can reach
    // it by name through the meta-object, without knowing this type.
    Q_INVOKABLE void CloseCurrent() { isOpen = false; }
    // The property is bound straight to this member: setProperty("isOpen", true) writes it, and a
    // later CloseCurrent() is seen by property("isOpen"). There is no change signal, so a reader
    // has to ask again.
    bool isOpen = false;
};

}  // namespace folivo::test

namespace {

// Adds the scene and the ways to act on it to the shared fixture. What the fixture offers for
// setup, such as AddToLibrary or useNewFilter, is used before Open, so that the scene comes up
// with that state.
class BrowseScreens : public test::BrowseFixture {
protected:
    // Builds a scene of the given size, by default an upright phone format, and finds the
    // controller that many tests ask for their counts. Calling it again replaces the scene, after
    // which pointers into the earlier one must not be used.
    void Open(QSize size = {412, 915})
    {
        scene = std::make_unique<test::QuickScene>(size);
        sceneRoot = scene->Load(SceneQml());
        ASSERT_NE(sceneRoot, nullptr);
        // One settled frame comes before the lookup, so the controller is taken from a scene that
        // has started up.
        Settle();
        allBooks = scene->Find<QObject>(QStringLiteral("allBooksController"))
                       ? qobject_cast<BookSelectionScreenController*>(
                             scene->Find<QObject>(QStringLiteral("allBooksController")))
                       : nullptr;
        // Null here means either that no object has the name or that it is of another type; both
        // end in this one failure.
        ASSERT_NE(allBooks, nullptr);
    }
    // Moves the test clock by the whole span in one step, then lays out, then renders a frame, so
    // the frame shows the positions that belong to the new time. No real time passes, which is why
    // work on real time, such as decoding covers, needs a wait of its own.
    void Settle(double seconds = 0.6)
    {
        test::Clock().Advance(seconds);
        scene->Layout();
        scene->Frame();
    }
    // The visible item of that name: every screen has its own header buttons.
    static QQuickItem* FindVisible(QQuickItem* from, const QString& name)
    {
        // A hidden item ends the search for its whole subtree, so a button of the same name on a
        // hidden screen is never returned. Visible is meant as Qt means it: an item that is fully
        // transparent or scrolled out of its list still counts.
        if (from == nullptr || !from->isVisible()) {
            return nullptr;
        }
        if (from->objectName() == name) {
            return from;
        }
        // Depth first, in child order: an item wins over its own descendants, and an earlier
        // sibling's subtree over a later one. With two visible items of one name the first in that
        // order is taken.
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = FindVisible(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Clicks the visible item of that name. A missing item is recorded as a failure and reported
    // as false, so the caller chooses: ASSERT_TRUE(Tap(...)) stops the test, a bare Tap lets it go
    // on.
    bool Tap(const QString& name)
    {
        auto* item = FindVisible(sceneRoot, name);
        if (item == nullptr || !item->isVisible()) {
            ADD_FAILURE() << "no visible " << name.toStdString();
            return false;
        }
        scene->Click(item);
        // Enough for a changed property to reach the screen, but short for a change of screens;
        // callers add a Settle() of their own after a tap that navigates.
        Settle(0.05);
        return true;
    }
    // Looked up at each call and not kept, so it belongs to the scene that is open now, even after
    // a second Open.
    NavigationController* Navigation() const
    {
        return qobject_cast<NavigationController*>(scene->Find<QObject>(QStringLiteral("navigation")));
    }
    // Gives an empty string when there is no controller or no current screen, so a comparison with
    // a screen name fails with a readable message and nothing is dereferenced.
    QString CurrentScreen() const
    {
        NavigationScreen* s = Navigation() ? Navigation()->CurrentScreen() : nullptr;
        return s ? s->objectName() : QString();
    }
    // Needs a screen that shows the showAllBooks button, as the add-books screen after Open does.
    // The cards are built before the tap, so a test can count them as soon as this returns.
    void GoToAllBooks()
    {
        allBooks->BuildPublicationCards();
        ASSERT_TRUE(Tap(QStringLiteral("showAllBooks")));
        Settle();
        ASSERT_EQ(CurrentScreen(), QStringLiteral("allBooksScreen"));
    }
    // Replaces the whole text of the field in one go, with no key events, so successive calls do
    // not add up and an empty string clears the search.
    void Type(const QString& text)
    {
        auto* field = scene->Find(QStringLiteral("searchInput"));
        ASSERT_NE(field, nullptr);
        field->setProperty("text", text);
        Settle(0.05);
    }
    // Returns the directories of the books, not their titles: these do not change with the
    // language. The order is that of the shown cards, so a comparison checks the sorting too.
    QStringList ShownTitles() const
    {
        QStringList titles;
        for (PublicationViewModel* vm : allBooks->ShownCards()) {
            titles << vm->Directory();
        }
        return titles;
    }

    // The entries of the open context menu, in order: each one's name and title.
    QList<std::pair<QString, QString>> OpenMenuEntries() const
    {
        QList<std::pair<QString, QString>> entries;
        QQuickItem* holder = scene->Find(QStringLiteral("menusHolder"));
        // Without a holder the loop runs over an empty list, and the result is the same as with no
        // menu open.
        for (QQuickItem* menu : holder != nullptr ? holder->childItems() : QList<QQuickItem*>{}) {
            auto* view = Component::FindOn<ContextMenuView>(menu);
            // Passes over children that are no menu, are hidden or have no view model yet, so that
            // only entries a user could see are gathered. If two menus were open, their entries
            // would follow one another in the one list.
            if (view == nullptr || !menu->isVisible() || view->ViewModel() == nullptr) {
                continue;
            }
            for (const ContextMenuButtonViewModel* entry : view->ViewModel()->ButtonViewModels()) {
                entries.append({entry->objectName(), entry->Title()});
            }
        }
        return entries;
    }
    // The names alone, for checks on which entries there are and in what order that hold in either
    // language.
    QStringList OpenMenuNames() const
    {
        QStringList names;
        for (const auto& [name, title] : OpenMenuEntries()) {
            names << name;
        }
        return names;
    }

    // The sole owner of the scene. The root item and the controller below are borrowed from it,
    // and resetting it makes them unusable.
    std::unique_ptr<test::QuickScene> scene;
    // Not owned; set by Open and null until then.
    BookSelectionScreenController* allBooks = nullptr;
};

TEST_F(BrowseScreens, SearchNarrowsTheGridByTitleAndByIsbnTypedWithSeparators)
{
    Open();
    GoToAllBooks();
    // The whole catalogue of the fixture. Coming back to 8 is how the tests recognise that no
    // search and no filter is left.
    EXPECT_EQ(allBooks->CardCount(), 8);

    // The inputs differ in what the search has to see past. The second has blanks around it and is
    // in capitals. The third is an ISBN part with a hyphen, a Unicode minus sign (U+2212) and a
    // blank; without them it reads 3982041729. "Biologie" does not occur in the directory of the
    // book it finds, so the match cannot come from there. The last finds nothing.
    const struct {
        QString text;
        QStringList directories;
    } cases[] = {
        {QStringLiteral("zahlen"), {QStringLiteral("zahlenwege-5"), QStringLiteral("zahlenwege-5-arbeitsheft")}},
        {QStringLiteral("  LESEFREUNDE "), {QStringLiteral("lesefreunde-3")}},
        {QStringLiteral("3-9820417\u22122 9"), {QStringLiteral("lesefreunde-3")}},
        {QStringLiteral("Biologie"), {QStringLiteral("erlebnis-natur-5-6")}},
        {QStringLiteral("keinbuch"), {}},
    };
    for (const auto& c : cases) {
        Type(c.text);
        EXPECT_EQ(ShownTitles(), c.directories) << c.text.toStdString();
    }
    // Clearing the field has to bring everything back, including after a search with no result.
    Type(QString());
    EXPECT_EQ(allBooks->CardCount(), 8);
}

TEST_F(BrowseScreens, FilterScreenSelectionShowsChipsAndARemovedChipDeselectsItsValue)
{
    Open();
    GoToAllBooks();
    ASSERT_TRUE(Tap(QStringLiteral("filterButton")));
    Settle();
    ASSERT_EQ(CurrentScreen(), QStringLiteral("filtersScreen"));
    // With nothing selected there is nothing to reset, so the button must not be visible yet.
    EXPECT_EQ(FindVisible(sceneRoot, QStringLiteral("resetFilters")), nullptr);
    ASSERT_TRUE(Tap(QStringLiteral("theme_filterThemeSubject")));
    ASSERT_TRUE(Tap(QStringLiteral("value_Mathematik")));
    ASSERT_TRUE(Tap(QStringLiteral("value_Deutsch")));
    // Values of one theme widen the list together: a book of either subject counts, which makes 4.
    // A value of a second theme narrows it, as Hessen does further down, where 1 of these 4 is
    // left.
    EXPECT_EQ(allBooks->CardCount(), 4);
    // The caption lists the theme's values, the one selected last first; the reset button shows.
    auto* selected = FindVisible(sceneRoot, QStringLiteral("themeSelectedValues"));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->property("text").toString(), QStringLiteral("Deutsch, Mathematik"));
    EXPECT_NE(FindVisible(sceneRoot, QStringLiteral("resetFilters")), nullptr);
    // A second tap on a value deselects it, and a closed theme hides its values.
    ASSERT_TRUE(Tap(QStringLiteral("value_Deutsch")));
    EXPECT_EQ(selected->property("text").toString(), QStringLiteral("Mathematik"));
    ASSERT_TRUE(Tap(QStringLiteral("theme_filterThemeSubject")));
    EXPECT_EQ(FindVisible(sceneRoot, QStringLiteral("value_Mathematik")), nullptr);
    // The values can be tapped only while their theme is open, so it is opened again before
    // Deutsch is selected anew. That makes Mathematik, Deutsch, Hessen the order of selection,
    // which the chips below show in reverse.
    ASSERT_TRUE(Tap(QStringLiteral("theme_filterThemeSubject")));
    ASSERT_TRUE(Tap(QStringLiteral("value_Deutsch")));
    ASSERT_TRUE(Tap(QStringLiteral("theme_filterThemeFederalState")));
    ASSERT_TRUE(Tap(QStringLiteral("value_Hessen")));
    EXPECT_EQ(ShownTitles(), QStringList{QStringLiteral("lesefreunde-3")});
    // An item that is not visible gives an empty string, so a missing label shows up as a wrong
    // text and does not crash the test.
    const auto textOf = [this](const char* name) {
        QQuickItem* item = FindVisible(sceneRoot, QString::fromLatin1(name));
        return item != nullptr ? item->property("text").toString() : QString();
    };
    // One result takes the single text.
    EXPECT_EQ(textOf("showResults"), QStringLiteral("1 Buch anzeigen"));
    ASSERT_TRUE(Tap(QStringLiteral("showResults")));
    Settle();
    ASSERT_EQ(CurrentScreen(), QStringLiteral("allBooksScreen"));
    EXPECT_EQ(textOf("resultCount"), QStringLiteral("1 Buch"));
    // The number counts values, not themes: two subjects and one federal state make 3, although
    // only two themes are in use.
    EXPECT_EQ(textOf("filterButton"), QStringLiteral("Filter(3)"));

    auto* filter = scene->Find<PublicationsFilter>(QStringLiteral("publicationsFilter"));
    ASSERT_NE(filter, nullptr);
    // The chip of the value selected last comes first; removing it widens the list again.
    ASSERT_EQ(filter->ActiveFilters()->Chips().size(), 3);
    // Kept so that the value itself can be asked, after its chip was tapped away, whether it is
    // still selected.
    SelectableTextViewModel* hessen = filter->ActiveFilters()->Chips().first();
    EXPECT_EQ(hessen->Title(), QStringLiteral("Hessen"));
    // The container is taken while this chip is visible. Once the chip is removed FindVisible no
    // longer finds it, but the container stays the same for the later checks.
    QQuickItem* chips = FindVisible(sceneRoot, QStringLiteral("chip_Hessen"))->parentItem();
    // Reads the chips in child order and leaves out the hidden ones, because a removed chip
    // remains a child of the container.
    const auto shownChips = [chips] {
        QStringList names;
        for (QQuickItem* chip : chips->childItems()) {
            if (chip->isVisible()) {
                names << chip->objectName();
            }
        }
        return names;
    };
    EXPECT_EQ(shownChips(), (QStringList{QStringLiteral("chip_Hessen"), QStringLiteral("chip_Deutsch"),
                                         QStringLiteral("chip_Mathematik")}));
    ASSERT_TRUE(Tap(QStringLiteral("chip_Hessen")));
    EXPECT_FALSE(hessen->Selected());
    // Without Hessen the list is back at the 4 books of the two subjects: taking off a chip runs
    // the filter again, just as selecting a value does.
    EXPECT_EQ(allBooks->CardCount(), 4);
    EXPECT_EQ(textOf("resultCount"), QStringLiteral("4 Bücher"));
    EXPECT_EQ(textOf("filterButton"), QStringLiteral("Filter(2)"));
    // The counts survive a change of language.
    Language::SetLanguage(QStringLiteral("en"));
    Settle(0.05);
    EXPECT_EQ(textOf("resultCount"), QStringLiteral("4 books"));
    EXPECT_EQ(textOf("filterButton"), QStringLiteral("Filter(2)"));
    // The language is set for the whole process and not for the scene, and the texts expected
    // below are German again.
    Language::SetLanguage(QStringLiteral("de"));
    // The pool keeps its chips: the one left over is hidden, not destroyed.
    EXPECT_EQ(shownChips(), (QStringList{QStringLiteral("chip_Deutsch"), QStringLiteral("chip_Mathematik")}));
    // Two chips are shown, yet there are three children: Hessen's is kept for its next use.
    EXPECT_EQ(chips->childItems().size(), 3);

    // Opening the filter screen anew closes every theme and keeps the selections.
    ASSERT_TRUE(Tap(QStringLiteral("filterButton")));
    Settle();
    for (FilterThemeButtonViewModel* theme : filter->FilterThemes()->Filters()) {
        EXPECT_FALSE(theme->Selected()) << theme->Title().toStdString();
    }
    // Closing the themes must touch only what is unfolded: Deutsch and Mathematik are still
    // selected, which also keeps the reset button visible for the next tap.
    EXPECT_EQ(filter->SelectedFiltersCount(), 2);
    ASSERT_TRUE(Tap(QStringLiteral("resetFilters")));
    EXPECT_EQ(filter->SelectedFiltersCount(), 0);
    EXPECT_EQ(allBooks->CardCount(), 8);
    EXPECT_EQ(textOf("showResults"), QStringLiteral("8 Bücher anzeigen"));
}

// A theme opened low on the screen comes into view as a whole, its values above the list's lower edge.
TEST_F(BrowseScreens, AnOpenedThemeComesIntoView)
{
    // A small screen, so that the opened theme does not fit below its caption without scrolling.
    // The ASSERT_GT further down makes sure of that, as the test would otherwise prove nothing.
    Open({360, 640});
    GoToAllBooks();
    ASSERT_TRUE(Tap(QStringLiteral("filterButton")));
    Settle();
    auto* list = FindVisible(sceneRoot, QStringLiteral("filterThemes"));
    QQuickItem* caption = FindVisible(sceneRoot, QStringLiteral("theme_filterThemeFederalState"));
    ASSERT_TRUE(list && caption);
    // The caption's parent holds the caption and the values, so its height grows when the theme
    // opens.
    QQuickItem* row = caption->parentItem();
    // The row's upper edge in the list's coordinates, with 0 at the list's top. It is measured
    // anew at each call and so follows the scrolling.
    const auto top = [&] { return row->mapToItem(list, QPointF(0, 0)).y(); };
    ASSERT_TRUE(Tap(QStringLiteral("theme_filterThemeFederalState")));
    // Only a layout and no further time: the row takes its full height while the scrolling has
    // hardly begun, which gives the position to compare with.
    scene->Layout();
    const double opened = top();
    ASSERT_GT(opened + row->height(), list->height());  // its values reach below the list
    Settle(1.5);
    // The row has to have moved up, but not past the upper edge, and its lower edge must be inside
    // the list. For a list 500 high and a row 300 high, the top has to end between 0 and 200.5;
    // the half pixel allows for rounding.
    EXPECT_LT(top(), opened);
    EXPECT_GE(top(), 0);
    EXPECT_LE(top() + row->height(), list->height() + 0.5);
}

// While a later cover update runs the banner shows its progress in whole percent; once it is done, the button
// for the updated list.
TEST_F(BrowseScreens, UpdateBannerShowsTheProgressThenTheUpdatedList)
{
    Open();
    // Both flags are set before the screen is shown: an update is running, and it is not the
    // initial one, which is the case this banner is for.
    AppState::SetIsMakingCoverUpdates(true);
    AppState::SetLatestCoverUpdateProcessIsOrWasInitial(false);
    GoToAllBooks();
    auto* text = FindVisible(sceneRoot, QStringLiteral("updatingBooksProgress"));
    ASSERT_NE(text, nullptr);
    // Builds the expected text from the same translation the screen uses, with the placeholder XX
    // replaced by the number, so the test does not depend on the wording.
    const auto percent = [](const char* number) {
        return Language::Text(QStringLiteral("updatingBooks")).replace(QStringLiteral("XX"), QLatin1String(number));
    };
    EXPECT_EQ(text->property("text").toString(), percent("1"));  // nothing yet shows as 1 %
    // 0.425 is 42.5 percent and has to show as 42: the fraction is dropped, not rounded up to 43.
    allBooks->OnUpdateCoversProgressChanged(0.425F);
    EXPECT_EQ(text->property("text").toString(), percent("42"));
    EXPECT_EQ(FindVisible(sceneRoot, QStringLiteral("showUpdatedBooks")), nullptr);
    // The state says that the update is over before its end is reported, so whatever is worked out
    // on that report already sees it as done.
    AppState::SetIsMakingCoverUpdates(false);
    allBooks->OnUpdateCoversFinished();
    Settle(0.05);
    EXPECT_NE(FindVisible(sceneRoot, QStringLiteral("showUpdatedBooks")), nullptr);
    EXPECT_EQ(FindVisible(sceneRoot, QStringLiteral("updatingBooksProgress")), nullptr);
    // AppState outlives the scene, so the flag is put back for the tests that run after this one.
    AppState::SetLatestCoverUpdateProcessIsOrWasInitial(true);
}

TEST_F(BrowseScreens, PredefinedModeCombinesSubjectAndCategoryAndSearch)
{
    // Chooses the predefined menus in place of the filter screen. It has to be set before Open,
    // which loads the scene.
    useNewFilter = false;
    Open();
    GoToAllBooks();
    ASSERT_TRUE(Tap(QStringLiteral("menuSubjects")));
    ASSERT_TRUE(Tap(QStringLiteral("predefined_Mathematik")));
    ASSERT_TRUE(Tap(QStringLiteral("predefined_Deutsch")));
    ASSERT_TRUE(Tap(QStringLiteral("menuCategories")));
    ASSERT_TRUE(Tap(QStringLiteral("predefined_Schulbuch")));
    ASSERT_TRUE(Tap(QStringLiteral("confirmPredefinedFilters")));
    // One confirmation covers both panels. The two subjects are alternatives, and the category
    // then narrows them, so what is left is the Schulbuch of each subject. The search below works
    // on top of that.
    EXPECT_EQ(ShownTitles(), (QStringList{QStringLiteral("zahlenwege-5"), QStringLiteral("lesefreunde-3")}));
    Type(QStringLiteral("lese"));
    EXPECT_EQ(ShownTitles(), QStringList{QStringLiteral("lesefreunde-3")});
    // A search of separators alone matches no ISBN.
    Type(QStringLiteral("- -"));
    EXPECT_TRUE(ShownTitles().isEmpty());

    // Each selection shows as a chip; tapping one deselects it and the chip goes back to its pool.
    Type(QString());
    for (const char* chip : {"predefinedChip_Mathematik", "predefinedChip_Deutsch", "predefinedChip_Schulbuch"}) {
        EXPECT_NE(FindVisible(sceneRoot, QString::fromLatin1(chip)), nullptr) << chip;
    }
    ASSERT_TRUE(Tap(QStringLiteral("predefinedChip_Deutsch")));
    EXPECT_EQ(FindVisible(sceneRoot, QStringLiteral("predefinedChip_Deutsch")), nullptr);
    // This book came in through Deutsch alone, so lesefreunde-3 goes with the chip while
    // zahlenwege-5 stays through Mathematik.
    EXPECT_EQ(ShownTitles(), QStringList{QStringLiteral("zahlenwege-5")});
    ASSERT_TRUE(Tap(QStringLiteral("menuSubjects")));
    auto* deutsch = FindVisible(sceneRoot, QStringLiteral("predefined_Deutsch"));
    ASSERT_NE(deutsch, nullptr);
    // The chip and the button in the panel stand for the same selection, so a value taken off by
    // its chip must not be marked here any more.
    EXPECT_FALSE(Component::FindOn<PredefinedFilterButtonView>(deutsch)->Marked());
    ASSERT_TRUE(Tap(QStringLiteral("confirmPredefinedFilters")));

    // The back key first closes an open panel and stays.
    ASSERT_TRUE(Tap(QStringLiteral("menuSubjects")));
    // The first key is used up by the panel, the second one leaves the screen. Two calls with a
    // check in between show that one key does not do both.
    back()->OnBackButtonClicked();
    Settle();
    EXPECT_EQ(CurrentScreen(), QStringLiteral("allBooksScreen"));
    back()->OnBackButtonClicked();
    Settle();
    EXPECT_EQ(CurrentScreen(), QStringLiteral("addBooksScreen"));
}

TEST_F(BrowseScreens, LibraryCountsItsBooksAndAsksForARatingOnTheSecondOpening)
{
    // Done before Open, so the scene starts with two books in the library.
    AddToLibrary({QStringLiteral("green-lanes-6"), QStringLiteral("zeitreise-8")});
    Open();
    auto* library = qobject_cast<LibraryScreenController*>(scene->Find<QObject>(QStringLiteral("libraryController")));
    ASSERT_NE(library, nullptr);
    library->OpenLibraryAsRootScreen();
    Settle();
    EXPECT_EQ(library->CardCount(), 2);
    EXPECT_EQ(library->BookCountText(), QStringLiteral("Bücher in deiner Bibliothek: 2"));
    // The number of openings is kept in the preferences and stands at 1 after the first. The
    // question must not come yet.
    EXPECT_EQ(PreferenceStore::Instance().GetInt(LibraryScreenController::OPENING_COUNT_KEY), 1);
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());

    // Going to the add-books screen and back shows the library for the second time, and that alone
    // has to bring up the question.
    ASSERT_TRUE(Tap(QStringLiteral("addBook")));
    Settle();
    back()->OnBackButtonClicked();
    Settle();
    ASSERT_EQ(CurrentScreen(), QStringLiteral("libraryScreen"));
    ASSERT_TRUE(LibraryFeedback::IsPopUpOpen());
    EXPECT_TRUE(RateApp::HasRequestedAppRating());

    // A second pop-up over the question: the back key closes the question first, then the other.
    LibraryFeedback::ShowPopUp(FeedbackPopUpContent{QStringLiteral("other"), {}, QStringLiteral("ok"), {}, {}, {}});
    back()->OnBackButtonClicked();
    // The pop-up shown first closes first: the question goes although "other" was added after it,
    // and "other" is the one left.
    ASSERT_EQ(LibraryFeedback::OpenPopUps().size(), 1);
    EXPECT_EQ(LibraryFeedback::OpenPopUps().first()->HeadlineText(), QStringLiteral("other"));
    back()->OnBackButtonClicked();
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());

    // On the root screen the app goes to the background and stays where it was.
    back()->OnBackButtonClicked();
    // The fake device counts the requests to go to the background. Exactly one shows that the keys
    // spent on the pop-ups did not reach this step.
    EXPECT_EQ(device.movedToBack, 1);
    EXPECT_EQ(CurrentScreen(), QStringLiteral("libraryScreen"));

    // A third opening must not ask again, since the rating was already requested.
    library->OpenLibraryAsRootScreen();
    Settle();
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
}

// A pop-up over an open media player closes first; the next back key closes the player and stays on the screen.
TEST_F(BrowseScreens, BackClosesAPopUpOverAPlayerBeforeThePlayer)
{
    Open();
    test::FakePlayers fake;
    // Used through the base type and by property names, the way the back key's controller is given
    // it.
    QObject* players = &fake;
    back()->SetContentPlayers(players);
    players->setProperty("isOpen", true);
    // Shown while the player is open, so that both wait for the back key at once and the order in
    // which they close can be told.
    LibraryFeedback::ShowPopUp(FeedbackPopUpContent{QStringLiteral("over"), {}, QStringLiteral("ok"), {}, {}, {}});
    Settle();
    back()->OnBackButtonClicked();
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    EXPECT_TRUE(players->property("isOpen").toBool());
    back()->OnBackButtonClicked();
    EXPECT_FALSE(players->property("isOpen").toBool());
    EXPECT_EQ(CurrentScreen(), QStringLiteral("addBooksScreen"));
    // The add-books screen is the root here, so a key that was not used up by the player would
    // have sent the app to the background.
    EXPECT_EQ(device.movedToBack, 0);
}

// A card's confirmation acts on the book it was opened for, though the pooled card shows another meanwhile.
TEST_F(BrowseScreens, ACardsConfirmationActsOnTheBookItWasOpenedFor)
{
    AddToLibrary({QStringLiteral("green-lanes-6"), QStringLiteral("zeitreise-8")});
    Open();
    // Built by hand and not by QML, so that the test decides which book the card shows. As a child
    // of the root it is destroyed together with the scene.
    auto* item = new QQuickItem(sceneRoot);
    auto* view = new PublicationCardView(item);
    auto* card = new PublicationCardController(item);
    card->SetView(view);
    // An item made here in code was not loaded with the scene, so it is handed to the runtime
    // explicitly, after the card has got its view.
    SceneRuntime::Instance().Adopt(item);
    PublicationViewModel* opened = nullptr;
    PublicationViewModel* rebound = nullptr;
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        if (vm->Directory() == QStringLiteral("green-lanes-6")) {
            opened = vm;
        } else if (vm->Directory() == QStringLiteral("zeitreise-8")) {
            rebound = vm;
        }
    }
    // Both books must be found, or the steps below would work with a null view model.
    ASSERT_TRUE(opened && rebound);
    // The order is the point of the test: the question is asked for the first book, then the card
    // is given the second, and only then comes the answer. A confirmation that asked the view for
    // its current book would remove zeitreise-8.
    view->SetViewModel(opened);
    card->RemoveFromLibrary();
    view->SetViewModel(rebound);
    ASSERT_TRUE(LibraryFeedback::IsPopUpOpen());
    // Calls the stored action directly, without a tap on the button, so nothing but the action
    // itself decides which book is meant.
    LibraryFeedback::CurrentPopUp()->confirm();
    EXPECT_FALSE(opened->IsInLibrary());
    EXPECT_TRUE(rebound->IsInLibrary());
}

TEST_F(BrowseScreens, RemovingAllBooksEmptiesTheLibraryAfterTheConfirmation)
{
    AddToLibrary({QStringLiteral("green-lanes-6"), QStringLiteral("zeitreise-8"), QStringLiteral("klangwerk-5-10")});
    Open();
    auto* library = qobject_cast<LibraryScreenController*>(scene->Find<QObject>(QStringLiteral("libraryController")));
    library->OpenLibraryAsRootScreen();
    Settle();
    ASSERT_EQ(library->CardCount(), 3);
    ASSERT_TRUE(Tap(QStringLiteral("headerMenu")));
    ASSERT_TRUE(Tap(QStringLiteral("menuRemoveBooks")));
    ASSERT_TRUE(LibraryFeedback::IsPopUpOpen());
    // The library's confirmation is the same as a single book's: its texts, the trash can, the default colour.
    FeedbackPopUpHandle* popUp = LibraryFeedback::OpenPopUps().last();
    EXPECT_EQ(popUp->HeadlineText(), Language::Text(QStringLiteral("titleRemoveFromLibrary")));
    EXPECT_EQ(popUp->ConfirmButtonText(), Language::Text(QStringLiteral("Remove")));
    // An invalid QColor stands for no colour of its own, which leaves the pop-up with the default.
    EXPECT_FALSE(popUp->HighlightColor().isValid());
    ASSERT_TRUE(Tap(QStringLiteral("popUpConfirm")));
    // The removal need not be finished when the tap returns, so the scene is stepped on until the
    // last card is gone, up to a limit that makes a hanging removal fail.
    ASSERT_TRUE(test::StepUntil([&] { return library->CardCount() == 0; }, 5));
    // Asks the books themselves and not only the cards: an empty grid alone could also come from
    // cards that were merely cleared.
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        EXPECT_FALSE(vm->IsInLibrary()) << vm->Directory().toStdString();
    }
    EXPECT_EQ(library->BookCountText(), QStringLiteral("Bücher in deiner Bibliothek: 0"));
}

TEST_F(BrowseScreens, AddBooksAsRootWithoutCatalogueOffersBothWaysAndTheFirstDownloadShowsItsSize)
{
    Open();
    auto* addBooks =
        qobject_cast<BookSelectionModeScreenController*>(scene->Find<QObject>(QStringLiteral("addBooksController")));
    ASSERT_NE(addBooks, nullptr);
    // The starting point: without the parameter used below the screen does not offer the first
    // download.
    EXPECT_EQ(addBooks->Mode(), BookSelectionModeScreenController::InitialUpdateDone);
    EXPECT_EQ(addBooks->HeadlineKey(), QStringLiteral("addBooksHeadline"));
    EXPECT_NE(scene->Find(QStringLiteral("scanCover")), nullptr);

    // The first start: the screen is the new root, told to offer the first download.
    NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters::None(), true, false);
    // The add-books screen is left for the library first, so that the next navigation enters it
    // anew and hands it the parameters.
    Settle();
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("showInitialUpdate"), true);
    NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(parameters, true, false);
    Settle();
    EXPECT_EQ(addBooks->Mode(), BookSelectionModeScreenController::InitialUpdateToDo);
    EXPECT_EQ(addBooks->TextKey(), QStringLiteral("initialDownloadText"));
    EXPECT_TRUE(addBooks->MenuShown());
    // The button names the size of the download, so the user knows it before tapping.
    EXPECT_EQ(addBooks->StartButtonText(), QStringLiteral("Bücherliste laden (3 MB)"));

    // Exactly 5 MiB on mobile data is no question of mobile data; one byte more is.
    device.reachability = Reachability::Carrier;
    // The limit itself still belongs to the plain question: 5 * 1024 * 1024 is 5242880 bytes, and
    // only from 5242881 on does the text speak of the connection.
    addBooks->ShowDownloadSizePopUp(5 * 1024 * 1024);
    EXPECT_TRUE(LibraryFeedback::OpenPopUps().last()->MessageText().startsWith(QStringLiteral("Die Bücherliste mit")));
    LibraryFeedback::CloseCurrentPopUp();
    addBooks->ShowDownloadSizePopUp(5 * 1024 * 1024 + 1);
    EXPECT_TRUE(LibraryFeedback::OpenPopUps().last()->MessageText().startsWith(QStringLiteral("Du bist nicht")));
    // The size is rounded up to whole megabytes, so a single byte over 5 already shows as 6 MB.
    EXPECT_TRUE(LibraryFeedback::OpenPopUps().last()->MessageText().contains(QStringLiteral("6 MB")));
}

// The add-books screen's menu holds the information screens and the language; the library's adds its own
// entries around them. Titles follow the language, and the language entry names the other language.
TEST_F(BrowseScreens, TheMenusOfAddBooksAndLibraryHoldTheirEntriesInTheLanguage)
{
    Open();
    // The block that both menus share, in its order. The library's menu is checked below as this
    // same list with entries before and after it.
    const QStringList info = {QStringLiteral("menuHelp"), QStringLiteral("menuAbout"),
                              QStringLiteral("menuDataProtection"), QStringLiteral("menuLanguage")};
    ASSERT_TRUE(Tap(QStringLiteral("headerMenu")));
    Settle();
    EXPECT_EQ(OpenMenuNames(), info);
    EXPECT_EQ(OpenMenuEntries().at(0).second, LibraryTexts::Text(QStringLiteral("menuHelp")));
    EXPECT_TRUE(OpenMenuEntries().at(3).second.contains(QStringLiteral("English")));
    // A leftover XX would mean that the language's name was not put into the translated text.
    EXPECT_FALSE(OpenMenuEntries().at(3).second.contains(QStringLiteral("XX")));
    // Switches the app to English, so the second half sees the library's menu in that language.
    ASSERT_TRUE(Tap(QStringLiteral("menuLanguage")));
    Settle();
    EXPECT_EQ(Language::GetSelectedLanguage(), QStringLiteral("en"));

    auto* library = qobject_cast<LibraryScreenController*>(scene->Find<QObject>(QStringLiteral("libraryController")));
    library->OpenLibraryAsRootScreen();
    Settle();
    ASSERT_TRUE(Tap(QStringLiteral("headerMenu")));
    Settle();
    EXPECT_EQ(OpenMenuNames(), (QStringList{QStringLiteral("menuAddBook")} + info +
                                QStringList{QStringLiteral("menuDeleteDownloads"), QStringLiteral("menuRemoveBooks")}));
    // The positions are one higher than in the first menu because menuAddBook comes first: the
    // help is at 1 and the language at 4. With English chosen the language entry now offers
    // Deutsch.
    EXPECT_EQ(OpenMenuEntries().at(1).second, QStringLiteral("Help"));
    EXPECT_TRUE(OpenMenuEntries().at(4).second.contains(QStringLiteral("Deutsch")));
    ASSERT_TRUE(Tap(QStringLiteral("menuAddBook")));
    Settle();
    EXPECT_EQ(CurrentScreen(), QStringLiteral("addBooksScreen"));
}

// With no card to show, the list says why: the catalogue is loading or missing, or the search found nothing,
// which offers to reset the search and the filters.
TEST_F(BrowseScreens, TheEmptyListTellsLoadingMissingAndNoResultApart)
{
    Open();
    GoToAllBooks();
    Type(QStringLiteral("keinbuch"));
    ASSERT_EQ(allBooks->CardCount(), 0);
    EXPECT_EQ(allBooks->EmptyIcon(), QStringLiteral("search_off"));
    EXPECT_EQ(allBooks->EmptyTitle(), LibraryTexts::Text(QStringLiteral("noResultsTitle")));
    EXPECT_FALSE(allBooks->EmptyBusy());
    EXPECT_EQ(allBooks->EmptyActionText(), LibraryTexts::Text(QStringLiteral("buttonResetFilters")));
    // One tap has to clear both: the full count shows that nothing narrows the list any more, and
    // the text is checked in the field's own value.
    ASSERT_TRUE(Tap(QStringLiteral("resetSearchAndFilters")));
    EXPECT_EQ(allBooks->CardCount(), 8);
    EXPECT_TRUE(allBooks->SearchText().isEmpty());

    // Empties the list with no search in the way, so the reason is now a missing catalogue. There
    // is nothing to reset, hence no action text.
    allBooks->ClearCoverButtonsList();
    EXPECT_EQ(allBooks->EmptyIcon(), QStringLiteral("cloud_download"));
    EXPECT_EQ(allBooks->EmptyTitle(), LibraryTexts::Text(QStringLiteral("books_empty_title")));
    EXPECT_TRUE(allBooks->EmptyActionText().isEmpty());
    // The view is reached through the controller's property by name, and its view model is needed
    // to set the loading state directly.
    auto* view = qobject_cast<BookSelectionScreenView*>(allBooks->property("_view").value<QObject*>());
    ASSERT_TRUE(view != nullptr && view->ViewModel() != nullptr);
    // Counts the change signals. Bindings in QML read the texts again only when told, so a state
    // that changed silently would leave the old message on the screen. How often it is sent does
    // not matter, only that it is.
    int told = 0;
    QObject::connect(allBooks, &BookSelectionScreenController::emptyStateChanged, [&] { ++told; });
    view->ViewModel()->SetShowUpdatingBooksInfo(true);
    EXPECT_GT(told, 0);
    EXPECT_TRUE(allBooks->EmptyBusy());
    EXPECT_EQ(allBooks->EmptyTitle(), LibraryTexts::Text(QStringLiteral("booksLoadingTitle")));
    EXPECT_EQ(allBooks->EmptyText(), LibraryTexts::Text(QStringLiteral("booksLoadingText")));
}

// The switch starts on the stored opt-in and writes it at every switch; the chosen side's label is shown in
// full, the other one faded.
TEST_F(BrowseScreens, DataProtectionSwitchIsTheTrackingOptIn)
{
    Open();
    // Set before the screen opens, so the switch has a known stored value to start from.
    tracking::TrackerController::Instance()->SetTrackingEnabled(true);
    auto* overlay = scene->Find<QObject>(QStringLiteral("overlayScreens"));
    ASSERT_NE(overlay, nullptr);
    // Only a QObject is at hand here, so the screen is opened by the name of its method.
    QMetaObject::invokeMethod(overlay, "OpenScreenDataProtection");
    Settle();
    ASSERT_EQ(CurrentScreen(), QStringLiteral("dataProtectionScreen"));
    auto* optIn = scene->Find(QStringLiteral("trackingOptIn"));
    auto* on = scene->Find(QStringLiteral("trackingOnLabel"));
    auto* off = scene->Find(QStringLiteral("trackingOffLabel"));
    ASSERT_TRUE(optIn && on && off);
    // Checks the switch and both labels together, since they have to agree: one label is at full
    // opacity and the other at 0.2, never both alike.
    const auto shows = [&](bool enabled) {
        EXPECT_EQ(optIn->property("checked").toBool(), enabled);
        EXPECT_DOUBLE_EQ(on->opacity(), enabled ? 1 : 0.2);
        EXPECT_DOUBLE_EQ(off->opacity(), enabled ? 0.2 : 1);
    };
    shows(true);
    ASSERT_TRUE(Tap(QStringLiteral("trackingOptIn")));
    // Read from the controller right after the tap: the switch writes its value at once and does
    // not wait for the screen to close.
    EXPECT_FALSE(tracking::TrackerController::Instance()->TrackingEnabled());
    shows(false);
    Settle();  // the thumb slides over
    ASSERT_TRUE(Tap(QStringLiteral("trackingOptIn")));
    EXPECT_TRUE(tracking::TrackerController::Instance()->TrackingEnabled());
    shows(true);
    Settle();
    // Off a second time, after off and on: the switch has to go on writing in both directions and
    // not just once.
    ASSERT_TRUE(Tap(QStringLiteral("trackingOptIn")));
    EXPECT_FALSE(tracking::TrackerController::Instance()->TrackingEnabled());
}

// The help screen's page icons follow the snapped page, and a tap on one moves the pages there.
TEST_F(BrowseScreens, HelpPageIconsFollowThePages)
{
    Open();
    QMetaObject::invokeMethod(scene->Find<QObject>(QStringLiteral("overlayScreens")), "OpenScreenHelp");
    Settle();
    ASSERT_EQ(CurrentScreen(), QStringLiteral("helpScreen"));
    QObject* help = scene->Find<QObject>(QStringLiteral("Help"));
    ASSERT_NE(help, nullptr);
    // Both are found by type below the help screen and not in the whole scene, so a grid or pager
    // of another screen cannot be picked up.
    auto* grid = help->findChild<ScrollRectGrid*>();
    auto* pager = help->findChild<Pager*>();
    ASSERT_TRUE(grid && pager);
    ASSERT_EQ(pager->PageCount(), 4);
    EXPECT_EQ(pager->CurrentPage(), 0);
    // Pages count from 0 and icons from 1, so moving to page 2 has to mark PagerIcon_3. The pages
    // are moved directly here, which tests the way from the pages to the icons; the tap at the end
    // tests the way back.
    grid->MoveTo(2, false);
    Settle(0.05);
    EXPECT_EQ(pager->CurrentPage(), 2);
    QQuickItem* third = FindVisible(sceneRoot, QStringLiteral("PagerIcon_3"));
    ASSERT_NE(third, nullptr);
    // The icon's last child is its mark, and its colour is compared with the pager's own setting,
    // so a new design does not break the test.
    EXPECT_EQ(third->childItems().last()->property("color").value<QColor>(), pager->property("selectedColor"));
    // The current page's mark is the wide one; each icon is named by its page.
    EXPECT_GT(third->childItems().last()->width(),
              FindVisible(sceneRoot, QStringLiteral("PagerIcon_1"))->childItems().last()->width());
    auto* thirdIcon = Component::FindOn<PagerIcon>(third);
    ASSERT_NE(thirdIcon, nullptr);
    EXPECT_TRUE(thirdIcon->Selected());
    EXPECT_EQ(thirdIcon->PageNumber(), 3);
    ASSERT_TRUE(Tap(QStringLiteral("PagerIcon_1")));
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 0);
}

// Pictures of every screen in both languages at phone and tablet size, when FOLIVO_SCREENSHOTS names a folder.
TEST_F(BrowseScreens, Screenshots)
{
    // Skipped in a normal run: it writes files and waits in real time, and the pictures are meant
    // for looking at, not for comparing.
    if (qEnvironmentVariableIsEmpty("FOLIVO_SCREENSHOTS")) {
        GTEST_SKIP() << "FOLIVO_SCREENSHOTS is not set";
    }
    AddToLibrary({QStringLiteral("green-lanes-6"), QStringLiteral("zeitreise-8"), QStringLiteral("zahlenwege-5")});
    const QSize sizes[] = {{412, 915}, {1280, 800}, {360, 640}};
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
        for (const QSize size : sizes) {
            Language::SetLanguage(language);
            // Every pass starts with a fresh container, emptied before Open builds the next scene,
            // so nothing chosen at one size or language carries over through it.
            Container::Reset();
            Open(size);
            // Puts language and size in front of the name, for example "de-412x915-add-books", so
            // the passes do not overwrite each other's pictures.
            const QString tag = QStringLiteral("%1-%2x%3-").arg(language).arg(size.width()).arg(size.height());
            auto shot = [&](const QString& name) {
                // Lets animations run to their end first, so that no picture shows a screen
                // halfway in.
                Settle(1.0);
                // Covers decode beside the frame loop, in real time.
                test::WaitFor([] { return false; }, 300);
                Settle(0.1);
                scene->SaveShot(tag + name);
            };
            shot(QStringLiteral("add-books"));
            GoToAllBooks();
            shot(QStringLiteral("all-books"));
            Type(QStringLiteral("zahlen"));
            shot(QStringLiteral("all-books-search"));
            Type(QStringLiteral("xyz"));
            shot(QStringLiteral("all-books-no-results"));
            Type(QString());
            // The results of these taps are not asserted: a missing item still fails the test, but
            // the remaining pictures are taken all the same.
            Tap(QStringLiteral("filterButton"));
            Settle();
            Tap(QStringLiteral("theme_filterThemeSubject"));
            Tap(QStringLiteral("value_Englisch"));
            Tap(QStringLiteral("value_Geschichte"));
            shot(QStringLiteral("filters"));
            Tap(QStringLiteral("showResults"));
            shot(QStringLiteral("all-books-chips"));
            auto* library =
                qobject_cast<LibraryScreenController*>(scene->Find<QObject>(QStringLiteral("libraryController")));
            library->OpenLibraryAsRootScreen();
            shot(QStringLiteral("library"));
            Tap(QStringLiteral("headerMenu"));
            shot(QStringLiteral("library-menu"));
            Tap(QStringLiteral("menuRemoveBooks"));
            shot(QStringLiteral("library-confirm"));
            // Cancelled, not confirmed, so the books stay in the library.
            Tap(QStringLiteral("popUpCancel"));
            auto* overlay = scene->Find<QObject>(QStringLiteral("overlayScreens"));
            QMetaObject::invokeMethod(overlay, "OpenScreenHelp");
            shot(QStringLiteral("help"));
            // Closes the overlay screen before the next one opens, so they do not pile up and each
            // picture shows just one.
            back()->OnBackButtonClicked();
            QMetaObject::invokeMethod(overlay, "OpenScreenAbout");
            shot(QStringLiteral("about"));
            back()->OnBackButtonClicked();
            QMetaObject::invokeMethod(overlay, "OpenScreenDataProtection");
            shot(QStringLiteral("data-protection"));
            // The same entry as at a first start, taken last because it replaces the root screen.
            NavigationParameters parameters;
            parameters.Add(QStringLiteral("showInitialUpdate"), true);
            NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(parameters, true, false);
            Settle();
            shot(QStringLiteral("add-books-first-download"));
            // Destroyed here and not left to the next Open: assigning a new scene there would
            // construct it while the old one was still alive, and the container would be reset
            // under a living scene.
            scene.reset();
            // The root went with the scene, so the pointer is cleared and does not dangle until
            // the next Open sets it.
            sceneRoot = nullptr;
        }
    }
}

}  // namespace

#include "BrowseScreensTest.moc"
