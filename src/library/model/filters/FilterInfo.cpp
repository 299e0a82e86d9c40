/*
 * Copies the selected-value count and the result count of one bound filter into a view model each
 * time that filter raises FilterSelectionChanged.
 */
#include "library/model/filters/FilterInfo.h"

namespace folivo::library {

void FilterResultsInfoViewModel::SetFiltersCount(int count)
{
    _filtersCount = count;
    Notify(QStringLiteral("FiltersCount"));
}

void FilterResultsInfoViewModel::SetResultCount(int count)
{
    _resultCount = count;
    Notify(QStringLiteral("ResultCount"));
}

FilterInfoController::FilterInfoController(QObject* parent)
    : Component(parent), _info(new FilterResultsInfoViewModel(this))
{
}

void FilterInfoController::SetFilter(CustomFilterBase* filter)
{
    // The listener is keyed by this controller, so it must leave the old filter before the new one
    // is stored. A null filter only unbinds: the last counts stay as they are.
    if (_filter) {
        _filter->FilterSelectionChanged.RemoveListener(this, this);
    }
    _filter = filter;
    if (_filter) {
        _filter->FilterSelectionChanged.AddListener(this, [this] { OnFilterSelectionChanged(); }, this);
    }
}

void FilterInfoController::OnFilterSelectionChanged()
{
    if (!_filter) {
        return;
    }
    _info->SetFiltersCount(_filter->SelectedFiltersCount());
    _info->SetResultCount(_filter->ResultCount());
}

}  // namespace folivo::library
