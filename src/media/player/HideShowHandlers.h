#pragma once

#include "platform/scene/Component.h"

namespace folivo {

// Player controls that hide after a while without interaction and come back on a tap. The scene binds its
// panels to `uiVisible` and its pointer events to the handler.
class UiInteractionHideShowHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _inactiveTimeUntilUiHide MEMBER _inactiveTimeUntilUiHide)
    Q_PROPERTY(bool _hideOnTap MEMBER _hideOnTap)
    Q_PROPERTY(bool _showOnTapDown MEMBER _showOnTapDown)
    Q_PROPERTY(bool uiVisible READ UiVisible NOTIFY uiVisibleChanged)
public:
    using Component::Component;

    Q_INVOKABLE void OnTapDown();
    Q_INVOKABLE void OnTapUp(int touchesLeft = 0);
    Q_INVOKABLE void OnBeginDrag();
    Q_INVOKABLE void OnMultiTouch();  // two or more fingers are down
    Q_INVOKABLE void ShowPanels(bool animated = true);
    Q_INVOKABLE void HidePanels(bool animated = true);
    Q_INVOKABLE void Reset() { _timeSinceLastAction = 0; }
    void Step(double unscaledDelta);

    bool UiVisible() const { return _uiIsVisible; }
    bool InUse() const { return _uiIsInUse; }

signals:
    void uiVisibleChanged();

protected:
    void OnCreate() override { SetUpdates(true); }
    void OnUpdate() override;

private:
    void SetVisible(bool visible);

    double _inactiveTimeUntilUiHide = 4;
    double _timeSinceLastAction = 0;
    bool _hideOnTap = true;
    bool _showOnTapDown = false;
    bool _uiIsVisible = true;
    bool _uiIsInUse = false;
    bool _mouseIsDown = false;
    bool _wasDragged = false;
    bool _wasMultitouch = false;
};

// The video player's controls: told of interaction by the scene and by the player, which keeps them up while
// the video is paused.
class VideoPlayerUiHideShowHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _inactiveTimeUntilUiHide MEMBER _inactiveTimeUntilUiHide)
    Q_PROPERTY(bool uiVisible READ UiVisible NOTIFY uiVisibleChanged)
public:
    using Component::Component;

    bool HideAutomatically() const { return _hideAutomatically; }
    void SetHideAutomatically(bool hide);
    void ShowPanels(bool animated, bool hideAutomatically);
    Q_INVOKABLE void HidePanels(bool animated = true);
    Q_INVOKABLE void OnInteractionStart();
    Q_INVOKABLE void OnInteractionEnd();
    Q_INVOKABLE void Reset() { _timeSinceLastAction = 0; }
    void Step(double unscaledDelta);
    bool UiVisible() const { return _uiIsVisible; }

signals:
    void uiVisibleChanged();

protected:
    void OnCreate() override { SetUpdates(true); }
    void OnUpdate() override;

private:
    void SetVisible(bool visible);

    double _inactiveTimeUntilUiHide = 4;
    double _timeSinceLastAction = 0;
    bool _uiIsVisible = true;
    bool _uiIsInUse = false;
    bool _hideAutomatically = true;
};

}  // namespace folivo
