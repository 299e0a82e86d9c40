/*
 * Binds the filter screen's pooled rows at two levels: FilterThemesView fills the theme rows, and
 * an open theme row fills the rows of its values. State flows down through ViewModelUpdated into
 * labels and toggles, and a toggle's change flows back up through OnToggleSelectionStateChanged
 * into the view model's selection. For a theme, being selected means being open.
 */
#include "library/screens/filters/FilterThemeViews.h"

#include "ui/scroll/ScrollFocus.h"

namespace folivo::library {

namespace {
void SetText(QQuickItem* label, const QString& text)
{
    if (label != nullptr) {
        label->setProperty("text", text);
    }
}

void Match(MUToggle* toggle, bool selected)
{
    if (toggle != nullptr) {
        selected ? toggle->Select(false) : toggle->Deselect(false);
    }
}
}  // namespace

void SelectableTextView::ViewModelUpdated()
{
    SelectableTextViewModel* value = ViewModel();
    if (value == nullptr) {
        return;
    }
    SetText(_titleText, value->Title());
    Match(_toggle, value->Selected());
    // Pooled rows change their value: the name follows, so that the row can be found by what it shows.
    if (Object() != nullptr) {
        Object()->setObjectName(QStringLiteral("value_") + value->Title());
    }
}

// The way back from the toggle to the model; a row with no view model ignores the change.
void SelectableTextView::OnToggleSelectionStateChanged(bool selected)
{
    if (SelectableTextViewModel* value = ViewModel()) {
        value->SetSelected(selected);
    }
}

void FilterThemeButtonView::ViewModelUpdated()
{
    FilterThemeButtonViewModel* theme = ViewModel();
    if (theme == nullptr) {
        return;
    }
    const bool expanded = theme->Selected();
    if (_iconSelected) {
        // Through the property, so that the scene's animation of the arrow runs.
        _iconSelected->setProperty("rotation", expanded ? 180.0 : 0.0);
    }
    Match(_toggle, expanded);
    SceneObjects::SetActive(_bottomLineSelected, expanded);
    SceneObjects::SetActive(_bottomLineDeselected, !expanded);
    // Value rows are bound only while the theme is open. Closing hides their holder and leaves the
    // pool as it was, so the rows are bound afresh at the next update with the theme open.
    if (expanded) {
        ShowContentButtons();
    } else {
        SceneObjects::SetActive(_selectablesHolder, false);
    }
    SetText(_titleText, theme->Title());
    const QString selected = theme->SelectedItemsText();
    SetText(_selectedItemsText, selected);
    SceneObjects::SetActive(_selectedItemsText, !selected.isEmpty());
    // The name goes on the toggle's object, not the row's, and is built from LocalizeId rather
    // than the displayed title.
    if (_toggle && _toggle->Object() != nullptr) {
        _toggle->Object()->setObjectName(QStringLiteral("theme_") + theme->LocalizeId());
    }
}

void FilterThemeButtonView::ShowContentButtons()
{
    // ViewModel() is used unchecked here, so callers must have made sure that one is bound, as
    // ViewModelUpdated does. The rows are filled before their holder is shown.
    ShowPooledRows<SelectableTextView>(_selectablesPool, ViewModel()->Selectables());
    SceneObjects::SetActive(_selectablesHolder, true);
}

void FilterThemeButtonView::OnToggleSelectionStateChanged(bool selected)
{
    if (FilterThemeButtonViewModel* theme = ViewModel()) {
        theme->SetSelected(selected);
    }
}

void FilterThemeButtonView::OnToggleClicked(MUToggle* toggle)
{
    if (toggle == nullptr || !toggle->IsSelected() || Object() == nullptr) {
        return;
    }
    // The setter is searched for among the row's parents; a row outside such a scroll view just
    // stays where it is.
    if (auto* focus = GetComponentInParent<ScrollRectFocusSetter>()) {
        focus->SetFocusToElementVertically(Object(), true);
    }
}

void FilterThemesView::ViewModelUpdated()
{
    FilterThemesViewModel* themes = ViewModel();
    if (themes == nullptr) {
        return;
    }
    ShowPooledRows<FilterThemeButtonView>(_filtersPool, themes->Filters());
    SceneObjects::SetActive(_resetFiltersButtonGO, themes->IsAnyValueSelected());
}

}  // namespace folivo::library
