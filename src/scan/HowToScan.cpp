/*
 * Shows and hides the scan hint, scales its animation to the area it is given, and opens the scan
 * screen in a chosen mode. The scale is computed when the component is ready and again when an
 * update finds a new window width.
 */
#include "scan/HowToScan.h"

#include "frame/navigation/NavigationHelper.h"

#include <QQuickWindow>

namespace folivo::scan {

void HowToScanAnimationController::OnReady()
{
    UpdateAnimationSize();
    SetUpdates(true);
}

void HowToScanAnimationController::OnUpdate()
{
    const QQuickWindow* window = Object() ? Object()->window() : nullptr;
    if (window && window->width() != _lastScreenWidth) {
        UpdateAnimationSize();
    }
}

void HowToScanAnimationController::UpdateAnimationSize()
{
    const QQuickWindow* window = Object() ? Object()->window() : nullptr;
    // The scene items are tracked by QPointer, so one that is unset or already destroyed ends the
    // step here.
    if (window == nullptr || !_animationSizeGiverRT || !_animationSizeScaleContainerRT) {
        return;
    }
    _lastScreenWidth = window->width();
    const double screenH = window->height();
    const double containerW = _animationSizeScaleContainerRT->width();
    const double containerH = _animationSizeScaleContainerRT->height();
    if (screenH <= 0 || containerW <= 0 || containerH <= 0) {
        return;
    }
    const double screenAspect = window->width() / screenH;
    const double containerAspect = containerW / containerH;
    // In a 400 by 800 window (aspect 0.5), a 300 by 900 container (0.33) is scaled by height, a
    // 300 by 300 one (1) by width. setScale leaves width() and height() as they are, so repeated
    // calls do not compound.
    const double scale = containerAspect < screenAspect ? _animationSizeGiverRT->height() / containerH
                                                        : _animationSizeGiverRT->width() / containerW;
    _animationSizeScaleContainerRT->setScale(scale);
}

void HowToScanAnimationController::Show()
{
    if (Object()) {
        Object()->setVisible(true);
    }
    if (_panel) {
        _panel->Show(true, NavigationDirection::Forward);
    }
    // The restart is invoked by name, so the director can be any object that offers such a method.
    if (_playableDirector) {
        // From its beginning, every time.
        QMetaObject::invokeMethod(_playableDirector, "restart");
    }
}

void HowToScanAnimationController::Hide(bool animate)
{
    // Only the panel is closed; the object's own visibility, set in Show, is left alone.
    if (_panel) {
        _panel->Hide(animate, NavigationDirection::Forward);
    }
}

void NavigateToScanScreenButton::Open(ScanMode mode)
{
    NavigationParameters parameters;
    // The mode travels as an int under this key, so a reader must use the same key and cast it
    // back.
    parameters.Add(QStringLiteral("scanMode"), static_cast<int>(mode));
    NavigationHelper::NavigateTo<ScanScreenView>(parameters, false, true);
}

void NavigateToScanScreenButton::OnClick()
{
    Open(static_cast<ScanMode>(_scanMode));
}

}  // namespace folivo::scan
