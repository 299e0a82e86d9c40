/*
 * Follows a cover update of the AvailableBooksController and shows its progress in a bar.
 * InitialUpdateViewController starts, cancels and retries the update itself and reports the
 * outcome through its own finished and canceled events. InitialUpdateScreenView starts nothing: it
 * listens from OnNavigatedTo until it is left, and moves on to another screen when the update
 * finishes. Both remember in _subscribedTo the object they listen to, so that Unsubscribe takes
 * the listeners off that same object.
 */
#include "library/screens/initial/InitialUpdateViewController.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/LibraryScreenView.h"
#include "platform/core/Log.h"

namespace folivo::library {

namespace {
// Tags of this controller's listeners on the catalogue owner's events.
const char kStarted = 0;
// All four hold 0; what tells the listeners apart is the address handed over with each, so they
// must stay separate objects. Both classes below use them.
const char kProgress = 0;
const char kFinished = 0;
const char kError = 0;
}  // namespace

// Resolved from the container on first use and then kept. The result can be null, which is why the
// callers test it.
AvailableBooksController* InitialUpdateViewController::Books()
{
    if (!_availableBooksController) {
        _availableBooksController = Container::Resolve<AvailableBooksController>();
    }
    return _availableBooksController;
}

void InitialUpdateViewController::SetBar(float progress)
{
    if (_progressBarView) {
        _progressBarView->SetProgress(progress);
    }
}

// With no controller to ask, neither callback is called.
void InitialUpdateViewController::GetUpdateSize(std::function<void(qint64)> onUpdateSizeReceived,
                                                std::function<void(std::exception_ptr)> onFail)
{
    if (AvailableBooksController* books = Books()) {
        books->GetUpdateSize(std::move(onUpdateSizeReceived), std::move(onFail));
    }
}

// Dropping the old listeners first lets MakeUpdate run repeatedly without the handlers piling up.
void InitialUpdateViewController::Subscribe()
{
    Unsubscribe();
    AvailableBooksController* books = Books();
    if (books == nullptr) {
        return;
    }
    _subscribedTo = books;
    books->UpdateCoversStarted()->AddListener(this, [] {}, &kStarted);
    books->UpdateCoversProgressChanged()->AddListener(this, [this](float p) { SetBar(p); }, &kProgress);
    books->UpdateCoversFinished()->AddListener(
        this,
        [this] {
            // Unsubscribing comes before the event is raised: a listener of _updateFinished may
            // start another update at once, and unsubscribing after that would strip the new
            // listeners.
            Unsubscribe();
            SetBar(1);
            _updateFinished.Raise();
        },
        &kFinished);
    books->InitialUpdateCoversError()->AddListener(
        this, [this](const std::exception_ptr& error) { OnUpdateCoversError(error); }, &kError);
}

void InitialUpdateViewController::Unsubscribe()
{
    if (AvailableBooksController* books = _subscribedTo) {
        books->UpdateCoversStarted()->RemoveListener(this, &kStarted);
        books->UpdateCoversProgressChanged()->RemoveListener(this, &kProgress);
        books->UpdateCoversFinished()->RemoveListener(this, &kFinished);
        books->InitialUpdateCoversError()->RemoveListener(this, &kError);
    }
    _subscribedTo = nullptr;
}

// The listeners are in place before the download starts, so that events raised during the call to
// MakeCoverUpdates are not missed.
void InitialUpdateViewController::MakeUpdate()
{
    SetBar(0);
    Subscribe();
    DownloadUpdates();
}

void InitialUpdateViewController::DownloadUpdates()
{
    if (AvailableBooksController* books = Books()) {
        books->MakeCoverUpdates(true);
    }
}

void InitialUpdateViewController::CancelUpdate()
{
    // Listeners go first, so that whatever the cancellation raises no longer reaches this
    // controller's handlers.
    Unsubscribe();
    if (AvailableBooksController* books = Books()) {
        books->CancelBooksUpdate();
    }
}

void InitialUpdateViewController::OnUpdateCoversError(const std::exception_ptr& error)
{
    Log::Info(QStringLiteral("OnUpdateCoversError()"));
    Log::Info(QStringLiteral("Implent initial ErrorHandling! - - - -"));
    FeedbackPopUpHandle* popUp =
        LibraryFeedback::ShowPopUp(FilesController::GetFeedbackPopUpViewModelForUnqueuedLoadingError(error));
    // Confirming retries with DownloadUpdates alone, since an error leaves the listeners of
    // MakeUpdate in place. Cancelling ends the attempt, so there they are removed before
    // _updateCanceled is raised.
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters&) { DownloadUpdates(); });
    popUp->CancelClicked.AddListener(this, [this](const CustomParameters&) {
        Unsubscribe();
        _updateCanceled.Raise();
    });
}

void InitialUpdateScreenView::SetBar(float progress)
{
    if (_progressBarView) {
        _progressBarView->SetProgress(progress);
    }
}

// The counterpart of the subscription in OnNavigatedTo. The error listener sits on
// UpdateCoversErrorEvent here, not on InitialUpdateCoversError as in the controller above, and the
// two places must name the same event.
void InitialUpdateScreenView::Unsubscribe()
{
    if (_subscribedTo) {
        _subscribedTo->UpdateCoversStarted()->RemoveListener(this, &kStarted);
        _subscribedTo->UpdateCoversProgressChanged()->RemoveListener(this, &kProgress);
        _subscribedTo->UpdateCoversFinished()->RemoveListener(this, &kFinished);
        _subscribedTo->UpdateCoversErrorEvent()->RemoveListener(this, &kError);
    }
    _subscribedTo = nullptr;
}

void InitialUpdateScreenView::OnNavigatedFrom(const NavigationParameters& parameters)
{
    NavigationViewBase<ViewModelBase>::OnNavigatedFrom(parameters);
    // Left behind, the screen must not pull the pupil to the library when a later update ends.
    Unsubscribe();
}

void InitialUpdateScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationViewBase<ViewModelBase>::OnNavigatedTo(parameters);
    SetBar(0);
    if (!_availableBooksController) {
        _availableBooksController = Container::Resolve<AvailableBooksController>();
    }
    AvailableBooksController* books = _availableBooksController;
    if (books == nullptr) {
        return;
    }
    // Arriving again without having left would otherwise add a second set of listeners, and the
    // end of one update would navigate twice.
    Unsubscribe();
    _subscribedTo = books;
    books->UpdateCoversStarted()->AddListener(
        this, [] { Log::Info(QStringLiteral("OnUpdateCoversStarted()")); }, &kStarted);
    books->UpdateCoversProgressChanged()->AddListener(this, [this](float p) { SetBar(p); }, &kProgress);
    books->UpdateCoversFinished()->AddListener(
        this,
        [this] {
            Log::Info(QStringLiteral("OnUpdateCoversFinished()"));
            SetBar(1);
            // The target is chosen when the update ends, not on arrival, so books added by then
            // count: with books in the library the library screen opens, otherwise, or if the
            // controller is gone, the book selection menu.
            const bool library = _availableBooksController && _availableBooksController->LibraryContainsBooks();
            if (library) {
                NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters(), true, true);
            } else {
                NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(NavigationParameters(), true, true);
            }
        },
        &kFinished);
    books->UpdateCoversErrorEvent()->AddListener(
        this,
        [] {
            Log::Info(QStringLiteral("OnUpdateCoversError()"));
            Log::Info(QStringLiteral("Implent initial ErrorHandling! - - - -"));
        },
        &kError);
}

}  // namespace folivo::library
