/*
 * Moves a screen's or a panel's view model into the status-bar view, on navigation for a screen
 * and on the show and hide events for a panel. A panel registers its hide listener at each show
 * and takes it off when the hide begins.
 */
#include "ui/widgets/StatusBar.h"

#include "platform/scene/SceneManager.h"

namespace folivo {

void StatusBarServiceView::OnCreate()
{
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
}

void StatusBarServiceView::Show(bool active)
{
    Apply([active](StatusBarServiceViewModel* vm) { vm->SetIsActive(active); });
}

void NavigationScreenStatusBarSetting::OnNavigatedTo(const NavigationParameters& /*parameters*/)
{
    if (_statusBarView) {
        _statusBarView->SetIViewModel(_statusBarViewModel);
    }
}

void PanelLinkedStatusBarSetting::OnCreate()
{
    _panel = IPanel::On(Object());
    if (_panel != nullptr) {
        _panel->ShowStarted()->AddListener(this, [this] { OnPanelShowStarted(); }, this);
    }
}

void PanelLinkedStatusBarSetting::OnPanelShowStarted()
{
    if (_panel != nullptr) {
        // Taken off first, so that two shows without a hide between them leave one listener.
        _panel->HideStarted()->RemoveListener(this, &_closeTag);
        _panel->HideStarted()->AddListener(this, [this] { OnPanelCloseStarted(); }, &_closeTag);
    }
    if (_statusBarView && _statusBarViewModel) {
        // The flag is set before the model is handed over, so the view receives it already active.
        _statusBarViewModel->SetIsActive(true);
        _statusBarView->SetIViewModel(_statusBarViewModel);
    }
}

void PanelLinkedStatusBarSetting::OnPanelCloseStarted()
{
    if (_panel != nullptr) {
        // Removing inside the event is safe: the event calls the listeners present when it began.
        _panel->HideStarted()->RemoveListener(this, &_closeTag);
    }
    if (_statusBarView && _statusBarViewModel) {
        _statusBarViewModel->SetIsActive(false);
        _statusBarView->SetIViewModel(_statusBarViewModel);
    }
}

}  // namespace folivo
