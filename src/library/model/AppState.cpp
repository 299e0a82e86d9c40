/*
 * Keeps the current selections behind QPointers, mirrors the selected book's directory into the
 * preference store, and puts the shared static state back to its starting values.
 */
#include "library/model/AppState.h"

#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/prefs/PreferenceStore.h"

namespace folivo::library {

namespace {
const QString kLastSelected = QStringLiteral("lastSelectedPublication");
}

QPointer<PublicationViewModel> AppState::_currentPublication;
QPointer<ContentViewModel> AppState::_currentContent;

PublicationViewModel* AppState::CurrentSelectedPublicationViewModel()
{
    return _currentPublication.data();
}

void AppState::SetCurrentSelectedPublicationViewModel(PublicationViewModel* viewModel)
{
    _currentPublication = viewModel;
    // Written without a save: the next explicit save, or the one on exit, keeps it.
    if (viewModel != nullptr && viewModel->PublicationData()) {
        PreferenceStore::Instance().SetString(kLastSelected, viewModel->PublicationData()->directory);
    } else {
        // A view model without publication data has no directory to remember, so it forgets the
        // stored one just as null does.
        PreferenceStore::Instance().DeleteKey(kLastSelected);
    }
}

ContentViewModel* AppState::CurrentSelectedContentViewModel()
{
    return _currentContent.data();
}

void AppState::SetCurrentSelectedContentViewModel(ContentViewModel* viewModel)
{
    _currentContent = viewModel;
}

void AppState::Reset()
{
    _isWaitingForMakingCoverUpdates = false;
    _isMakingCoverUpdates = false;
    _latestCoverUpdateProcessIsOrWasInitial = false;
    _booksListMustBeRebuilt = false;
    // Assigned directly, not through the setter, so the directory remembered in the preference
    // store outlives a reset.
    _currentPublication = nullptr;
    _currentContent = nullptr;
    // The list holds plain pointers, so clearing it destroys no view model.
    _publicationViewModels.clear();
    BooksMetaData = nullptr;
}

}  // namespace folivo::library
