/*
 * Copies the bound view model's title and mark into the properties that QML reads, and turns a tap
 * into a change of the model's selection state. The tap leaves _marked alone, which is written
 * only in ViewModelUpdated.
 */
#include "library/screens/filters/PredefinedFilterButtonView.h"

namespace folivo::library {

void PredefinedFilterButtonView::ViewModelUpdated()
{
    PredefinedFilterButtonViewModel* button = ViewModel();
    if (button == nullptr) {
        return;
    }
    _title = button->Title();
    _marked = button->SelectionState() == PredefinedFilterButtonViewModel::MarkSelected;
    if (Object() != nullptr) {
        Object()->setObjectName(_objectNamePrefix + _title);
    }
    // One signal serves both properties, so it follows once both fields are set.
    emit buttonChanged();
}

void PredefinedFilterButtonView::OnItemClicked()
{
    if (PredefinedFilterButtonViewModel* button = ViewModel()) {
        button->SetSelectionState(button->SelectionState() == PredefinedFilterButtonViewModel::Selectable
                                      ? PredefinedFilterButtonViewModel::MarkSelected
                                      : PredefinedFilterButtonViewModel::Selectable);
    }
}

}  // namespace folivo::library
