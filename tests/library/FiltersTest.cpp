/*
 * Tests two filter models of the library: the filter over publication records by values and search
 * text, and the bar of predefined subject and category buttons. The first fixture gives four books
 * and four properties to a PublicationsFilter; its tests toggle values or set texts and read
 * results, chips and captions back, mostly as lists of titles. The second fixture puts two menu
 * buttons into a controller and counts its change events. In both, a new source rebuilds the view
 * models, so the tests look them up by title again instead of keeping pointers.
 */
#include "LibraryTestSupport.h"
#include "library/model/filters/FilterInfo.h"
#include "library/model/filters/PredefinedFilters.h"
#include "library/model/filters/PublicationsFilter.h"
#include "library/screens/filters/FilterResultsInfoView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folivo;
using namespace folivo::library;

namespace {

// The directory is the title in lower case without spaces, so "Lesefreunde 3" becomes
// "lesefreunde3". Without an ISBN argument the field is an empty text and not a null one; the
// search for "--" below counts on that to find such books.
PublicationPtr Book(const char* title, const char* subject, QStringList schoolTypes, const char* isbn = "")
{
    auto p = std::make_shared<Publication>();
    p->title = QString::fromUtf8(title);
    p->subject = QString::fromUtf8(subject);
    p->schoolTypes = std::move(schoolTypes);
    p->isbn = QString::fromLatin1(isbn);
    p->directory = p->title.toLower().remove(QLatin1Char(' '));
    return p;
}

// Keeps the order of the list, so comparing the result with an expected list checks the sorting as
// well as the content. Entries must not be null.
QStringList Titles(const QList<PublicationPtr>& books)
{
    QStringList t;
    for (const auto& b : books) {
        t << b->title;
    }
    return t;
}

// The same for the values of a theme, the chips and the list of selected filters, which are all
// lists of selectables.
QStringList Titles(const QList<SelectableTextViewModel*>& values)
{
    QStringList t;
    for (const auto* v : values) {
        t << v->Title();
    }
    return t;
}

class Filter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The one property here that serves both as a theme and as searched text, and the one with
        // an id, by which the caption test finds its language text.
        Add("Fach", "subjectKey", "subject", FilterProperty::String, FilterProperty::SelectionAndTextSearch);
        Add("Schulform", "", "schoolTypes", FilterProperty::StringList, FilterProperty::Selection);
        Add("Titel", "", "title", FilterProperty::String, FilterProperty::TextSearch);
        // The flag is set after the property was added but still before SetFilterSource below. It
        // makes the search compare this field with the digits-only text.
        Add("ISBN", "", "isbn", FilterProperty::String, FilterProperty::TextSearch)->searchNumbersOnly = true;
        // "Allerlei" has neither subject nor school type and stands for the records with empty
        // fields. "Zahlenwege 5" is the only book with an ISBN.
        books = {
            Book("Zahlenwege 5", "Mathematik", {"Gymnasium"}, "978-3-12-345678-9"),
            Book("Lesefreunde 3", "Deutsch", {"Grundschule"}),
            Book("Erlebnis Natur", "Biologie", {"Realschule", "Gymnasium"}),
            Book("Allerlei", "", {}),
        };
        // Comes after the properties, from which the themes are built. A test that adds a property
        // or changes the books has to call it again before it looks at the themes.
        filter.SetFilterSource(books);
    }
    // Returns the property so that the caller can still set further fields, such as predefined
    // values, before the next SetFilterSource.
    FilterProperty* Add(const char* title, const char* id, const char* name, FilterProperty::PropertyType type,
                        FilterProperty::FilterType filterType)
    {
        auto* p = new FilterProperty(&filter);
        p->title = QString::fromUtf8(title);
        p->id = QString::fromLatin1(id);
        p->propertyName = QString::fromLatin1(name);
        p->propertyType = type;
        p->filterType = filterType;
        filter.AddFilterProperty(p);
        return p;
    }
    // Looks for the field name and not for the caption, which a language text can replace. Null
    // means that the field has no theme, which some tests expect.
    FilterThemeButtonViewModel* Theme(const QString& propertyName) const
    {
        for (auto* t : filter.FilterThemes()->Filters()) {
            if (t->PropertyName() == propertyName) {
                return t;
            }
        }
        return nullptr;
    }
    // Null stands both for a missing theme and for a value that the theme does not hold. The
    // pointer is good only until the next SetFilterSource.
    SelectableTextViewModel* Value(const QString& propertyName, const QString& title) const
    {
        if (auto* t = Theme(propertyName)) {
            for (auto* v : t->Selectables()) {
                if (v->Title() == title) {
                    return v;
                }
            }
        }
        return nullptr;
    }

    PublicationsFilter filter;
    QList<PublicationPtr> books;
};

}  // namespace

TEST_F(Filter, ThemesHoldTheSortedDistinctValuesOfTheirField)
{
    // Stops the test on a wrong count, as the next lines use the themes without a null check.
    ASSERT_EQ(filter.FilterThemes()->Filters().size(), 2);  // the text-search properties make no theme
    EXPECT_EQ(Titles(Theme("subject")->Selectables()), QStringList({"Biologie", "Deutsch", "Mathematik"}));
    EXPECT_EQ(Titles(Theme("schoolTypes")->Selectables()), QStringList({"Grundschule", "Gymnasium", "Realschule"}));
    // With nothing selected and no search text, every book passes, in the order of the source.
    EXPECT_EQ(Titles(filter.FilterResults()), Titles(books));
    EXPECT_EQ(filter.ResultCount(), 4);

    // Predefined values stand in the configured order; a field the records lack makes no theme.
    auto* predefined = Add("Länder", "", "federalStates", FilterProperty::StringList, FilterProperty::Selection);
    // No book sets federalStates, so both values can only come from this list. "Saarland" ahead of
    // "Bayern" shows that they are not sorted, unlike values gathered from the records.
    predefined->_predefinedValues = {"Saarland", "Bayern"};
    Add("Nichts", "", "noSuchField", FilterProperty::String, FilterProperty::Selection);
    filter.SetFilterSource(books);
    EXPECT_EQ(Titles(Theme("federalStates")->Selectables()), QStringList({"Saarland", "Bayern"}));
    EXPECT_EQ(Theme("noSuchField"), nullptr);
}

// Values of one theme widen the result, a second theme narrows it. For Gymnasium and Biologie, the
// school type passes Zahlenwege 5, Erlebnis Natur and Allerlei, the subject passes Erlebnis Natur
// and Allerlei, and the two books in both sets remain.
TEST_F(Filter, ValuesCombineWithOrWithinAndWithAndAcrossThemes)
{
    struct Case {
        QList<std::pair<const char*, const char*>> selected;
        QStringList expected;
    };
    const Case cases[] = {
        {{{"subject", "Mathematik"}}, {"Zahlenwege 5", "Allerlei"}},
        {{{"subject", "Mathematik"}, {"subject", "Deutsch"}}, {"Zahlenwege 5", "Lesefreunde 3", "Allerlei"}},
        {{{"schoolTypes", "Gymnasium"}}, {"Zahlenwege 5", "Erlebnis Natur", "Allerlei"}},
        {{{"schoolTypes", "Gymnasium"}, {"subject", "Biologie"}}, {"Erlebnis Natur", "Allerlei"}},
        {{{"schoolTypes", "Grundschule"}, {"subject", "Biologie"}}, {"Allerlei"}},
    };
    for (const Case& c : cases) {
        // Without the reset the selections of the earlier cases would add up.
        filter.FilterThemes()->ResetFilters();
        for (const auto& [property, title] : c.selected) {
            Value(property, title)->SetSelected(true);
        }
        EXPECT_EQ(Titles(filter.FilterResults()), c.expected);
        // Counts values and not themes: Mathematik with Deutsch is one theme but gives 2.
        EXPECT_EQ(filter.SelectedFiltersCount(), c.selected.size());
    }
    // A book with an empty field passes every selection of that theme; without it nothing matches.
    books.removeLast();
    // The last case left Grundschule and Biologie selected, and a new source carries selections
    // over by title, so the reset comes after it. Of the three books left, Grundschule fits only
    // Lesefreunde 3 and Biologie only Erlebnis Natur, so no book meets both.
    filter.SetFilterSource(books);
    filter.FilterThemes()->ResetFilters();
    Value("schoolTypes", "Grundschule")->SetSelected(true);
    Value("subject", "Biologie")->SetSelected(true);
    EXPECT_TRUE(filter.FilterResults().isEmpty());
    EXPECT_EQ(filter.ResultCount(), 0);
}

TEST_F(Filter, SearchTextIsTrimmedAndMatchesInAnyCaseOrByDigits)
{
    // As the search field hands it over: the digits-only form loses its hyphens, minus signs and spaces.
    auto search = [this](const QString& text) {
        // Works on a copy because remove() changes the text in place. Both forms are set for each
        // input, or the ISBN would still be compared with the digits of the previous one.
        // "345-678" does not occur in 978-3-12-345678-9 as written, but its digits form 345678
        // does.
        filter.SetSearchTextNumbers(QString(text).remove('-').remove(QChar(0x2212)).remove(' '), false);
        filter.SetSearchText(text);
    };
    // "mathe" occurs in no title and finds its book through the subject, which shows that a
    // property with both filter types is searched too.
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"  NATUR ", {"Erlebnis Natur"}},
        {"mathe", {"Zahlenwege 5"}},
        {"345-678", {"Zahlenwege 5"}},
        {"xyz", {}},
        // Only hyphens: the digits-only text is empty and occurs in every ISBN that is a text at all.
        {"--", {"Zahlenwege 5", "Lesefreunde 3", "Erlebnis Natur", "Allerlei"}},
    };
    for (const auto& c : cases) {
        search(QString::fromLatin1(c.text));
        EXPECT_EQ(Titles(filter.FilterResults()), c.expected) << c.text;
    }
    // The text of the last case is kept with its hyphens; only the digits-only form loses them.
    EXPECT_EQ(filter.SearchText(), "--");

    // A book whose searched list is empty is found through the property's predefined values.
    auto* types = Add("Schulform", "", "schoolTypes", FilterProperty::StringList, FilterProperty::TextSearch);
    // A second property on a field that already has a theme, this time for text search. The other
    // three books have school types of their own, none containing "förder", so the predefined
    // value speaks only for Allerlei.
    types->_predefinedValues = {"Förderschule"};
    filter.SetFilterSource(books);
    search(QStringLiteral("förder"));
    EXPECT_EQ(Titles(filter.FilterResults()), QStringList({"Allerlei"}));
}

// One selection is shown in several places: the value itself, the text of its theme, the chips,
// and the counts of the info controller. Theme text and chips name the latest selection first:
// Biologie, Deutsch, Gymnasium in turn give the chips Gymnasium, Deutsch, Biologie.
TEST_F(Filter, SelectedListsFollowTheTogglesAndTheChips)
{
    FilterInfoController info;
    // Connected once before the first selection; the counts checked later follow the filter
    // without another call.
    info.SetFilter(&filter);
    Value("subject", "Biologie")->SetSelected(true);
    Value("subject", "Deutsch")->SetSelected(true);
    Value("schoolTypes", "Gymnasium")->SetSelected(true);
    EXPECT_EQ(Theme("subject")->SelectedItemsText(), "Deutsch, Biologie");
    EXPECT_EQ(Titles(filter.ActiveFilters()->Chips()), QStringList({"Gymnasium", "Deutsch", "Biologie"}));
    EXPECT_EQ(info.Info()->FiltersCount(), 3);
    EXPECT_TRUE(filter.FilterThemes()->IsAnyValueSelected());

    // Takes the value itself and not a position. Removing the chip also deselects the value in its
    // theme, so all the places change together.
    filter.ActiveFilters()->RemoveChip(Value("subject", "Deutsch"));
    EXPECT_FALSE(Value("subject", "Deutsch")->Selected());
    EXPECT_EQ(Theme("subject")->SelectedItemsText(), "Biologie");
    EXPECT_EQ(Titles(filter.ActiveFilters()->Chips()), QStringList({"Gymnasium", "Biologie"}));
    EXPECT_EQ(info.Info()->FiltersCount(), 2);
    EXPECT_EQ(info.Info()->ResultCount(), 2);  // Erlebnis Natur and Allerlei

    filter.ResetFilters();
    EXPECT_FALSE(filter.FilterThemes()->IsAnyValueSelected());
    EXPECT_EQ(info.Info()->FiltersCount(), 0);
    EXPECT_EQ(info.Info()->ResultCount(), 4);
}

TEST_F(Filter, SelectionSurvivesNewRecordsByTitle)
{
    // The theme has a selected state of its own, apart from that of its values, and it has to
    // survive the rebuild as well.
    Theme("schoolTypes")->SetSelected(true);
    // Realschule is selected before Gymnasium, the reverse of the sorted order, so the check below
    // can tell the order of selection from sorting.
    Value("schoolTypes", "Realschule")->SetSelected(true);
    Value("schoolTypes", "Gymnasium")->SetSelected(true);
    Value("subject", "Deutsch")->SetSelected(true);

    // Deutsch leaves the catalogue; the school types come back selected on new objects.
    books.removeAt(1);
    // The removed entry was Lesefreunde 3, the only book with Deutsch, so that value and its
    // selection have no source any more.
    filter.SetFilterSource(books);
    EXPECT_TRUE(Theme("schoolTypes")->Selected());
    EXPECT_TRUE(Value("schoolTypes", "Gymnasium")->Selected());
    EXPECT_EQ(Value("subject", "Deutsch"), nullptr);
    // The lists name the new values, in the order they were first selected, and hold nothing that went.
    EXPECT_EQ(Titles(filter.GetSelectedFilters()), QStringList({"Realschule", "Gymnasium"}));
    // Compares pointers: the list must hold the very object that the theme shows now, not an older
    // one with the same title.
    EXPECT_EQ(filter.GetSelectedFilters().at(1), Value("schoolTypes", "Gymnasium"));
    // Latest selection first, the reverse of GetSelectedFilters above.
    EXPECT_EQ(Theme("schoolTypes")->SelectedItemsText(), "Gymnasium, Realschule");
    // A leftover Deutsch selection would show here: it would shut out Zahlenwege 5 and Erlebnis
    // Natur and leave only Allerlei.
    EXPECT_EQ(Titles(filter.FilterResults()), QStringList({"Zahlenwege 5", "Erlebnis Natur", "Allerlei"}));

    // Removing a carried-over value through its chip really deselects what filters.
    filter.ActiveFilters()->RemoveChip(filter.ActiveFilters()->Chips().at(0));
    // Again position 0, since the chips move up after each removal.
    filter.ActiveFilters()->RemoveChip(filter.ActiveFilters()->Chips().at(0));
    EXPECT_EQ(filter.SelectedFiltersCount(), 0);
    EXPECT_EQ(filter.ResultCount(), 3);
}

TEST_F(Filter, ThemeWithALanguageCaptionComesBackCollapsedAndUnselected)
{
    // The function gets the id of a property and returns its caption. For other keys it returns a
    // null text, and the school types keep their configured title "Schulform". The new captions
    // show after the next SetFilterSource.
    filter.FilterThemes()->SetCaptionTexts(
        [](const QString& key) { return key == QLatin1String("subjectKey") ? QStringLiteral("Subject") : QString(); });
    filter.SetFilterSource(books);
    EXPECT_EQ(Theme("subject")->Title(), "Subject");
    EXPECT_EQ(Theme("schoolTypes")->Title(), "Schulform");
    Theme("subject")->SetSelected(true);
    Value("subject", "Deutsch")->SetSelected(true);
    // The books are the same, yet the subject theme loses its state, unlike the school types in
    // the test before: its title is now "Subject" and no longer the configured "Fach".
    filter.SetFilterSource(books);
    EXPECT_FALSE(Theme("subject")->Selected());
    EXPECT_FALSE(Value("subject", "Deutsch")->Selected());
    EXPECT_EQ(filter.SelectedFiltersCount(), 0);
}

TEST(FilterInfoTexts, CountsBecomeTexts)
{
    using View = FilterResultsInfoView;
    EXPECT_EQ(View::ResultText("XX Buch", 1), "1 Buch");
    // Each XX is replaced by the same count.
    EXPECT_EQ(View::ResultText("XX von XX", 3), "3 von 3");
    // A missing text is the bare number.
    EXPECT_EQ(View::ResultText("", 0), "0");
    // A count of zero leaves the caption alone; from there on it follows in brackets without a
    // space.
    EXPECT_EQ(View::FilterCountText("Filter", 0), "Filter");
    EXPECT_EQ(View::FilterCountText("Filter", 2), "Filter(2)");
    EXPECT_EQ(View::FilterCountText("", 2), "2");
}

namespace {

// The menu buttons are declared before the controller that gets their addresses. Members are
// destroyed in reverse order, so they outlive it.
class Predefined : public ::testing::Test {
protected:
    void SetUp() override
    {
        subjects.SetType(PredefinedFiltersViewModel::Subject);
        categories.SetType(PredefinedFiltersViewModel::Category);
        bar.AddFilterMenuButton(&subjects);
        bar.AddFilterMenuButton(&categories);
        // Registered before SetupFilterButtons, so an event raised while the buttons are built
        // would be counted too.
        bar.FiltersChangedEvent.AddListener([this] { ++events; });
        meta = std::make_shared<BooksMetaData>();
        // Mathematik twice and one empty subject: the subject buttons must come out distinct and
        // without an empty one.
        for (const char* s : {"Mathematik", "Deutsch", "Mathematik", ""}) {
            auto p = std::make_shared<Publication>();
            p->subject = QString::fromLatin1(s);
            p->categoryTitle = QStringLiteral("Schulbuch");
            meta->publications.append(p);
        }
        // A null entry in the catalogue must be passed over by the set-up.
        meta->publications.append(nullptr);
        bar.SetupFilterButtons(meta);
    }
    // Null if no button has the title. Look the button up again after each SetupFilterButtons,
    // which rebuilds them.
    PredefinedFilterButtonViewModel* Subject(const char* title) const
    {
        for (auto* b : bar.SubjectButtons()) {
            if (b->Title() == QLatin1String(title)) {
                return b;
            }
        }
        return nullptr;
    }

    FilterMenuButtonViewModel subjects;
    FilterMenuButtonViewModel categories;
    PredefinedFiltersController bar;
    BooksMetaDataPtr meta;
    int events = 0;
};

}  // namespace

TEST_F(Predefined, ButtonsChipsAndPanels)
{
    QStringList titles;
    for (auto* b : bar.SubjectButtons()) {
        titles << b->Title();
    }
    EXPECT_EQ(titles, QStringList({"Deutsch", "Mathematik"}));
    EXPECT_EQ(events, 0);

    bar.OnClickFilterMenu(&subjects);
    EXPECT_TRUE(bar.PanelVisible());
    bar.OnClickPredefinedFilterButton(Subject("Deutsch"));
    bar.OnClickPredefinedFilterButton(Subject("Mathematik"));
    // One event for each filter button; opening the menu raised none.
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(bar.ChipsRowVisible());

    // Switching panels closes the other menu without an event; closing raises it once.
    bar.OnClickFilterMenu(&categories);
    EXPECT_FALSE(subjects.Selected());
    EXPECT_EQ(bar.View()->Type(), PredefinedFiltersViewModel::Category);
    EXPECT_EQ(events, 2);
    // A click on the menu that is already open closes it.
    bar.OnClickFilterMenu(&categories);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(bar.Chips().size(), 2);
    EXPECT_TRUE(bar.ChipsRowVisible());

    Publication bio;
    bio.subject = QStringLiteral("Biologie");
    // Deutsch and Mathematik are selected and no category is, so the subject alone decides.
    EXPECT_FALSE(bar.Passes(bio));
    bio.subject = QStringLiteral("Deutsch");
    EXPECT_TRUE(bar.Passes(bio));

    // A click on a chip deselects its filter. The next chip then moves to position 0, and the two
    // clicks bring the events from 3 to 5.
    bar.OnClickPredefinedFilterButton(bar.Chips().at(0));
    EXPECT_EQ(bar.CurrentSubjectFilters().size(), 1);
    bar.OnClickPredefinedFilterButton(bar.Chips().at(0));
    EXPECT_TRUE(bar.CurrentSubjectFilters().isEmpty());
    EXPECT_FALSE(bar.ChipsRowVisible());
    EXPECT_EQ(events, 5);
}

TEST_F(Predefined, RebuildKeepsSurvivingSelectionsAndTellsOnce)
{
    bar.OnClickFilterMenu(&subjects);
    bar.OnClickPredefinedFilterButton(Subject("Deutsch"));
    bar.DeselectFilterMenu();
    // Starts the count anew, so that only events of the rebuild are seen.
    events = 0;

    meta->publications.removeAt(1);  // Deutsch leaves the catalogue
    bar.SetupFilterButtons(meta);
    EXPECT_TRUE(bar.CurrentSubjectFilters().isEmpty());
    EXPECT_EQ(bar.Chips().size(), 0);
    // Losing a selected subject changes what passes, and listeners hear of it once.
    EXPECT_EQ(events, 1);

    bar.OnClickFilterMenu(&subjects);
    bar.OnClickPredefinedFilterButton(Subject("Mathematik"));
    bar.DeselectFilterMenu();
    // The same catalogue again: the selection stays, but on the button that the bar holds now, as
    // the pointer comparison below shows.
    bar.SetupFilterButtons(meta);
    ASSERT_EQ(bar.CurrentSubjectFilters().size(), 1);
    EXPECT_EQ(bar.CurrentSubjectFilters()[0], Subject("Mathematik"));
    EXPECT_EQ(Subject("Mathematik")->SelectionState(), PredefinedFilterButtonViewModel::MarkSelected);

    // Without a catalogue everything is cleared and the menus do nothing.
    test::LogCapture log;
    // The log capture has to exist before this call, which writes the message.
    bar.SetupFilterButtons(nullptr);
    EXPECT_TRUE(bar.SubjectButtons().isEmpty());
    EXPECT_TRUE(log.Contains("SetupFilterButtons --> no filterbuttons generated because booksMetaData is null"));
}
