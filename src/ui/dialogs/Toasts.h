/*
 * Declares toast notices in layers: a view model holds the two texts, a view has the two text
 * items, one controller joins that view to a panel it can show and hide, and a second controller
 * keeps the list of such toasts. C++ callers enter through ShowToast with a view model, QML
 * through showToast with two plain strings. The links to items, panel, view and template are
 * QPointers set through MEMBER properties, so they are null until assigned and again once their
 * target is destroyed.
 */
#pragma once

#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/Panel.h"
#include "platform/scene/Component.h"

#include <QPointer>
#include <QQmlComponent>

namespace folivo {

class ToastMessageViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _titleText READ TitleText WRITE SetTitleText NOTIFY changed)
    Q_PROPERTY(QString _messageText READ MessageText WRITE SetMessageText NOTIFY changed)
public:
    using ViewModelBase::ViewModelBase;
    QString TitleText() const { return _titleText; }
    void SetTitleText(const QString& v)
    {
        SetProperty(_titleText, v, QStringLiteral("TitleText"));
        emit changed();
    }
    QString MessageText() const { return _messageText; }
    void SetMessageText(const QString& v)
    {
        SetProperty(_messageText, v, QStringLiteral("MessageText"));
        emit changed();
    }

signals:
    // Both properties notify through this one signal, and the setters emit it without comparing
    // values, so setting either text makes QML bindings on both read again, even when the text is
    // the same.
    void changed();

private:
    QString _titleText;
    QString _messageText;
};

#ifdef Q_MOC_RUN
// moc does not expand templates and a class template cannot carry Q_OBJECT, so moc is shown the
// plain View as the base and chains the meta-object to that; the compiler sees the real ViewBase.
class ToastMessageView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class ToastMessageView : public ViewBase<ToastMessageViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _titleTextField MEMBER _titleTextField)
    Q_PROPERTY(QQuickItem* _messageTextField MEMBER _messageTextField)
public:
    using ViewBase::ViewBase;

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _titleTextField;
    QPointer<QQuickItem> _messageTextField;
};

// One toast: a panel that shows a title and a message and hides itself after its display time.
class ToastMessageController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
    Q_PROPERTY(folivo::ToastMessageView* _view MEMBER _view)
public:
    using Component::Component;
    Panel* GetPanel() const { return _panel; }
    ToastMessageView* View() const { return _view; }

    void Show(ToastMessageViewModel* viewModel, bool animated, double displayTimeDuration);
    Q_INVOKABLE void Hide(bool animated);
    Q_INVOKABLE void HideAnimated() { Hide(true); }
    Q_INVOKABLE void HideImmediately() { Hide(false); }

private:
    QPointer<Panel> _panel;
    QPointer<ToastMessageView> _view;
    int _hideCall = 0;
};

// The app's toasts: short notices over the current screen that go by themselves; a new one replaces the one
// on screen.
class ToastMessagesController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _instancesHolder MEMBER _instancesHolder)
    Q_PROPERTY(QQmlComponent* _template MEMBER _template)
    Q_PROPERTY(double _maxToastDisplayTime MEMBER _maxToastDisplayTime)
public:
    using Component::Component;

    ToastMessageController* ShowToast(ToastMessageViewModel* viewModel, bool animated = true);
    Q_INVOKABLE folivo::ToastMessageController* showToast(const QString& title, const QString& message);
    bool IsToastOpen() const;
    Q_INVOKABLE bool HideCurrentToast();
    // Counts list entries, so a toast that was destroyed still counts for as long as its null
    // entry stays in the list.
    int InstanceCount() const { return static_cast<int>(_instancesViews.size()); }

protected:
    void OnCreate() override { SetUp(); }

private:
    void SetUp();
    ToastMessageController* Take();

    QPointer<QQuickItem> _instancesHolder;
    QPointer<QQmlComponent> _template;
    double _maxToastDisplayTime = 6;
    // An entry turns null when its toast is destroyed, so test each one before using it.
    QList<QPointer<ToastMessageController>> _instancesViews;
    bool _initiated = false;
};

}  // namespace folivo
