/*
 * Runs the add-books screen as a small state machine around _uiMode. The offer (InitialUpdateToDo)
 * leads through the size question (InitialUpdateGetSize) to the download (InitialUpdateRunning)
 * and on to InitialUpdateDone, while a cancel leads back to the offer. The download size is asked
 * asynchronously and kept in _currentInitialUpdateSize, where a negative value means unknown; the
 * answer updates the start button and, in InitialUpdateGetSize, opens the pop-up. OnNavigatedTo
 * picks the first mode, and the scan and browse buttons check the catalogue before they navigate.
 */
#include "library/screens/BookSelectionModeScreenController.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/StringUtil.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/SpritesContainer.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/book/ScreenTypes.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace folivo::library {

namespace {

bool IsLocalBookDataAvailable()
{
    return AvailableBooksController::IsLocalBookDataAvailable();
}

}  // namespace

BookSelectionModeScreenController::BookSelectionModeScreenController(QObject* parent) : Component(parent)
{
}

BookSelectionModeScreenController::~BookSelectionModeScreenController() = default;

void BookSelectionModeScreenController::OnCreate()
{
    // A language change rewrites the start button with the size.
    Language::LanguageChanged().AddListener(this, [this] { WriteSizeOnButton(); });
    WriteSizeOnButton();
}

void BookSelectionModeScreenController::SetCanNavigateBack(bool can)
{
    if (_screenView && _screenView->ViewModel()) {
        _screenView->ViewModel()->SetCanNavigateBack(can);
    }
}

// InitialUpdateGetSize takes the default branch together with InitialUpdateToDo, so the offer's
// headline stays while the size is being asked.
QString BookSelectionModeScreenController::HeadlineKey() const
{
    switch (_uiMode) {
        case InitialUpdateDone:
            return QStringLiteral("addBooksHeadline");
        case InitialUpdateRunning:
            return QStringLiteral("initialDownloadRunningHeadline");
        default:
            return QStringLiteral("initialDownloadHeadline");
    }
}

QString BookSelectionModeScreenController::TextKey() const
{
    switch (_uiMode) {
        case InitialUpdateDone:
            return QStringLiteral("addBooksText");
        case InitialUpdateRunning:
            return QStringLiteral("initialDownloadRunningText");
        default:
            return QStringLiteral("initialDownloadText");
    }
}

// Back navigation is tied to the mode: InitialUpdateGetSize and InitialUpdateRunning switch it
// off, which also makes the view ignore the back key. The other two modes ask NavigationHelper
// afresh. Change the mode through here, since a bare write to _uiMode would leave QML and the back
// button behind.
void BookSelectionModeScreenController::SetUiMode(UiMode mode)
{
    _uiMode = mode;
    emit uiModeChanged();
    if (mode == InitialUpdateDone || mode == InitialUpdateToDo) {
        SetCanNavigateBack(NavigationHelper::CanNavigateBack());
        if (mode == InitialUpdateToDo) {
            WriteSizeOnButton();
        }
    } else {
        SetCanNavigateBack(false);
    }
}

// Without the outside request, a screen that cannot go back shows InitialUpdateDone even with no
// catalogue, and starts a background check only if there is one. A screen that can go back needs a
// catalogue whose initial covers are complete for InitialUpdateDone. Whatever is left, and each
// forced call, ends in the offer with a fresh size question.
void BookSelectionModeScreenController::SetUpMode(bool forceInitialUpdateFromOutside)
{
    if (!forceInitialUpdateFromOutside) {
        if (!NavigationHelper::CanNavigateBack()) {
            SetUiMode(InitialUpdateDone);
            if (IsLocalBookDataAvailable()) {
                SubscribeBackgroundUpdates(true);
                if (!AppState::IsMakingCoverUpdates() && !AppState::IsWaitingForMakingCoverUpdates()) {
                    StartCoverUpdates(false);
                }
            }
            return;
        }
        if (IsLocalBookDataAvailable() && !AvailableBooksController::InitialCoverUpdatesAreIncomplete()) {
            SetUiMode(InitialUpdateDone);
            return;
        }
    }
    SetUiMode(InitialUpdateToDo);
    RefreshDownloadSizeForInitialUpdate();
}

void BookSelectionModeScreenController::WriteSizeOnButton()
{
    // Below zero means no known size, so the fallback stands in; a known size of 0 is shown as 0.
    // With the defaults, -1 gives 3 * 1024 * 1024 = 3145728 bytes, whose text replaces "XX". The
    // template is read anew each time, so a new language takes effect.
    const int bytes = _currentInitialUpdateSize < 0 ? _fallbackInitialUpdateSize : _currentInitialUpdateSize;
    QString text = Language::Text(_makeInitialUpdateButtonTextId);
    _startButtonText = text.replace(QStringLiteral("XX"), BytesToKBOrMBParser::GetBytesProgressAsText(bytes));
    emit startButtonTextChanged();
}

void BookSelectionModeScreenController::RefreshDownloadSizeForInitialUpdate()
{
    // One question at a time: a second call relies on the pending answer. Both answer methods
    // clear the flag, otherwise the size could not be asked again.
    if (_isCheckingForUpdateSize) {
        return;
    }
    _currentInitialUpdateSize = -1;
    _isCheckingForUpdateSize = true;
    AskUpdateSize();
}

void BookSelectionModeScreenController::OnUpdateSizeReceived(int bytes)
{
    _isCheckingForUpdateSize = false;
    _currentInitialUpdateSize = bytes;
    WriteSizeOnButton();
    if (_uiMode == InitialUpdateGetSize) {
        ShowDownloadSizePopUp(bytes);
    }
}

void BookSelectionModeScreenController::OnUpdateSizeFailed(const std::exception_ptr& error)
{
    _isCheckingForUpdateSize = false;
    WriteSizeOnButton();
    // A failure is reported only to a user who is waiting for the size; otherwise the button just
    // shows the fallback. Confirming asks again with the mode still InitialUpdateGetSize, so a
    // later answer opens the size pop-up.
    if (_uiMode != InitialUpdateGetSize) {
        return;
    }
    _popUp = LibraryFeedback::ShowPopUp(FilesController::GetFeedbackPopUpViewModelForUnqueuedLoadingError(error));
    if (_popUp) {
        _popUp->ConfirmClicked.AddListener(this,
                                           [this](const CustomParameters&) { RefreshDownloadSizeForInitialUpdate(); });
        _popUp->CancelClicked.AddListener(this, [this](const CustomParameters&) { OnClickCancelInitialUpdate(); });
    }
}

FeedbackPopUpHandle* BookSelectionModeScreenController::ShowDownloadSizePopUp(int bytes)
{
    const float megabytes = BytesToKBOrMBParser::GetBytesAsMB(bytes);
    // Both conditions must hold: exactly 5.0 gets the plain size message, and so does 20.0 on a
    // local network, while 20.0 on another connection gets the Wi-Fi hint.
    const bool mobileData = megabytes > 5.0f && Device::Current().InternetReachability() != Reachability::LocalArea;
    FeedbackPopUpContent content;
    content.HeadlineText = Language::Text(QStringLiteral("headlineLoadMaterials"));
    QString message = Language::Text(mobileData ? QStringLiteral("hintMissingWiFiOnInitialDownload")
                                                : QStringLiteral("hintDownloadSizeOnInitialDownload"));
    content.MessageText = message.replace(QStringLiteral("XX"), BytesToKBOrMBParser::GetBytesProgressAsText(bytes));
    content.ConfirmButtonText = Language::Text(QStringLiteral("buttonDownloadNow"));
    content.CancelButtonText = Language::Text(QStringLiteral("button_cancel"));
    if (SpritesContainer* sprites = SpritesContainer::Instance()) {
        content.ConfirmButtonSprite = sprites->DownloadIcon();
    }
    _popUp = LibraryFeedback::ShowPopUp(content);
    if (_popUp) {
        _popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters&) { DownloadInitialDataNow(); });
        _popUp->CancelClicked.AddListener(this, [this](const CustomParameters&) { OnClickCancelInitialUpdate(); });
    }
    return _popUp;
}

void BookSelectionModeScreenController::OnClickStartInitialUpdate()
{
    if (!_showPopUpDownloadSizeBeforeUpdate) {
        DownloadInitialDataNow();
        return;
    }
    // The mode is set before the size is looked at, because OnUpdateSizeReceived opens the pop-up
    // only in InitialUpdateGetSize. If a question is already pending, its answer then opens it.
    SetUiMode(InitialUpdateGetSize);
    if (_currentInitialUpdateSize < 0) {
        // The pop-up follows the answer.
        RefreshDownloadSizeForInitialUpdate();
    } else {
        ShowDownloadSizePopUp(_currentInitialUpdateSize);
    }
}

void BookSelectionModeScreenController::DownloadInitialDataNow()
{
    if (_initialUpdateViewController) {
        // Removing before adding keeps one listener per event when a download is started again.
        // The member addresses serve as the listeners' keys, so the removals in the two outcome
        // methods must use the same ones.
        _initialUpdateViewController->UpdateFinished()->RemoveListener(this, &_initialUpdateViewController);
        _initialUpdateViewController->UpdateFinished()->AddListener(
            this, [this] { OnInitialUpdateFinished(); }, &_initialUpdateViewController);
        _initialUpdateViewController->UpdateCanceled()->RemoveListener(this, &_uiMode);
        _initialUpdateViewController->UpdateCanceled()->AddListener(
            this, [this] { OnInitialUpdateCanceled(); }, &_uiMode);
    }
    // Listeners and mode are in place before MakeUpdate(), so an outcome reported during that call
    // is received and its mode is not overwritten by InitialUpdateRunning.
    SetUiMode(InitialUpdateRunning);
    if (_initialUpdateViewController) {
        _initialUpdateViewController->MakeUpdate();
    }
}

void BookSelectionModeScreenController::OnInitialUpdateFinished()
{
    if (_initialUpdateViewController) {
        _initialUpdateViewController->UpdateFinished()->RemoveListener(this, &_initialUpdateViewController);
        _initialUpdateViewController->UpdateCanceled()->RemoveListener(this, &_uiMode);
    }
    SetUiMode(InitialUpdateDone);
}

void BookSelectionModeScreenController::OnInitialUpdateCanceled()
{
    if (_initialUpdateViewController) {
        _initialUpdateViewController->UpdateFinished()->RemoveListener(this, &_initialUpdateViewController);
        _initialUpdateViewController->UpdateCanceled()->RemoveListener(this, &_uiMode);
    }
    SetUiMode(InitialUpdateToDo);
    RefreshDownloadSizeForInitialUpdate();
}

// Also the cancel path of both pop-ups, so CancelUpdate() can be called before a download was
// started. If it reports the cancel at once, OnInitialUpdateCanceled has already done the two
// steps below, and repeating them ends in the same mode.
void BookSelectionModeScreenController::OnClickCancelInitialUpdate()
{
    CancelInitialDownload();
    SetUiMode(InitialUpdateToDo);
    RefreshDownloadSizeForInitialUpdate();
}

// A running update is left alone. A missing catalogue or incomplete initial covers call for an
// initial update; otherwise a normal one starts if covers are incomplete or none is waiting to
// run. Complete covers with an update already waiting start nothing.
void BookSelectionModeScreenController::CheckIfCoverUpdateMustBeRestartedOrCanBeChecked()
{
    if (AppState::IsMakingCoverUpdates()) {
        return;
    }
    if (!IsLocalBookDataAvailable() || AvailableBooksController::InitialCoverUpdatesAreIncomplete()) {
        StartCoverUpdates(true);
        return;
    }
    if (AvailableBooksController::CoverUpdatesAreIncomplete() || !AppState::IsWaitingForMakingCoverUpdates()) {
        StartCoverUpdates(false);
    }
}

void BookSelectionModeScreenController::OnClickScanCoverButton()
{
    CheckIfCoverUpdateMustBeRestartedOrCanBeChecked();
    ScreenTypes::ClickSceneButton(_scanCoverButton, QStringLiteral("the cover scan"));
}

void BookSelectionModeScreenController::OnClickShowAvailableBooksButton()
{
    CheckIfCoverUpdateMustBeRestartedOrCanBeChecked();
    if (_showAvailableBooksButton) {
        _showAvailableBooksButton->OnClick();
    } else {
        Log::Warning(QStringLiteral("The add-books screen has no button to the list of all books"));
    }
}

AvailableBooksController* BookSelectionModeScreenController::Books() const
{
    return _availableBooksController ? _availableBooksController.data()
                                     : Container::Resolve<AvailableBooksController>();
}

void BookSelectionModeScreenController::SubscribeBackgroundUpdates(bool on)
{
    // The old subscription goes first, so repeated calls do not add up. It is removed from the
    // remembered controller, since Books() may return a different one by now.
    if (_backgroundUpdatesOf) {
        _backgroundUpdatesOf->UpdateCoversFinished()->RemoveListener(this, &_backgroundUpdatesOf);
        _backgroundUpdatesOf = nullptr;
    }
    AvailableBooksController* books = on ? Books() : nullptr;
    if (books == nullptr) {
        return;
    }
    _backgroundUpdatesOf = books;
    books->UpdateCoversFinished()->AddListener(
        this,
        [this] {
            NavigationScreen* mine = NavigationHelper::GetScreen<BookSelectionModeMenuScreenView>();
            // Rebuilds the view models only while this screen is the current one.
            if (_backgroundUpdatesOf && mine != nullptr && NavigationHelper::GetCurrentScreen() == mine) {
                _backgroundUpdatesOf->BuildOrUpdatePublicationViewModels();
            }
        },
        &_backgroundUpdatesOf);
}

void BookSelectionModeScreenController::StartCoverUpdates(bool initial)
{
    if (AvailableBooksController* books = Books()) {
        books->MakeCoverUpdates(initial);
    }
}

void BookSelectionModeScreenController::AskUpdateSize()
{
    // The answer may come after the screen is destroyed; the QPointer is null then and the answer
    // is dropped.
    QPointer<BookSelectionModeScreenController> self(this);
    auto received = [self](qint64 bytes) {
        if (self) {
            // Clamped before the cast: 3000000000 bytes become 2147483647, where a bare cast could
            // turn negative and read as unknown.
            self->OnUpdateSizeReceived(static_cast<int>(std::min<qint64>(bytes, std::numeric_limits<int>::max())));
        }
    };
    auto failed = [self](const std::exception_ptr& error) {
        if (self) {
            self->OnUpdateSizeFailed(error);
        }
    };
    if (_initialUpdateViewController) {
        _initialUpdateViewController->GetUpdateSize(received, failed);
    } else if (AvailableBooksController* books = Books()) {
        books->GetUpdateSize(received, failed);
    } else {
        // With nobody to ask, no answer will clear the flag, and leaving it set would block later
        // questions.
        _isCheckingForUpdateSize = false;
    }
}

void BookSelectionModeScreenController::CancelInitialDownload()
{
    if (_initialUpdateViewController) {
        _initialUpdateViewController->CancelUpdate();
    }
}

void BookSelectionModeScreenController::OnNavigatedTo(const NavigationParameters& parameters)
{
    // Only a forward navigation chooses the mode; coming back keeps the one the screen had.
    if (parameters.NavigatesForward()) {
        SetUpMode(parameters.GetValue<bool>(QStringLiteral("showInitialUpdate")));
    }
    _animationPlaying = true;
    emit animationChanged();
}

void BookSelectionModeScreenController::OnNavigatedFrom(const NavigationParameters&)
{
    SubscribeBackgroundUpdates(false);
}

void BookSelectionModeScreenController::OnNavigatedFromComplete(const NavigationParameters&)
{
    // Stopped here and not in OnNavigatedFrom, so the animation goes on while the screen is still
    // leaving.
    _animationPlaying = false;
    emit animationChanged();
}

}  // namespace folivo::library
