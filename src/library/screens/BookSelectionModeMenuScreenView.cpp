/*
 * Passes navigation to the QML side: the view model carries whether the screen can go back, which
 * also gates the back key, and the view keeps the forward navigation's "showInitialUpdate" flag.
 */
#include "library/screens/BookSelectionModeMenuScreenView.h"

#include "frame/navigation/NavigationHelper.h"

namespace folivo::library {

BookSelectionModeScreenViewModel::BookSelectionModeScreenViewModel(QObject* parent) : ViewModelBase(parent)
{
    // SetProperty reports through propertySet; without this link bindings on canNavigateBack would
    // keep their first value.
    connect(this, &ViewModelBase::propertySet, this, &BookSelectionModeScreenViewModel::changed);
}

void BookSelectionModeMenuScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
    if (ViewModel() != nullptr) {
        ViewModel()->SetCanNavigateBack(NavigationHelper::CanNavigateBack());
    }
    if (parameters.NavigatesForward()) {
        _showInitialUpdate = parameters.GetValue<bool>(QStringLiteral("showInitialUpdate"));
        emit navigated();
    }
}

void BookSelectionModeMenuScreenView::OnBackPressed()
{
    if (ViewModel() != nullptr && ViewModel()->CanNavigateBack()) {
        NavigationView::OnBackPressed();
    }
}

}  // namespace folivo::library
