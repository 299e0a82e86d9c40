#pragma once

#include "frame/localization/MultiLanguageTextObject.h"
#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/Panel.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>

#include <functional>

namespace folivo {

// One entry of a context menu: icon, title (or a text key), colour, and the event its tap raises.
class ContextMenuButtonViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor _iconAndTextColor READ IconAndTextColor WRITE SetIconAndTextColor NOTIFY changed)
    Q_PROPERTY(QString _icon READ Icon WRITE SetIcon NOTIFY changed)
    Q_PROPERTY(QString _title READ Title WRITE SetTitle NOTIFY changed)
    Q_PROPERTY(QString _multiLanguageTextId READ MultiLanguageTextId WRITE SetMultiLanguageTextId NOTIFY changed)
    Q_PROPERTY(folivo::SceneEvent* _buttonClickedEvent READ ClickedForScene CONSTANT)
public:
    using ViewModelBase::ViewModelBase;
    QColor IconAndTextColor() const { return _iconAndTextColor; }
    void SetIconAndTextColor(const QColor& v) { Set(_iconAndTextColor, v, QStringLiteral("IconAndTextColor")); }
    QString Icon() const { return _icon; }
    void SetIcon(const QString& v) { Set(_icon, v, QStringLiteral("Icon")); }
    QString Title() const { return _title; }
    void SetTitle(const QString& v) { Set(_title, v, QStringLiteral("Title")); }
    QString MultiLanguageTextId() const { return _multiLanguageTextId; }
    void SetMultiLanguageTextId(const QString& v)
    {
        Set(_multiLanguageTextId, v, QStringLiteral("MultiLanguageTextId"));
    }
    VoidEvent& ButtonClickedEvent() { return _buttonClickedEvent; }
    Q_INVOKABLE void OnButtonClicked() { _buttonClickedEvent.Raise(); }

signals:
    void changed();

private:
    template <typename T>
    void Set(T& field, const T& value, const QString& name)
    {
        SetProperty(field, value, name);
        emit changed();
    }
    SceneEvent* ClickedForScene() { return &_buttonClickedEvent; }

    QColor _iconAndTextColor{0, 0, 0, 255};
    QString _icon;
    QString _title;
    QString _multiLanguageTextId;
    VoidEvent _buttonClickedEvent;
};

// An entry made in code and owned by `owner`: found by `name`, it shows `icon` and runs `action` when tapped.
// Whoever shows it sets its title.
ContextMenuButtonViewModel* MakeContextMenuEntry(QObject* owner, const QString& name, const QString& icon,
                                                 const std::function<void()>& action);

class ContextMenuViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor _iconAndTextColor READ IconAndTextColor WRITE SetIconAndTextColor NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<folivo::ContextMenuButtonViewModel> _buttonViewModels READ ButtonsList)
public:
    explicit ContextMenuViewModel(QObject* parent = nullptr);
    QColor IconAndTextColor() const { return _iconAndTextColor; }
    void SetIconAndTextColor(const QColor& v);
    const QList<ContextMenuButtonViewModel*>& ButtonViewModels() const { return _buttonViewModels; }
    void SetButtonViewModels(const QList<ContextMenuButtonViewModel*>& list);
    QQmlListProperty<ContextMenuButtonViewModel> ButtonsList() { return {this, &_buttonViewModels}; }

signals:
    void changed();

private:
    QColor _iconAndTextColor;
    QList<ContextMenuButtonViewModel*> _buttonViewModels;
};

#ifdef Q_MOC_RUN
class ContextMenuButtonView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class ContextMenuButtonView : public ViewBase<ContextMenuButtonViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _iconImage MEMBER _iconImage)
    Q_PROPERTY(QQuickItem* _titelText MEMBER _titelText)
    Q_PROPERTY(folivo::MultiLanguageTextObject* _titleMultiLanguageTextObject MEMBER _titleMultiLanguageTextObject)
public:
    using ViewBase::ViewBase;
    Q_INVOKABLE void OnItemClicked();

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _iconImage;
    QPointer<QQuickItem> _titelText;
    QPointer<MultiLanguageTextObject> _titleMultiLanguageTextObject;
};

// A menu: it builds one entry per entry view model from its template, reusing the entries of earlier openings,
// and hides itself when an entry is tapped.
#ifdef Q_MOC_RUN
class ContextMenuView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class ContextMenuView : public ViewBase<ContextMenuViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* _contextMenuButtonTemplate MEMBER _contextMenuButtonTemplate)
    Q_PROPERTY(QQuickItem* _buttonsHolder MEMBER _buttonsHolder)
    Q_PROPERTY(folivo::Panel* panel MEMBER _panel)
public:
    using ViewBase::ViewBase;
    Panel* GetPanel() const { return _panel; }
    VoidEvent& ContextButtonClickedEvent() { return _contextButtonClickedEvent; }
    Q_INVOKABLE void OnContextButtonClicked();
    const QList<QPointer<ContextMenuButtonView>>& EntryViews() const { return _contextButtonViews; }

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQmlComponent> _contextMenuButtonTemplate;
    QPointer<QQuickItem> _buttonsHolder;
    QPointer<Panel> _panel;
    QList<QPointer<ContextMenuButtonView>> _contextButtonViews;
    VoidEvent _contextButtonClickedEvent;
};

// The app's context menus, opened at a screen point and kept on screen at the lower edge.
class ContextMenusController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _menusHolder MEMBER _menusHolder)
    Q_PROPERTY(QQmlComponent* _contextMenuTemplate MEMBER _contextMenuTemplate)
    // The space a menu kept on screen leaves to the screen's lower and right edges.
    Q_PROPERTY(double _edgeMargin MEMBER _edgeMargin)
    Q_PROPERTY(bool isContextMenuOpen READ IsContextMenuOpen NOTIFY openChanged)
public:
    using Component::Component;

    // `position`: a point of the scene (window coordinates).
    ContextMenuView* ShowContextMenu(ContextMenuViewModel* viewModel, QPointF position);
    bool IsContextMenuOpen() const;
    Q_INVOKABLE bool CloseCurrentContextMenu();
    int InstanceCount() const { return static_cast<int>(_contextMenuViews.size()); }

signals:
    void openChanged();

protected:
    void OnCreate() override { SetUp(); }

private:
    void SetUp();
    void Watch(ContextMenuView* view);
    // With the keyboard in use, an opened menu takes the focus on its first entry and gives it back on closing.
    void TakeFocus(ContextMenuView* view);
    void GiveFocusBack(ContextMenuView* view);
    ContextMenuView* Take();
    void Place(QQuickItem* menu, QPointF scenePosition);
    void KeepOnScreen(QQuickItem* menu);

    QPointer<QQuickItem> _menusHolder;
    QPointer<QQmlComponent> _contextMenuTemplate;
    QList<QPointer<ContextMenuView>> _contextMenuViews;
    QHash<const ContextMenuView*, QPointer<QQuickItem>> _focusBefore;
    double _edgeMargin = 0;
    bool _initiated = false;
};

class ContextMenuButtonController;
using ContextMenuButtonEvent = TypedEvent<ContextMenuButtonController*>;

// On a button: opens its menu at its anchor through the app's context-menu service.
class ContextMenuButtonController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ContextMenuViewModel* _contextMenuViewModel MEMBER _contextMenuViewModel)
    Q_PROPERTY(QQuickItem* _contextMenuRoot MEMBER _contextMenuRoot)
    Q_PROPERTY(folivo::ContextMenusController* service MEMBER _service)
public:
    using Component::Component;
    ContextMenuViewModel* GetContextMenuViewModel() const { return _contextMenuViewModel; }
    QQuickItem* ContextMenuRoot() const { return _contextMenuRoot; }
    ContextMenuButtonEvent& OpenedEvent() { return _contextMenuButtonEvent; }
    Q_INVOKABLE void OnClick();

private:
    QPointer<ContextMenuViewModel> _contextMenuViewModel;
    QPointer<QQuickItem> _contextMenuRoot;
    QPointer<ContextMenusController> _service;
    QPointer<ContextMenuView> _contextMenuView;
    ContextMenuButtonEvent _contextMenuButtonEvent;
};

}  // namespace folivo
