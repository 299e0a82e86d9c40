/*
 * Runs a book's update behind a panel and shows its progress. PrepareUpdate stores the book and
 * shows the panel; once that is complete, the listener from OnCreate starts the coroutine that
 * awaits the update. Progress and completion arrive through two event subscriptions, and
 * completion closes the pop-ups and navigates back. A failure opens a pop-up that leads either to
 * a retry or to a cancel confirmation. The cancel flag keeps a failure after a confirmed cancel
 * from being reported as an error.
 */
#include "library/screens/book/BookUpdateScreenController.h"

#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace folivo::library {

namespace {
// Tags of the two subscriptions, so that each exists once.
const int kProgressTag = 0;
// Both tags hold 0; it is their addresses that are passed as tags, and those differ.
const int kFinishedTag = 0;
}  // namespace

BookUpdateScreenController::~BookUpdateScreenController()
{
    // The event listeners capture this object, so they are removed before it goes.
    Unsubscribe();
}

void BookUpdateScreenController::OnCreate()
{
    if (_panel != nullptr) {
        // The address of _startOnShow serves as the listener's tag, while its value says whether a
        // prepared update is waiting.
        _panel->ShowCompleted()->RemoveListener(this, &_startOnShow);
        _panel->ShowCompleted()->AddListener(
            this,
            [this] {
                // Only the show that a prepared update waits for starts it; a screen shown again does not.
                if (_startOnShow) {
                    // Cleared before the start, so a further completed show finds nothing waiting.
                    _startOnShow = false;
                    UpdatePublication();
                }
            },
            &_startOnShow);
    }
}

// Turns a fraction into a whole percentage of at least 1. With the default rounding mode, halves
// go to the even number: 0.125 gives 12 and 0.375 gives 38. 0 and 0.004 both give 1, as do NaN and
// infinity, which are taken as 0 first. There is no upper limit here.
int BookUpdateScreenController::PercentOf(double value)
{
    const double p = std::isfinite(value) ? std::nearbyint(value * 100.0) : 0.0;
    return std::max(1, static_cast<int>(p));
}

QColor BookUpdateScreenController::Color() const
{
    return _publicationViewModel ? _publicationViewModel->Color() : QColor(0, 0, 0);
}

QColor BookUpdateScreenController::ProgressBarBackgroundColor() const
{
    QColor c = Color();
    c.setAlphaF(static_cast<float>(_progressBarBackgroundAlpha));
    return c;
}

QString BookUpdateScreenController::BookTitle() const
{
    return _publicationViewModel ? _publicationViewModel->Title() : QString();
}

void BookUpdateScreenController::PrepareUpdate(PublicationViewModel* publicationViewModel)
{
    _feedbackUpdateErrorPopUpController = nullptr;
    _feedbackUpdateCancelPopUpController = nullptr;
    _publicationViewModel = publicationViewModel;
    SetupContent();
    if (_panel != nullptr) {
        // Set before Show, so that the flag is already there whenever the completed show is
        // reported.
        _startOnShow = true;
        _panel->Show(true, NavigationDirection::Forward);
    } else {
        // Without a panel there is no completed show to wait for, so the update starts directly.
        UpdatePublication();
    }
}

void BookUpdateScreenController::SetupContent()
{
    // The progress value becomes 0, but its text reads "1%" because of the lower limit in
    // PercentOf.
    SetDownloadProgress(0);
    if (_buttonCancel && _buttonCancel->ViewModel() != nullptr) {
        _buttonCancel->ViewModel()->SetHighlightColor(Color());
    }
    emit lookChanged();
}

void BookUpdateScreenController::SetDownloadProgress(double value)
{
    _progress = value;
    _progressText = QString::number(PercentOf(value)) + QStringLiteral("%");
    emit progressChanged();
}

void BookUpdateScreenController::UpdatePublication()
{
    // The returned task is not kept, so nobody waits for the result here; the coroutine itself
    // catches standard exceptions and reports them.
    PerformUpdatePublicationAsync();
}

void BookUpdateScreenController::Subscribe()
{
    // A failed attempt leaves its subscriptions in place, so a retry drops them before adding new
    // ones.
    Unsubscribe();
    if (FilesController* files = FilesController::Instance()) {
        files->UpdateProgessEvent()->AddListener(this, [this] { OnProgressUpdatingBookData(); }, &kProgressTag);
    }
    if (_publicationViewModel) {
        _publicationViewModel->DownloadProcessFinished()->AddListener(
            this, [this] { OnUpdateFinished(); }, &kFinishedTag);
    }
}

void BookUpdateScreenController::Unsubscribe()
{
    if (FilesController* files = FilesController::Instance()) {
        files->UpdateProgessEvent()->RemoveListener(this, &kProgressTag);
    }
    if (_publicationViewModel) {
        _publicationViewModel->DownloadProcessFinished()->RemoveListener(this, &kFinishedTag);
    }
}

Task<> BookUpdateScreenController::PerformUpdatePublicationAsync()
{
    // Reset for each attempt, so that a failure of this one is shown.
    _updateIsCanceled = false;
    SetDownloadProgress(0);
    Subscribe();
    QPointer<PublicationViewModel> book = _publicationViewModel;
    std::exception_ptr failure;
    try {
        if (!book) {
            // Thrown inside the try block so that a missing book takes the same path as a failed
            // update.
            throw std::runtime_error("No book to update.");
        }
        co_await book->MakeUpdate();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        // After a confirmed cancel the screen has already been left, so a failure that follows it
        // stays silent.
        if (!_updateIsCanceled) {
            // The subscriptions stay for the retry.
            ShowErrorFeedback(failure);
        }
        co_return;
    }
    Unsubscribe();
}

void BookUpdateScreenController::OnProgressUpdatingBookData()
{
    if (FilesController* files = FilesController::Instance()) {
        // The event brings no value with it; the overall progress is read from the files
        // controller.
        SetDownloadProgress(files->GetDownloadProgressAllOverProgress());
    }
}

// Pop-ups are closed and the listeners removed before the screen is left. Progress is set to 1,
// shown as "100%", and those waiting for the finished event are told last, after the step back was
// requested.
void BookUpdateScreenController::OnUpdateFinished()
{
    Log::Info(QStringLiteral("BookUpdateScreenController OnUpdateFinished"));
    CloseErrorPopUp();
    CloseCancelPopUp();
    Unsubscribe();
    SetDownloadProgress(1);
    NavigationHelper::NavigateBack(true);
    _updatedFinished.Raise();
}

void BookUpdateScreenController::HandleErrorOnBookUpdate(const std::exception_ptr& error)
{
    ShowErrorFeedback(error);
}

void BookUpdateScreenController::CloseErrorPopUp()
{
    if (_feedbackUpdateErrorPopUpController) {
        _feedbackUpdateErrorPopUpController->Close();
    }
    _feedbackUpdateErrorPopUpController = nullptr;
}

void BookUpdateScreenController::CloseCancelPopUp()
{
    if (_feedbackUpdateCancelPopUpController) {
        _feedbackUpdateCancelPopUpController->Close();
    }
    _feedbackUpdateCancelPopUpController = nullptr;
}

void BookUpdateScreenController::ShowErrorFeedback(const std::exception_ptr& error)
{
    // A cancel question still open refers to an attempt that has just failed, so the error takes
    // its place.
    CloseCancelPopUp();
    FeedbackPopUpContent content = FilesController::GetFeedbackPopUpViewModelForUnqueuedLoadingError(error);
    content.ConfirmButtonText = Language::Text(QStringLiteral("yes"));
    content.HighlightColor = Color();
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(std::move(content), CustomParameters(), true);
    _feedbackUpdateErrorPopUpController = popUp;
    if (popUp == nullptr) {
        return;
    }
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters&) {
        // The handle is forgotten before the retry starts, so later clean-up does not close a
        // pop-up that was already answered.
        _feedbackUpdateErrorPopUpController = nullptr;
        UpdatePublication();
    });
    popUp->CancelClicked.AddListener(this, [this](const CustomParameters&) {
        _feedbackUpdateErrorPopUpController = nullptr;
        // True, because the update has failed by now: whoever then declines to cancel needs it
        // started again.
        ShowFeedbackOnCancel(true);
    });
}

void BookUpdateScreenController::OnClickCancel()
{
    Log::Info(QStringLiteral("OnClickCancel()"));
    // False, because declining here just lets the current update go on.
    ShowFeedbackOnCancel(false);
}

void BookUpdateScreenController::ShowFeedbackOnCancel(bool restartUpdateOnCancelTheFeedback)
{
    Log::Info(QStringLiteral("ShowFeedbackOnCancel() restartUpdateOnCancelTheFeedback : ") +
              (restartUpdateOnCancelTheFeedback ? QStringLiteral("True") : QStringLiteral("False")));
    // One confirmation at a time: a second request replaces the first.
    CloseCancelPopUp();
    FeedbackPopUpContent content;
    content.MessageText = Language::Text(QStringLiteral("cancelBookUpdate"));
    content.ConfirmButtonText = Language::Text(QStringLiteral("yes"));
    content.HighlightColor = Color();
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(std::move(content), CustomParameters(), true);
    _feedbackUpdateCancelPopUpController = popUp;
    if (popUp == nullptr) {
        return;
    }
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters&) { OnConfirmCancelUpdate(); });
    // The flag is captured by value, since the click comes after this method has returned.
    popUp->CancelClicked.AddListener(this, [this, restartUpdateOnCancelTheFeedback](const CustomParameters&) {
        if (restartUpdateOnCancelTheFeedback) {
            OnCancelTheCancelFeedbackAndRestartUpdate();
        } else {
            OnCancelTheCancelFeedbackWithoutRestart();
        }
    });
}

void BookUpdateScreenController::OnConfirmCancelUpdate()
{
    Log::Info(QStringLiteral("OnConfirmCancelUpdate"));
    // Set before CancelUpdate, so that a failure caused by the cancel finds the flag and opens no
    // error pop-up.
    _updateIsCanceled = true;
    _feedbackUpdateCancelPopUpController = nullptr;
    // An error pop-up still open below the confirmation would outlive the screen.
    CloseErrorPopUp();
    // Done before the cancel, so that a finished event raised by it does not run OnUpdateFinished
    // and navigate back as well.
    Unsubscribe();
    if (_publicationViewModel) {
        _publicationViewModel->CancelUpdate();
    }
    // A confirmed cancel goes back two steps, whereas a finished update goes back one.
    NavigationHelper::NavigateBack(true);
    NavigationHelper::NavigateBack(true);
}

void BookUpdateScreenController::OnCancelTheCancelFeedbackWithoutRestart()
{
    Log::Info(QStringLiteral("OnCancelTheCancelFeedbackWithoutRestart"));
    _feedbackUpdateCancelPopUpController = nullptr;
}

void BookUpdateScreenController::OnCancelTheCancelFeedbackAndRestartUpdate()
{
    Log::Info(QStringLiteral("OnCancelTheCancelFeedbackAndRestartUpdate"));
    _feedbackUpdateCancelPopUpController = nullptr;
    // Starts a whole new attempt, which resets the progress and the cancel flag.
    UpdatePublication();
}

// Forgets the pop-ups without closing them and hides the panel; it neither cancels the update nor
// removes the subscriptions.
void BookUpdateScreenController::HidePanel()
{
    _feedbackUpdateErrorPopUpController = nullptr;
    _feedbackUpdateCancelPopUpController = nullptr;
    if (_panel != nullptr) {
        _panel->Hide(true, NavigationDirection::Forward);
    }
}

}  // namespace folivo::library
