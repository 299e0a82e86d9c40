#pragma once

#include "library/model/BooksMeta.h"

#include <QList>
#include <QPointer>

namespace folivo::library {

class PublicationViewModel;
class ContentViewModel;

// The library's state for the life of the process: the books in catalogue order, the catalogue read last, the
// selections and the flags of the catalogue and cover update. Main thread only.
class AppState {
public:
    AppState() = delete;

    static bool IsWaitingForMakingCoverUpdates() { return _isWaitingForMakingCoverUpdates; }
    static void SetIsWaitingForMakingCoverUpdates(bool value) { _isWaitingForMakingCoverUpdates = value; }
    static bool IsMakingCoverUpdates() { return _isMakingCoverUpdates; }
    static void SetIsMakingCoverUpdates(bool value) { _isMakingCoverUpdates = value; }
    static bool LatestCoverUpdateProcessIsOrWasInitial() { return _latestCoverUpdateProcessIsOrWasInitial; }
    static void SetLatestCoverUpdateProcessIsOrWasInitial(bool value)
    {
        _latestCoverUpdateProcessIsOrWasInitial = value;
    }
    static bool BooksListMustBeRebuilt() { return _booksListMustBeRebuilt; }
    static void SetBooksListMustBeRebuilt(bool value) { _booksListMustBeRebuilt = value; }

    // Selecting a book remembers its directory under "lastSelectedPublication"; clearing forgets it. A view
    // model that is destroyed while selected reads as none.
    static PublicationViewModel* CurrentSelectedPublicationViewModel();
    static void SetCurrentSelectedPublicationViewModel(PublicationViewModel* viewModel);
    static ContentViewModel* CurrentSelectedContentViewModel();
    static void SetCurrentSelectedContentViewModel(ContentViewModel* viewModel);

    // Changed in place only, so that the screens' references stay valid.
    static QList<PublicationViewModel*>& PublicationViewModels() { return _publicationViewModels; }

    // The catalogue read last; null before the first read and when it could not be read.
    static inline BooksMetaDataPtr BooksMetaData;

    // Back to the values of a fresh start.
    static void Reset();

private:
    static inline bool _isWaitingForMakingCoverUpdates = false;
    static inline bool _isMakingCoverUpdates = false;
    static inline bool _latestCoverUpdateProcessIsOrWasInitial = false;
    static inline bool _booksListMustBeRebuilt = false;
    static QPointer<PublicationViewModel> _currentPublication;
    static QPointer<ContentViewModel> _currentContent;
    static inline QList<PublicationViewModel*> _publicationViewModels;
};

}  // namespace folivo::library
