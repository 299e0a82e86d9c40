/*
 * Shows the selected filter values as pooled chips and carries a chip's remove click back to the
 * view model. ActiveFiltersView binds one chip to each value and listens to its RemoveClicked; the
 * handler passes on whichever value the chip holds at the moment of the click.
 */
#include "library/screens/filters/ActiveFiltersView.h"

namespace folivo::library {

void SelectedFilterButtonView::ViewModelUpdated()
{
    SelectableTextViewModel* value = ViewModel();
    if (value == nullptr) {
        return;
    }
    if (_titleText) {
        _titleText->setProperty("text", value->Title());
    }
    if (Object() != nullptr) {
        Object()->setObjectName(QStringLiteral("chip_") + value->Title());
    }
}

void ActiveFiltersView::ViewModelUpdated()
{
    ActiveFiltersViewModel* chips = ViewModel();
    if (chips == nullptr) {
        return;
    }
    if (!chips->ChipsVisible()) {
        SceneObjects::SetActive(_selectablesHolder, false);
        return;
    }
    ShowPooledRows<SelectedFilterButtonView>(
        _filtersPool, chips->Chips(), [this](SelectedFilterButtonView* chip, SelectableTextViewModel*) {
            // Pooled chips come through here again on later updates, so the earlier listener goes
            // first; left in place, it could make one click remove twice.
            chip->RemoveClicked().RemoveListener(this, this);
            chip->RemoveClicked().AddListener(this, [this, chip] { OnRemoveFilter(chip); }, this);
        });
    SceneObjects::SetActive(_selectablesHolder, true);
}

void ActiveFiltersView::OnRemoveFilter(SelectedFilterButtonView* chip)
{
    if (ActiveFiltersViewModel* chips = ViewModel(); chips != nullptr && chip->ViewModel() != nullptr) {
        chips->RemoveChip(chip->ViewModel());
    }
}

}  // namespace folivo::library
