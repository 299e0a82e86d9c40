/*
 * Holds the state of one book update for the QML scene: the panel, the book, the shown progress
 * and the pop-ups open now. BookUpdateScreenView hands in the book through PrepareUpdate on a
 * forward navigation and sends the back key to OnClickCancel. The scene reads the properties,
 * which refresh in two groups: lookChanged for what depends on the book, progressChanged for the
 * bar and its text. Objects held by QPointer may be null at any read.
 */
#pragma once

#include "frame/navigation/Panel.h"
#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "ui/widgets/ColoredButtons.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>

#include <exception>

// A property below has the type PublicationViewModel*, which is only forward declared here. The
// code that moc generates needs the full type, and this gives it the include without passing it on
// to everyone who includes this header.
Q_MOC_INCLUDE("library/viewmodels/PublicationViewModel.h")

namespace folivo::library {

class FeedbackPopUpHandle;
class PublicationViewModel;

// Runs the update of one library book and shows its progress in the book's colour; the user may cancel it
// (after a confirmation) or, after an error, try again. The book detail screen opens it and hears
// UpdatedFinished.
class BookUpdateScreenController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
    Q_PROPERTY(double _progressBarBackgroundAlpha MEMBER _progressBarBackgroundAlpha)
    Q_PROPERTY(folivo::OutlinedColoredButtonView* _buttonCancel MEMBER _buttonCancel)
    Q_PROPERTY(folivo::SceneEvent* _updatedFinished READ UpdatedFinished CONSTANT)
    Q_PROPERTY(QColor color READ Color NOTIFY lookChanged)
    Q_PROPERTY(QColor progressBarBackgroundColor READ ProgressBarBackgroundColor NOTIFY lookChanged)
    Q_PROPERTY(double progress READ Progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ ProgressText NOTIFY progressChanged)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY lookChanged)
    Q_PROPERTY(folivo::library::PublicationViewModel* publication READ Publication NOTIFY lookChanged)
public:
    using Component::Component;
    ~BookUpdateScreenController() override;

    // Points into this object: the caller must not delete it or keep it longer than the controller
    // lives.
    VoidEvent* UpdatedFinished() { return &_updatedFinished; }

    void PrepareUpdate(PublicationViewModel* publicationViewModel);
    Q_INVOKABLE void OnClickCancel();
    Q_INVOKABLE void UpdatePublication();
    void HandleErrorOnBookUpdate(const std::exception_ptr& error);
    void HidePanel();
    // A panel that is not yet set, or already destroyed, counts as closed.
    bool PanelIsOpen() const { return _panel != nullptr && _panel->IsOpen(); }

    void SetupContent();
    void SetDownloadProgress(double value);
    static int PercentOf(double value);

    // The pop-ups open now, for the back key and for tests.
    FeedbackPopUpHandle* ErrorPopUp() const { return _feedbackUpdateErrorPopUpController; }
    FeedbackPopUpHandle* CancelPopUp() const { return _feedbackUpdateCancelPopUpController; }
    bool UpdateIsCanceled() const { return _updateIsCanceled; }

    QColor Color() const;
    QColor ProgressBarBackgroundColor() const;
    double Progress() const { return _progress; }
    // Shares its notify signal with Progress, so a change has to write both values before
    // progressChanged goes out.
    QString ProgressText() const { return _progressText; }
    QString BookTitle() const;
    PublicationViewModel* Publication() const { return _publicationViewModel; }
    void SetPanel(Panel* panel) { _panel = panel; }

signals:
    void lookChanged();
    void progressChanged();

protected:
    void OnCreate() override;

private:
    Task<> PerformUpdatePublicationAsync();
    void Subscribe();
    void Unsubscribe();
    void OnProgressUpdatingBookData();
    void OnUpdateFinished();
    void ShowErrorFeedback(const std::exception_ptr& error);
    void ShowFeedbackOnCancel(bool restartUpdateOnCancelTheFeedback);
    void OnConfirmCancelUpdate();
    void OnCancelTheCancelFeedbackWithoutRestart();
    void OnCancelTheCancelFeedbackAndRestartUpdate();
    void CloseCancelPopUp();
    void CloseErrorPopUp();

    QPointer<Panel> _panel;
    double _progressBarBackgroundAlpha = 0.2;
    QPointer<OutlinedColoredButtonView> _buttonCancel;
    // Not owned. QPointer turns null when the view model is destroyed, so Publication may return
    // null even after a book was prepared.
    QPointer<PublicationViewModel> _publicationViewModel;
    VoidEvent _updatedFinished;
    QPointer<FeedbackPopUpHandle> _feedbackUpdateErrorPopUpController;
    QPointer<FeedbackPopUpHandle> _feedbackUpdateCancelPopUpController;
    bool _updateIsCanceled = false;
    bool _startOnShow = false;
    double _progress = 0;
    // The text starts at 1% although _progress starts at 0; the bar and its text are separate
    // values.
    QString _progressText = QStringLiteral("1%");
};

}  // namespace folivo::library
