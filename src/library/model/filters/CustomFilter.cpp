/*
 * Derives filter themes from the records and turns the selected values and the search text into a
 * list of matching record indexes. Records are reached only through RecordCount and Field, so the
 * logic here does not depend on their type. RebuildThemes makes new themes and carries the old
 * selection over; UpdateSelection computes the result, stores it through SetResults, refreshes the
 * chips and then notifies. Listeners on the theme and chip view models lead back to
 * UpdateSelection, so a change on either side ends in a new result.
 */
#include "library/model/filters/CustomFilter.h"

#include "frame/util/StringUtil.h"

#include <QSet>

#include <algorithm>

namespace folivo::library {

namespace {

using Kind = FilterThemeButtonViewModel::PropertyKind;

// Null for a field of any other kind, which the callers treat like a record without a list.
const QStringList* ListOf(const FilterFieldValue& f)
{
    return f.kind == FilterFieldValue::TextList ? f.list : nullptr;
}

// A null string counts as no text, but an empty one is still returned, so callers that care must
// test for it.
const QString* TextOf(const FilterFieldValue& f)
{
    return f.kind == FilterFieldValue::Text && f.text != nullptr && !f.text->isNull() ? f.text : nullptr;
}

}  // namespace

CustomFilterBase::CustomFilterBase(QObject* parent)
    : Component(parent), _themes(new FilterThemesViewModel(this)), _activeFilters(new ActiveFiltersViewModel(this))
{
    // Removing a chip deselects its value; the theme views then show it deselected and the result follows.
    _activeFilters->FilterButtonRemoved.AddListener(this, [this] {
        // The views are refreshed before the new result is announced, so listeners find both in
        // step.
        _themes->UpdateThemeViews();
        UpdateSelection();
    });
    _activeFilters->SetSelectables(GetSelectedFilters());
}

CustomFilterBase::~CustomFilterBase() = default;

QQmlListProperty<FilterProperty> CustomFilterBase::FilterPropertiesForQml()
{
    return QQmlListProperty<FilterProperty>(this, &_filterProperties);
}

void CustomFilterBase::SetSearchText(const QString& text, bool updateSelection)
{
    _searchText = text.trimmed();
    // Passing false lets a caller set both search texts first and run the filter once.
    if (updateSelection) {
        UpdateSelection();
    }
}

void CustomFilterBase::SetSearchTextNumbers(const QString& text, bool updateSelection)
{
    _searchTextNumbers = text.trimmed();
    if (updateSelection) {
        UpdateSelection();
    }
}

int CustomFilterBase::ResultCount() const
{
    const qsizetype results = ResultsSize();
    // A negative size makes the number of all records the answer; zero is a real result with no
    // matches and stays zero.
    return static_cast<int>(results >= 0 ? results : RecordCount());
}

QList<FilterThemeButtonViewModel*> CustomFilterBase::CreateFilterThemes() const
{
    QList<FilterThemeButtonViewModel*> themes;
    for (const FilterProperty* property : _filterProperties) {
        // A property meant for text search only offers no values to select, so it gets no theme.
        if (property == nullptr || property->filterType == FilterProperty::TextSearch) {
            continue;
        }
        QStringList values;
        values.reserve(32);
        // The set only answers whether a value was seen; the list keeps the order in which values
        // arrived.
        QSet<QString> seen;
        auto add = [&](const QString& v) {
            if (!v.isEmpty() && !seen.contains(v)) {
                seen.insert(v);
                values.append(v);
            }
        };
        const bool isList = property->propertyType == FilterProperty::StringList;
        // Predefined values keep their given order and spare the walk through the records; values
        // collected from records are sorted by the user's locale.
        if (isList && !property->_predefinedValues.isEmpty()) {
            for (const QString& v : property->_predefinedValues) {
                add(v);
            }
        } else {
            for (qsizetype r = 0; r < RecordCount(); ++r) {
                const FilterFieldValue f = Field(r, property->propertyName);
                if (isList) {
                    // Each entry of a record's list becomes a value of its own: records with "A,
                    // B" and "B, C" give A, B and C.
                    if (const QStringList* list = ListOf(f)) {
                        for (const QString& v : *list) {
                            add(v);
                        }
                    }
                } else if (const QString* text = TextOf(f)) {
                    add(*text);
                }
            }
            std::sort(values.begin(), values.end(),
                      [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
        }
        // A theme without values would have nothing to select, so it is left out.
        if (values.isEmpty()) {
            continue;
        }
        auto* theme = new FilterThemeButtonViewModel();
        theme->SetLocalizeId(property->id);
        theme->SetTitle(property->title);
        theme->SetPropertyName(property->propertyName);
        theme->SetPropertyType(isList ? Kind::StringList : Kind::String);
        for (const QString& v : values) {
            if (!theme->SelectablesContainsTitle(v)) {
                theme->AddSelectable(v, false);
            }
        }
        themes.append(theme);
    }
    return themes;
}

QHash<SelectableTextViewModel*, SelectableTextViewModel*> CustomFilterBase::ActivateThemesAndSelectables(
    const QList<FilterThemeButtonViewModel*>& themes) const
{
    // Maps each old selected value to its new counterpart; deselected values and those that
    // vanished are not in it.
    QHash<SelectableTextViewModel*, SelectableTextViewModel*> carried;
    const QList<FilterThemeButtonViewModel*>& old = _themes->Filters();
    for (FilterThemeButtonViewModel* theme : themes) {
        // Property name and title must both agree, so a theme whose title changed starts without
        // its old selection.
        const auto match = std::find_if(old.begin(), old.end(), [theme](const FilterThemeButtonViewModel* o) {
            return o->PropertyName() == theme->PropertyName() && o->Title() == theme->Title();
        });
        if (match == old.end()) {
            continue;
        }
        theme->SetSelected((*match)->Selected());
        for (SelectableTextViewModel* value : theme->Selectables()) {
            const auto& oldValues = (*match)->Selectables();
            const auto o = std::find_if(oldValues.begin(), oldValues.end(), [value](const SelectableTextViewModel* v) {
                return v->Title() == value->Title();
            });
            if (o != oldValues.end()) {
                value->SetSelected((*o)->Selected());
                if (value->Selected()) {
                    carried.insert(*o, value);
                }
            }
        }
    }
    return carried;
}

void CustomFilterBase::RebuildThemes()
{
    // Removing before adding keeps it at one listener however often the themes are rebuilt;
    // otherwise each change would run the filter several times.
    _themes->SelectedFiltersUpdated.RemoveListener(this, this);
    _themes->SelectedFiltersUpdated.AddListener(this, [this] { UpdateSelection(); }, this);

    const QList<FilterThemeButtonViewModel*> themes = CreateFilterThemes();
    const auto carried = ActivateThemesAndSelectables(themes);

    // The selected lists must name the new values, in the order the old ones were selected; values that did
    // not survive the rebuild leave them, so that the chips and counts match what is selected.
    auto translate = [&carried](const QList<SelectableTextViewModel*>& oldList) {
        QList<SelectableTextViewModel*> list;
        for (SelectableTextViewModel* o : oldList) {
            // For a value that was not carried over, value() gives null, and the entry is dropped.
            if (SelectableTextViewModel* n = carried.value(o)) {
                list.append(n);
            }
        }
        return list;
    };
    for (FilterThemeButtonViewModel* theme : themes) {
        QList<SelectableTextViewModel*> selected;
        for (FilterThemeButtonViewModel* old : _themes->Filters()) {
            for (SelectableTextViewModel* n : translate(old->GetSelectedFilters())) {
                // Relies on each value having its theme as QObject parent; this sorts the
                // translated values to the new theme they belong to.
                if (n->parent() == theme) {
                    selected.append(n);
                }
            }
        }
        theme->SetSelectedSelectables(selected);
    }
    _themes->SetSelectedFilters(translate(_themes->GetSelectedFilters()));
    // Comes last because the steps above still read the old themes and their selected lists.
    _themes->SetFilters(themes);
}

bool CustomFilterBase::IsSearchTextPartOfString(const QString& text, bool searchNumbersOnly) const
{
    // Number searches use their own search text and compare it with the reduced field text, so
    // signs between the digits do not get in the way.
    if (searchNumbersOnly) {
        return StringUtil::RemoveAllSignsExceptNumbers(text).contains(_searchTextNumbers, Qt::CaseInsensitive);
    }
    return text.toLower().contains(_searchText, Qt::CaseInsensitive);
}

bool CustomFilterBase::RecordMatchesSearch(qsizetype record) const
{
    // One matching property is enough; the first hit ends the search for this record.
    for (const FilterProperty* property : _filterProperties) {
        if (property == nullptr || property->filterType == FilterProperty::Selection) {
            continue;
        }
        const FilterFieldValue f = Field(record, property->propertyName);
        if (f.kind == FilterFieldValue::Missing) {
            continue;
        }
        if (property->propertyType == FilterProperty::StringList) {
            const QStringList* list = ListOf(f);
            // A record without entries of its own is searched by the predefined values, as if it
            // belonged to all of them.
            const QStringList& texts = list != nullptr && !list->isEmpty() ? *list : property->_predefinedValues;
            for (const QString& t : texts) {
                if (!t.isNull() && IsSearchTextPartOfString(t, property->searchNumbersOnly)) {
                    return true;
                }
            }
        } else if (const QString* text = TextOf(f)) {
            if (IsSearchTextPartOfString(*text, property->searchNumbersOnly)) {
                return true;
            }
        }
    }
    return false;
}

void CustomFilterBase::UpdateSelection()
{
    const qsizetype count = RecordCount();
    std::vector<qsizetype> results;
    results.reserve(static_cast<size_t>(count));
    bool noneSelected = true;
    const QList<FilterThemeButtonViewModel*>& themes = _themes->Filters();
    for (qsizetype r = 0; r < count; ++r) {
        bool excluded = false;
        for (const FilterThemeButtonViewModel* theme : themes) {
            // Values within a theme are alternatives, while themes must all agree. With "Biology"
            // and "Physics" selected in one theme and "5" in another, a Physics record for 5 stays
            // and a Physics record for 6 goes. A theme without a selected value restricts nothing.
            bool restricted = false;
            bool matched = false;
            for (const SelectableTextViewModel* value : theme->Selectables()) {
                if (!value->Selected()) {
                    continue;
                }
                noneSelected = false;
                restricted = true;
                const FilterFieldValue f = Field(r, theme->PropertyName());
                if (f.kind == FilterFieldValue::Missing) {
                    // The record lacks this property altogether, so no value can match and the
                    // theme excludes it.
                    continue;
                }
                if (theme->PropertyType() == Kind::StringList) {
                    const QStringList* list = ListOf(f);
                    // A field that is present but holds no entries fits every selected value; it
                    // is treated as unrestricted, unlike a missing one.
                    matched = list == nullptr || list->isEmpty() || list->contains(value->Title());
                } else {
                    const QString* text = TextOf(f);
                    // The same rule for single texts: null or empty fits any value, otherwise the
                    // text must equal the title exactly, including letter case.
                    matched = text == nullptr || text->isEmpty() || *text == value->Title();
                }
                if (matched) {
                    break;
                }
            }
            if (restricted && !matched) {
                excluded = true;
                break;
            }
        }
        if (!excluded) {
            results.push_back(r);
        }
    }
    if (noneSelected) {
        results.resize(static_cast<size_t>(count));
        for (qsizetype r = 0; r < count; ++r) {
            results[static_cast<size_t>(r)] = r;
        }
    }
    if (!_searchText.isEmpty()) {
        // The search only narrows what the selection left over, and the remaining indexes keep
        // their record order.
        std::erase_if(results, [this](qsizetype r) { return !RecordMatchesSearch(r); });
    }
    // Stored before the chips are refreshed and the listeners called, so that whoever reacts reads
    // the new result.
    SetResults(results);
    _activeFilters->SetSelectables(GetSelectedFilters());
    FilterSelectionChanged.Raise();
    emit filterSelectionChanged();
}

void CustomFilterBase::ResetFilters()
{
    // Clears the selection and the chips; both search texts keep their values.
    _themes->ResetFilters();
    _activeFilters->Clear();
}

}  // namespace folivo::library
