#pragma once

#include "frame/navigation/Panel.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

namespace folivo {

// What both handlers share: the panels they slide in and out (the scene lists them), the visible flag and the
// events that tell the scene that the controls have begun to come or go, animated.
class PlayerPanelsSwitch : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQmlListProperty<folivo::Panel> _panelsToShowAndHide READ PanelsList)
    Q_PROPERTY(double _inactiveTimeUntilUiHide MEMBER _inactiveTimeUntilUiHide)
    Q_PROPERTY(bool uiVisible READ UiVisible NOTIFY uiVisibleChanged)
    Q_PROPERTY(folivo::SceneEvent* _showUiAnimatedStart READ ShowStartForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideUiAnimatedStart READ HideStartForScene CONSTANT)
public:
    using Component::Component;

    bool UiVisible() const { return _uiIsVisible; }
    bool InUse() const { return _uiIsInUse; }
    Q_INVOKABLE void Reset() { _timeSinceLastAction = 0; }
    // Shows or hides every listed panel, animated or at once, and the animated ones announce their start.
    void SetVisibleStateOfPanels(bool visible, bool animated);
    void AddPanel(Panel* panel) { _panels.append(panel); }

    VoidEvent& ShowUiAnimatedStart() { return _showUiAnimatedStart; }
    VoidEvent& HideUiAnimatedStart() { return _hideUiAnimatedStart; }

signals:
    void uiVisibleChanged();

protected:
    void OnCreate() override { SetUpdates(true); }
    void SetVisible(bool visible, bool animated);

    double _inactiveTimeUntilUiHide = 4;
    double _timeSinceLastAction = 0;
    bool _uiIsVisible = true;
    bool _uiIsInUse = false;

private:
    QQmlListProperty<Panel> PanelsList() { return {this, &_panelsList}; }
    SceneEvent* ShowStartForScene() { return &_showUiAnimatedStart; }
    SceneEvent* HideStartForScene() { return &_hideUiAnimatedStart; }

    QList<Panel*> _panelsList;  // as the scene declares them
    QList<QPointer<Panel>> _panels;
    VoidEvent _showUiAnimatedStart;
    VoidEvent _hideUiAnimatedStart;
};

// Player controls that hide after a while without interaction and come back on a tap. The scene binds its
// pointer events to the handler.
class UiInteractionHideShowHandler : public folivo::PlayerPanelsSwitch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _hideOnTap MEMBER _hideOnTap)
    Q_PROPERTY(bool _showOnTapDown MEMBER _showOnTapDown)
public:
    using PlayerPanelsSwitch::PlayerPanelsSwitch;

    Q_INVOKABLE void OnTapDown();
    Q_INVOKABLE void OnTapUp(int touchesLeft = 0);
    Q_INVOKABLE void OnBeginDrag();
    Q_INVOKABLE void OnMultiTouch();  // two or more fingers are down
    Q_INVOKABLE void ShowPanels(bool animated = true) { SetVisible(true, animated); }
    Q_INVOKABLE void HidePanels(bool animated = true) { SetVisible(false, animated); }
    void Step(double unscaledDelta);

protected:
    void OnUpdate() override;

private:
    bool _hideOnTap = true;
    bool _showOnTapDown = false;
    bool _mouseIsDown = false;
    bool _wasDragged = false;
    bool _wasMultitouch = false;
};

// The video player's controls: told of interaction by the scene and by the player, which keeps them up while
// the video is paused.
class VideoPlayerUiHideShowHandler : public folivo::PlayerPanelsSwitch {
    Q_OBJECT
    QML_ELEMENT
public:
    using PlayerPanelsSwitch::PlayerPanelsSwitch;

    bool HideAutomatically() const { return _hideAutomatically; }
    void SetHideAutomatically(bool hide);
    void ShowPanels(bool animated, bool hideAutomatically);
    Q_INVOKABLE void HidePanels(bool animated = true) { SetVisible(false, animated); }
    Q_INVOKABLE void OnInteractionStart();
    Q_INVOKABLE void OnInteractionEnd();
    void Step(double unscaledDelta);

protected:
    void OnUpdate() override;

private:
    bool _hideAutomatically = true;
};

}  // namespace folivo
