#include "library/screens/cards/PublicationCardController.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/screens/book/ScreenTypes.h"
#include "library/screens/cards/PublicationCardView.h"

#include <utility>

#if __has_include("library/screens/LibraryScreenController.h")
#include "library/screens/LibraryScreenController.h"
#define FOLIVO_HAS_LIBRARY_SCREEN 1
#endif

namespace folivo::library {

void PublicationCardController::OnContentMenuIconClicked()
{
    PublicationViewModel* vm = _view != nullptr ? _view->ViewModel() : nullptr;
    if (vm == nullptr) {
        return;
    }
    if (vm->IsAppUpdatedRequired()) {
        vm->ShowAppUpdateRequiredHint();
        return;
    }
    if (vm->IsNew()) {
        vm->RemoveIsNewFlag();
    }
    vm->ShowInBookDownloadMenu(true);
}

void PublicationCardController::DeleteAllDownloads()
{
    // The book is bound now: a pooled card may show another one by the time the pupil confirms.
    _confirmBook = _view != nullptr ? _view->ViewModel() : nullptr;
    QPointer<PublicationCardController> self(this);
    ConfirmDeletePopUpController::ShowDeletePublicationContentDialog([self](const CustomParameters& p) {
        if (self) {
            self->OnConfirmDeleteAllDownloads(p);
        }
    });
}

void PublicationCardController::OnConfirmDeleteAllDownloads(const CustomParameters& /*parameters*/)
{
    if (PublicationViewModel* vm = std::exchange(_confirmBook, nullptr)) {
        vm->deleteAll();
    }
}

void PublicationCardController::RemoveFromLibrary()
{
    _confirmBook = _view != nullptr ? _view->ViewModel() : nullptr;
    QPointer<PublicationCardController> self(this);
    ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog([self](const CustomParameters& p) {
        if (self) {
            self->OnConfirmRemoveFromLibrary(p);
        }
    });
}

void PublicationCardController::OnConfirmRemoveFromLibrary(const CustomParameters& /*parameters*/)
{
    PublicationViewModel* vm = std::exchange(_confirmBook, nullptr);
    if (vm == nullptr) {
        return;
    }
    vm->RemoveBookFromLibrary();
    vm->deleteAll();
#ifdef FOLIVO_HAS_LIBRARY_SCREEN
    if (auto* library = Container::Resolve<LibraryScreenController>()) {
        if (NavigationHelper::GetCurrentScreen() != nullptr &&
            NavigationHelper::GetCurrentScreen() == ScreenTypes::Screen(ScreenTypes::LibraryScreenView)) {
            library->BuildPublicationCards();
        } else {
            library->SetMarkRebuildPublicationCards(true);
        }
    }
#endif
}

}  // namespace folivo::library
