/*
 * Holds the selection state behind the filter's themes, values and chips, and passes each toggle
 * on so that the results can be recomputed. A value that changes raises SelectionChanged; the
 * theme list listens, updates the selected list of the theme and that of the whole filter, then
 * raises SelectedFiltersUpdated. Removing a chip or resetting takes the same path, because both
 * end in SetSelected on a value. Values are on this path only once SetFilters has wired them.
 */
#include "library/model/filters/FilterViewModels.h"

#include "frame/localization/Language.h"

#include <algorithm>

namespace folivo::library {

SelectableTextViewModel::SelectableTextViewModel(QString title, bool selected, QObject* parent)
    : FilterViewModelBase(parent), _title(std::move(title)), _selected(selected)
{
}

void SelectableTextViewModel::SetTitle(const QString& title)
{
    _title = title;
    Notify(QStringLiteral("Title"));
}

// The new state is stored before the event is raised, because OnValueSelectionChanged reads
// Selected() to decide whether the value is added to the selected lists or removed from them.
void SelectableTextViewModel::SetSelected(bool selected)
{
    const bool changedValue = _selected != selected;
    _selected = selected;
    Notify(QStringLiteral("Selected"));
    if (changedValue) {
        SelectionChanged.Raise(this);
    }
}

FilterThemeButtonViewModel::FilterThemeButtonViewModel(QObject* parent) : FilterViewModelBase(parent)
{
}

void FilterThemeButtonViewModel::SetSelected(bool selected)
{
    _selected = selected;
    Notify(QStringLiteral("Selected"));
}

void FilterThemeButtonViewModel::SetLocalizeId(const QString& id)
{
    _localizeId = id;
    Notify(QStringLiteral("LocalizeId"));
}

void FilterThemeButtonViewModel::SetTitle(const QString& title)
{
    _title = title;
    Notify(QStringLiteral("Title"));
}

void FilterThemeButtonViewModel::SetSelectables(QList<SelectableTextViewModel*> selectables)
{
    _selectables = std::move(selectables);
    Notify(QStringLiteral("Selectables"));
}

void FilterThemeButtonViewModel::SetSelectedSelectables(QList<SelectableTextViewModel*> selected)
{
    _selectedSelectables = std::move(selected);
    Notify(QStringLiteral("SelectedSelectables"));
}

// A value already in the list keeps its place, so the list stays in order of selection. No view is
// notified here; OnValueSelectionChanged does that once both selected lists are up to date.
void FilterThemeButtonViewModel::AddSelectedFilter(SelectableTextViewModel* value)
{
    if (!_selectedSelectables.contains(value)) {
        _selectedSelectables.append(value);
    }
}

void FilterThemeButtonViewModel::RemoveSelectedFilter(SelectableTextViewModel* value)
{
    _selectedSelectables.removeOne(value);
}

bool FilterThemeButtonViewModel::SelectablesContainsTitle(const QString& title) const
{
    return std::any_of(_selectables.begin(), _selectables.end(),
                       [&](const SelectableTextViewModel* s) { return s->Title() == title; });
}

SelectableTextViewModel* FilterThemeButtonViewModel::AddSelectable(const QString& title, bool selected)
{
    auto* value = new SelectableTextViewModel(title, selected, this);
    _selectables.append(value);
    return value;
}

void FilterThemeButtonViewModel::ResetSelectables()
{
    // Each SetSelected(false) runs listeners in the middle of the loop, so the loop walks a copy
    // of the list. With three values selected, SelectionChanged is raised three times, and
    // "ViewModel" is notified once at the end.
    const auto values = _selectables;
    for (SelectableTextViewModel* value : values) {
        if (value->Selected()) {
            value->SetSelected(false);
        }
    }
    Notify(QStringLiteral("ViewModel"));
}

QString FilterThemeButtonViewModel::SelectedItemsText() const
{
    QStringList titles;
    // New selections are appended, so reading backwards puts the latest first: A selected, then B,
    // gives "B, A".
    for (auto it = _selectedSelectables.crbegin(); it != _selectedSelectables.crend(); ++it) {
        if ((*it)->Selected()) {
            titles.append((*it)->Title());
        }
    }
    return titles.join(QStringLiteral(", "));
}

FilterThemesViewModel::FilterThemesViewModel(QObject* parent) : FilterViewModelBase(parent)
{
}

void FilterThemesViewModel::SetFilters(QList<FilterThemeButtonViewModel*> filters)
{
    // A theme that is also in the new list must survive, so only the others are released.
    // deleteLater waits for the event loop, which lets a handler still running on an old theme
    // finish. Values made by AddSelectable are children of their theme and go with it.
    for (FilterThemeButtonViewModel* old : std::as_const(_filters)) {
        if (!filters.contains(old)) {
            old->deleteLater();
        }
    }
    _filters = std::move(filters);
    for (FilterThemeButtonViewModel* theme : std::as_const(_filters)) {
        theme->setParent(this);
        // Without a look-up, a key or a text for the key, the theme keeps the title it came with.
        if (_captionTexts && !theme->LocalizeId().isEmpty()) {
            const QString text = _captionTexts(theme->LocalizeId());
            if (!text.isEmpty()) {
                theme->SetTitle(text);
            }
        }
        for (SelectableTextViewModel* value : theme->Selectables()) {
            // A theme that is handed over again already carries this listener; removing it first
            // keeps one toggle from being handled twice.
            value->SelectionChanged.RemoveListener(this, this);
            value->SelectionChanged.AddListener(
                this, [this, theme](SelectableTextViewModel* v) { OnValueSelectionChanged(theme, v); }, this);
        }
    }
    Notify(QStringLiteral("Filters"));
    SelectedFiltersUpdated.Raise();
}

void FilterThemesViewModel::OnValueSelectionChanged(FilterThemeButtonViewModel* theme, SelectableTextViewModel* value)
{
    if (value->Selected()) {
        theme->AddSelectedFilter(value);
        AddSelectedFilter(value);
    } else {
        theme->RemoveSelectedFilter(value);
        RemoveSelectedFilter(value);
    }
    // Adding to and removing from the lists is silent, so the views are told here. The event comes
    // last, when both lists already hold the new selection.
    theme->Notify(QStringLiteral("SelectedSelectables"));
    Notify(QStringLiteral("SelectedFilters"));
    SelectedFiltersUpdated.Raise();
}

void FilterThemesViewModel::AddSelectedFilter(SelectableTextViewModel* value)
{
    if (!_selectedSelectables.contains(value)) {
        _selectedSelectables.append(value);
    }
}

void FilterThemesViewModel::RemoveSelectedFilter(SelectableTextViewModel* value)
{
    _selectedSelectables.removeOne(value);
}

void FilterThemesViewModel::ResetFilters()
{
    const auto themes = _filters;
    for (FilterThemeButtonViewModel* theme : themes) {
        theme->ResetSelectables();
    }
    Notify(QStringLiteral("ViewModel"));
}

void FilterThemesViewModel::DeselectAll()
{
    for (FilterThemeButtonViewModel* theme : std::as_const(_filters)) {
        if (theme->Selected()) {
            theme->SetSelected(false);
        }
    }
}

void FilterThemesViewModel::UpdateThemeViews()
{
    for (FilterThemeButtonViewModel* theme : std::as_const(_filters)) {
        theme->Notify(QStringLiteral("ViewModel"));
    }
    Notify(QStringLiteral("ViewModel"));
}

bool FilterThemesViewModel::IsAnyValueSelected() const
{
    for (const FilterThemeButtonViewModel* theme : _filters) {
        for (const SelectableTextViewModel* value : theme->Selectables()) {
            if (value->Selected()) {
                return true;
            }
        }
    }
    return false;
}

void ActiveFiltersViewModel::SetSelectables(QList<SelectableTextViewModel*> selectables)
{
    _selectables = std::move(selectables);
    Notify(QStringLiteral("Selectables"));
}

QList<SelectableTextViewModel*> ActiveFiltersViewModel::Chips() const
{
    return {_selectables.crbegin(), _selectables.crend()};
}

void ActiveFiltersViewModel::RemoveChip(QObject* value)
{
    // Null or an object of another type casts to null and is ignored.
    auto* selectable = qobject_cast<SelectableTextViewModel*>(value);
    if (selectable == nullptr) {
        return;
    }
    // Deselecting runs the wired listeners at once, so the value has left the selected lists by
    // the time FilterButtonRemoved is raised.
    selectable->SetSelected(false);
    FilterButtonRemoved.Raise();
}

}  // namespace folivo::library
