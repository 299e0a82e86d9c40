#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "library/files/AvailableBooksController.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/NavigationButtons.h"
#include "library/screens/initial/InitialUpdateViewController.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>

#include <exception>

namespace folivo::library {

class FeedbackPopUpHandle;

// The add-books screen: scan a cover or browse all books; before any catalogue exists, the offer of the first
// download of catalogue and covers with its size, and that download running. As the root with a catalogue it
// starts a background check for a newer catalogue.
class BookSelectionModeScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::BookSelectionModeMenuScreenView* _screenView MEMBER _screenView)
    Q_PROPERTY(
        folivo::library::InitialUpdateViewController* _initialUpdateViewController MEMBER _initialUpdateViewController)
    // The catalogue owner; the registered one when not set.
    Q_PROPERTY(folivo::library::AvailableBooksController* _availableBooksController MEMBER _availableBooksController)
    Q_PROPERTY(int _fallbackInitialUpdateSize MEMBER _fallbackInitialUpdateSize)
    Q_PROPERTY(bool _showPopUpDownloadSizeBeforeUpdate MEMBER _showPopUpDownloadSizeBeforeUpdate)
    // The browse button's navigation, after the catalogue check.
    Q_PROPERTY(folivo::library::NavigateToBookSelectionScreenButton* _showAvailableBooksButton MEMBER
                   _showAvailableBooksButton)
    // The cover scan's entry (a button component of the scan screen's layer), after the catalogue check.
    Q_PROPERTY(QObject* _scanCoverButton MEMBER _scanCoverButton)
    Q_PROPERTY(QString _makeInitialUpdateButtonTextId MEMBER _makeInitialUpdateButtonTextId)
    Q_PROPERTY(UiMode uiMode READ Mode NOTIFY uiModeChanged)
    Q_PROPERTY(QString startButtonText READ StartButtonText NOTIFY startButtonTextChanged)
    Q_PROPERTY(bool animationPlaying READ AnimationPlaying NOTIFY animationChanged)
    Q_PROPERTY(QString headlineKey READ HeadlineKey NOTIFY uiModeChanged)
    Q_PROPERTY(QString textKey READ TextKey NOTIFY uiModeChanged)
    Q_PROPERTY(bool menuShown READ MenuShown NOTIFY uiModeChanged)
public:
    enum UiMode { InitialUpdateDone = 0, InitialUpdateToDo = 1, InitialUpdateRunning = 2, InitialUpdateGetSize = 3 };
    Q_ENUM(UiMode)

    explicit BookSelectionModeScreenController(QObject* parent = nullptr);
    ~BookSelectionModeScreenController() override;

    UiMode Mode() const { return _uiMode; }
    QString StartButtonText() const { return _startButtonText; }
    bool AnimationPlaying() const { return _animationPlaying; }
    // The text keys of the screen's headline and text: the two ways in once there is a catalogue, else the
    // offer of its first download or that download running.
    QString HeadlineKey() const;
    QString TextKey() const;
    // The menu only while the first download is not running or waiting for its size.
    bool MenuShown() const { return _uiMode == InitialUpdateDone || _uiMode == InitialUpdateToDo; }
    int CurrentInitialUpdateSize() const { return _currentInitialUpdateSize; }
    bool IsCheckingForUpdateSize() const { return _isCheckingForUpdateSize; }
    void SetScreenView(BookSelectionModeMenuScreenView* view) { _screenView = view; }
    void SetShowPopUpDownloadSizeBeforeUpdate(bool show) { _showPopUpDownloadSizeBeforeUpdate = show; }
    void SetFallbackInitialUpdateSize(int bytes) { _fallbackInitialUpdateSize = bytes; }
    void SetInitialUpdateViewController(InitialUpdateViewController* controller)
    {
        _initialUpdateViewController = controller;
    }

    Q_INVOKABLE void OnClickStartInitialUpdate();
    Q_INVOKABLE void OnClickCancelInitialUpdate();
    Q_INVOKABLE void OnClickScanCoverButton();
    Q_INVOKABLE void OnClickShowAvailableBooksButton();

    void SetUiMode(UiMode mode);
    void RefreshDownloadSizeForInitialUpdate();
    // The answers of the size question.
    void OnUpdateSizeReceived(int bytes);
    void OnUpdateSizeFailed(const std::exception_ptr& error);
    // The size pop-up: more than 5 MiB away from a local network asks about mobile data.
    FeedbackPopUpHandle* ShowDownloadSizePopUp(int bytes);
    void DownloadInitialDataNow();
    // The outcome of the initial download.
    void OnInitialUpdateFinished();
    void OnInitialUpdateCanceled();

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters& parameters) override;
    void OnNavigatedFromComplete(const NavigationParameters& parameters) override;

signals:
    void uiModeChanged();
    void startButtonTextChanged();
    void animationChanged();

protected:
    void OnCreate() override;

private:
    void SetUpMode(bool forceInitialUpdateFromOutside);
    void WriteSizeOnButton();
    void CheckIfCoverUpdateMustBeRestartedOrCanBeChecked();
    void SetCanNavigateBack(bool can);
    void SubscribeBackgroundUpdates(bool on);
    // The catalogue owner's part: started, asked and cancelled through it.
    void StartCoverUpdates(bool initial);
    void AskUpdateSize();
    void CancelInitialDownload();

    UiMode _uiMode = InitialUpdateToDo;
    AvailableBooksController* Books() const;

    QPointer<BookSelectionModeMenuScreenView> _screenView;
    QPointer<InitialUpdateViewController> _initialUpdateViewController;
    QPointer<AvailableBooksController> _availableBooksController;
    QString _makeInitialUpdateButtonTextId = QStringLiteral("buttonStartInitialDownload");
    QString _startButtonText;
    int _fallbackInitialUpdateSize = 3 * 1024 * 1024;
    int _currentInitialUpdateSize = -1;
    bool _isCheckingForUpdateSize = false;
    bool _showPopUpDownloadSizeBeforeUpdate = true;
    QPointer<AvailableBooksController> _backgroundUpdatesOf;
    bool _animationPlaying = false;
    QPointer<FeedbackPopUpHandle> _popUp;
    QPointer<NavigateToBookSelectionScreenButton> _showAvailableBooksButton;
    QPointer<QObject> _scanCoverButton;
};

}  // namespace folivo::library
