/*
 * Slides the player panels in and out and hides them after a stretch without interaction. The
 * handlers turn touches and frame time into shared state (visible, in use, idle time), and their
 * changes of visibility go through SetVisible, which moves the panels before it tells listeners.
 * Idle time grows only while the controls are visible and not in use, and the end of a plain
 * interaction sets it back to zero.
 */
#include "media/player/HideShowHandlers.h"

#include "platform/scene/FrameLoop.h"

namespace folivo {

void PlayerPanelsSwitch::SetVisible(bool visible, bool animated)
{
    const bool changed = _uiIsVisible != visible;
    _uiIsVisible = visible;
    // A slide on its way is left to run (asked again, a panel would end it at once); an immediate change always
    // puts the panels where they belong.
    if (changed || !animated) {
        SetVisibleStateOfPanels(visible, animated);
    }
    if (changed) {
        // Raised once the panels are on their way, so that a listener sees them moving.
        if (animated) {
            (visible ? _showUiAnimatedStart : _hideUiAnimatedStart).Raise();
        }
        emit uiVisibleChanged();
    }
}

void PlayerPanelsSwitch::SetVisibleStateOfPanels(bool visible, bool animated)
{
    // The scene's list is merged on each call, so panels it declares later are picked up too, and
    // a panel already known is not moved twice.
    for (Panel* panel : std::as_const(_panelsList)) {
        if (panel != nullptr && !_panels.contains(panel)) {
            _panels.append(panel);
        }
    }
    for (const QPointer<Panel>& panel : std::as_const(_panels)) {
        if (!panel) {
            continue;
        }
        if (visible) {
            panel->Show(animated, NavigationDirection::Forward);
        } else {
            panel->Hide(animated, NavigationDirection::Forward);
        }
    }
}

void UiInteractionHideShowHandler::OnUpdate()
{
    Step(FrameLoop::Instance().UnscaledDeltaTime());
}

void UiInteractionHideShowHandler::Step(double delta)
{
    // The limit is tested before this frame's time is added: with 4 s and steps of 1 s, the fifth
    // step hides. A limit of zero or less turns automatic hiding off.
    if (_inactiveTimeUntilUiHide > 0 && !_uiIsInUse && _uiIsVisible) {
        if (_timeSinceLastAction >= _inactiveTimeUntilUiHide) {
            SetVisible(false, true);
        }
        _timeSinceLastAction += delta;
    }
}

void UiInteractionHideShowHandler::OnTapDown()
{
    _uiIsInUse = true;
    _mouseIsDown = true;
    _wasDragged = false;
    if (!_uiIsVisible && _showOnTapDown) {
        SetVisible(true, true);
    }
}

void UiInteractionHideShowHandler::OnTapUp(int touchesLeft)
{
    if (_wasMultitouch) {
        // After a pinch the controls stay as they are until the next single tap has ended.
        if (touchesLeft == 0) {
            _wasMultitouch = false;
        }
        // _uiIsInUse stays set on this path, which keeps the idle time from growing until that
        // tap.
        return;
    }
    _mouseIsDown = false;
    _uiIsInUse = false;
    _timeSinceLastAction = 0;
    // A drag leaves the controls alone. With the default flags a plain tap toggles them on
    // release.
    if (!_wasDragged) {
        if (!_uiIsVisible && !_showOnTapDown) {
            SetVisible(true, true);
        } else if (_uiIsVisible && _hideOnTap) {
            SetVisible(false, true);
        }
    }
    _wasDragged = false;
}

void UiInteractionHideShowHandler::OnBeginDrag()
{
    _wasDragged = true;
}

void UiInteractionHideShowHandler::OnMultiTouch()
{
    _wasMultitouch = true;
    _uiIsInUse = true;
}

void VideoPlayerUiHideShowHandler::OnUpdate()
{
    Step(FrameLoop::Instance().UnscaledDeltaTime());
}

void VideoPlayerUiHideShowHandler::Step(double delta)
{
    // Here the flag alone decides whether hiding is automatic; a limit of 0 would hide on the
    // first idle step.
    if (_hideAutomatically && !_uiIsInUse && _uiIsVisible) {
        if (_timeSinceLastAction >= _inactiveTimeUntilUiHide) {
            SetVisible(false, true);
        }
        _timeSinceLastAction += delta;
    }
}

void VideoPlayerUiHideShowHandler::SetHideAutomatically(bool hide)
{
    // Only a real change restarts the idle time, so repeating the same value does not postpone the
    // hide.
    if (hide != _hideAutomatically) {
        _timeSinceLastAction = 0;
    }
    _hideAutomatically = hide;
}

void VideoPlayerUiHideShowHandler::ShowPanels(bool animated, bool hideAutomatically)
{
    SetHideAutomatically(hideAutomatically);
    SetVisible(true, animated);
}

void VideoPlayerUiHideShowHandler::OnInteractionStart()
{
    _uiIsInUse = true;
    // The press itself toggles, and the in-use flag then holds off automatic hiding until
    // OnInteractionEnd.
    SetVisible(!_uiIsVisible, true);
}

void VideoPlayerUiHideShowHandler::OnInteractionEnd()
{
    _uiIsInUse = false;
    _timeSinceLastAction = 0;
}

}  // namespace folivo
