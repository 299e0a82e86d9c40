/*
 * Checks the screen size on each update and turns the scaler's reference resolution when the width
 * has changed.
 */
#include "ui/display/ScreenSizeCanvasScaler.h"

#include "platform/device/Device.h"

namespace folivo {

// The default 800 by 600 on a 1080 by 1920 screen becomes 600 by 800 with match 0. A square
// reference never turns.
void ScreenScaledCanvasOrientationChangedHandler::Turn(ScreenSizeCanvasScaler& scaler, QSize screen)
{
    const QSizeF reference = scaler.ReferenceResolution();
    if (screen.width() > screen.height()) {
        if (reference.width() < reference.height()) {
            scaler.SetReferenceResolution(reference.transposed());
            scaler.SetMatchWidthOrHeight(1);
        }
    } else if (reference.width() > reference.height()) {
        scaler.SetReferenceResolution(reference.transposed());
        scaler.SetMatchWidthOrHeight(0);
    }
}

void ScreenScaledCanvasOrientationChangedHandler::OnUpdate()
{
    const QSize screen = Device::Current().ScreenSize();
    // The noted width starts at 0, so the first real size counts as a change.
    if (screen.width() == _lastScreenWidth) {
        return;
    }
    if (_canvasScaler) {
        Turn(*_canvasScaler, screen);
    }
    _lastScreenWidth = screen.width();
}

}  // namespace folivo
