#include "media/player/HideShowHandlers.h"

#include "platform/scene/FrameLoop.h"

namespace folivo {

void UiInteractionHideShowHandler::OnUpdate()
{
    Step(FrameLoop::Instance().UnscaledDeltaTime());
}

void UiInteractionHideShowHandler::SetVisible(bool visible)
{
    if (_uiIsVisible != visible) {
        _uiIsVisible = visible;
        emit uiVisibleChanged();
    }
}

void UiInteractionHideShowHandler::Step(double delta)
{
    if (_inactiveTimeUntilUiHide > 0 && !_uiIsInUse && _uiIsVisible) {
        if (_timeSinceLastAction >= _inactiveTimeUntilUiHide) {
            SetVisible(false);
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
        SetVisible(true);
    }
}

void UiInteractionHideShowHandler::OnTapUp(int touchesLeft)
{
    if (_wasMultitouch) {
        // After a pinch the controls stay as they are until the next single tap has ended.
        if (touchesLeft == 0) {
            _wasMultitouch = false;
        }
        return;
    }
    _mouseIsDown = false;
    _uiIsInUse = false;
    _timeSinceLastAction = 0;
    if (!_wasDragged) {
        if (!_uiIsVisible && !_showOnTapDown) {
            SetVisible(true);
        } else if (_uiIsVisible && _hideOnTap) {
            SetVisible(false);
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

void UiInteractionHideShowHandler::ShowPanels(bool /*animated*/)
{
    SetVisible(true);
}

void UiInteractionHideShowHandler::HidePanels(bool /*animated*/)
{
    SetVisible(false);
}

void VideoPlayerUiHideShowHandler::OnUpdate()
{
    Step(FrameLoop::Instance().UnscaledDeltaTime());
}

void VideoPlayerUiHideShowHandler::SetVisible(bool visible)
{
    if (_uiIsVisible != visible) {
        _uiIsVisible = visible;
        emit uiVisibleChanged();
    }
}

void VideoPlayerUiHideShowHandler::Step(double delta)
{
    if (_hideAutomatically && !_uiIsInUse && _uiIsVisible) {
        if (_timeSinceLastAction >= _inactiveTimeUntilUiHide) {
            SetVisible(false);
        }
        _timeSinceLastAction += delta;
    }
}

void VideoPlayerUiHideShowHandler::SetHideAutomatically(bool hide)
{
    if (hide != _hideAutomatically) {
        _timeSinceLastAction = 0;
    }
    _hideAutomatically = hide;
}

void VideoPlayerUiHideShowHandler::ShowPanels(bool /*animated*/, bool hideAutomatically)
{
    SetHideAutomatically(hideAutomatically);
    SetVisible(true);
}

void VideoPlayerUiHideShowHandler::HidePanels(bool /*animated*/)
{
    SetVisible(false);
}

void VideoPlayerUiHideShowHandler::OnInteractionStart()
{
    _uiIsInUse = true;
    SetVisible(!_uiIsVisible);
}

void VideoPlayerUiHideShowHandler::OnInteractionEnd()
{
    _uiIsInUse = false;
    _timeSinceLastAction = 0;
}

}  // namespace folivo
