#pragma once

#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/Panel.h"
#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "ui/widgets/ColoredButtons.h"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>

#include <memory>

namespace folivo {

// What a modal pop-up shows: headline, message, a confirm and a cancel button. Icons are names of the
// icon font. Every write notifies, changed or not.
class FeedbackPopUpViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _headlineText READ HeadlineText WRITE SetHeadlineText NOTIFY changed)
    Q_PROPERTY(QString _messageText READ MessageText WRITE SetMessageText NOTIFY changed)
    Q_PROPERTY(QColor _highlightColor READ HighlightColor WRITE SetHighlightColor NOTIFY changed)
    Q_PROPERTY(QString _confirmButtonSprite READ ConfirmButtonSprite WRITE SetConfirmButtonSprite NOTIFY changed)
    Q_PROPERTY(QString _confirmButtonText READ ConfirmButtonText WRITE SetConfirmButtonText NOTIFY changed)
    Q_PROPERTY(QString _cancelButtonSprite READ CancelButtonSprite WRITE SetCancelButtonSprite NOTIFY changed)
    Q_PROPERTY(QString _cancelButtonText READ CancelButtonText WRITE SetCancelButtonText NOTIFY changed)
public:
    explicit FeedbackPopUpViewModel(QObject* parent = nullptr);

    QString HeadlineText() const { return _headlineText; }
    void SetHeadlineText(const QString& v) { Set(_headlineText, v, QStringLiteral("HeadlineText")); }
    QString MessageText() const { return _messageText; }
    void SetMessageText(const QString& v) { Set(_messageText, v, QStringLiteral("MessageText")); }
    QColor HighlightColor() const { return _highlightColor; }
    void SetHighlightColor(const QColor& v) { Set(_highlightColor, v, QStringLiteral("HighlightColor")); }
    QString ConfirmButtonSprite() const { return _confirmButtonSprite; }
    void SetConfirmButtonSprite(const QString& v)
    {
        Set(_confirmButtonSprite, v, QStringLiteral("ConfirmButtonSprite"));
    }
    QString ConfirmButtonText() const { return _confirmButtonText; }
    void SetConfirmButtonText(const QString& v) { Set(_confirmButtonText, v, QStringLiteral("ConfirmButtonText")); }
    QString CancelButtonSprite() const { return _cancelButtonSprite; }
    void SetCancelButtonSprite(const QString& v) { Set(_cancelButtonSprite, v, QStringLiteral("CancelButtonSprite")); }
    QString CancelButtonText() const { return _cancelButtonText; }
    void SetCancelButtonText(const QString& v) { Set(_cancelButtonText, v, QStringLiteral("CancelButtonText")); }

signals:
    void changed();

private:
    template <typename T>
    void Set(T& field, const T& value, const QString& name)
    {
        SetProperty(field, value, name);
        emit changed();
    }

    QString _headlineText;
    QString _messageText;
    QColor _highlightColor;
    QString _confirmButtonSprite;
    QString _confirmButtonText;
    QString _cancelButtonSprite;
    QString _cancelButtonText;
};

// The pop-up's view: its labels and buttons, shown or hidden by what the view model holds. A cancel button is
// always there, with its text or as an icon only.
#ifdef Q_MOC_RUN
class FeedbackPopUpView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class FeedbackPopUpView : public ViewBase<FeedbackPopUpViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _headlineTextfield MEMBER _headlineTextfield)
    Q_PROPERTY(QQuickItem* _messageTextfield MEMBER _messageTextfield)
    Q_PROPERTY(QQuickItem* _confirmButtonView MEMBER _confirmButtonView)
    Q_PROPERTY(folivo::FilledColoredButtonViewModel* _confirmButtonViewModel MEMBER _confirmButtonViewModel)
    Q_PROPERTY(QQuickItem* _cancelButtonWithTextObject MEMBER _cancelButtonWithTextObject)
    Q_PROPERTY(QQuickItem* _cancelButtonWithoutTextObject MEMBER _cancelButtonWithoutTextObject)
public:
    using ViewBase::ViewBase;

    // The button that takes the keyboard's focus when the pop-up opens: confirm, else the cancel button shown.
    QQuickItem* FirstVisibleButton() const;

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _headlineTextfield;
    QPointer<QQuickItem> _messageTextfield;
    QPointer<QQuickItem> _confirmButtonView;
    QPointer<FilledColoredButtonViewModel> _confirmButtonViewModel;
    QPointer<QQuickItem> _cancelButtonWithTextObject;
    QPointer<QQuickItem> _cancelButtonWithoutTextObject;
    QString _templateCancelIcon;
    QString _templateCancelTextIcon;
    bool _templateRead = false;
};

using PopUpEvent = TypedEvent<std::shared_ptr<CustomParameters>>;

// One pop-up: a panel over a blocker panel, raising confirm or cancel with the parameters it was shown with.
class FeedbackPopUpController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _backgroundBlockerPanel MEMBER _backgroundBlockerPanel)
    Q_PROPERTY(folivo::Panel* _popUpPanel MEMBER _popUpPanel)
    Q_PROPERTY(folivo::FeedbackPopUpView* _feedbackPopUpView MEMBER _feedbackPopUpView)
    Q_PROPERTY(folivo::SceneEvent* _confirmClicked READ ConfirmForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _cancelClicked READ CancelForScene CONSTANT)
public:
    using Component::Component;

    PopUpEvent& ConfirmClicked() { return _confirmClicked; }
    PopUpEvent& CancelClicked() { return _cancelClicked; }
    Panel* PopUpPanel() const { return _popUpPanel; }
    FeedbackPopUpView* View() const { return _feedbackPopUpView; }

    void ShowPopUp(FeedbackPopUpViewModel* viewModel, std::shared_ptr<CustomParameters> parameters, bool animated);
    Q_INVOKABLE void ClosePopUp(bool animated);
    Q_INVOKABLE void Confirm();
    Q_INVOKABLE void Cancel();
    // A link tapped in the message: web and mail addresses go to the system's handler, anything else (a
    // local file, a program) is refused, since a message's text may come from the service.
    Q_INVOKABLE bool OpenLink(const QString& link);

private:
    SceneEvent* ConfirmForScene() { return &_confirmClicked; }
    SceneEvent* CancelForScene() { return &_cancelClicked; }

    void TakeFocus();
    void GiveFocusBack();

    std::shared_ptr<CustomParameters> _currentParamters;
    // Where the keyboard's focus was before the pop-up took it, and whether it showed there.
    QPointer<QQuickItem> _focusBefore;
    bool _keyboardFocus = false;
    PopUpEvent _confirmClicked;
    PopUpEvent _cancelClicked;
    QPointer<Panel> _backgroundBlockerPanel;
    QPointer<Panel> _popUpPanel;
    QPointer<FeedbackPopUpView> _feedbackPopUpView;
};

// The app's one service for modal pop-ups, and the pool of their instances under one holder.
class FeedbackPopUpsController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _menusHolder MEMBER _menusHolder)
    Q_PROPERTY(QQmlComponent* _feedbackPopUpTemplate MEMBER _feedbackPopUpTemplate)
    Q_PROPERTY(QString _standardConfirmSprite MEMBER _standardConfirmSprite)
    Q_PROPERTY(bool isPopUpOpen READ IsPopUpOpen NOTIFY openChanged)
public:
    using Component::Component;

    FeedbackPopUpController* ShowPopUp(FeedbackPopUpViewModel* viewModel,
                                       std::shared_ptr<CustomParameters> parameters = nullptr, bool animated = true);
    Q_INVOKABLE folivo::FeedbackPopUpController* showPopUp(folivo::FeedbackPopUpViewModel* viewModel)
    {
        return ShowPopUp(viewModel);
    }
    bool IsPopUpOpen() const;
    Q_INVOKABLE bool CloseCurrentPopUp();
    int InstanceCount() const { return static_cast<int>(_instancesViews.size()); }

signals:
    void openChanged();

protected:
    void OnCreate() override { SetUp(); }

private:
    void SetUp();
    FeedbackPopUpController* Take();
    void Watch(FeedbackPopUpController* popUp);

    QPointer<QQuickItem> _menusHolder;
    QPointer<QQmlComponent> _feedbackPopUpTemplate;
    QString _standardConfirmSprite = QStringLiteral("check");
    QList<QPointer<FeedbackPopUpController>> _instancesViews;
    bool _initiated = false;
};

// Puts an item above its siblings: a pop-up or menu opened later always lies over the ones already open.
void BringToFront(QQuickItem* item);

}  // namespace folivo
