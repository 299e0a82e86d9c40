/*
 * Funnels every property set on the view model into the one signal its bindings listen to, and
 * lets an open filter panel use up a back press.
 */
#include "library/screens/BookSelectionScreenView.h"

#include "library/model/filters/PredefinedFilters.h"

#include <QQuickItem>

namespace folivo::library {

BookSelectioScreenViewModel::BookSelectioScreenViewModel(QObject* parent) : ViewModelBase(parent)
{
    connect(this, &ViewModelBase::propertySet, this, &BookSelectioScreenViewModel::changed);
}

void BookSelectionScreenView::OnBackPressed()
{
    if (_predefinedFiltersController && _predefinedFiltersController->PanelVisible()) {
        _predefinedFiltersController->DeselectFilterMenu();
        return;
    }
    // Unlike the panel, the search field does not use up the press: the base class still handles
    // it.
    if (ViewModel() != nullptr && ViewModel()->SearchBarActive() && _searchField) {
        _searchField->setFocus(false);
    }
    NavigationView::OnBackPressed();
}

}  // namespace folivo::library
