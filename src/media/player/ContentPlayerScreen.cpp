/*
 * Swaps the frame loop's target rate on showing and puts the old one back on leaving.
 */
#include "media/player/ContentPlayerScreen.h"

#include "library/model/SleepTimeoutController.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"

namespace folivo {

void ContentPlayerScreen::Shown()
{
    // Must be paired with Left: a second call in a row would record the lowered rate as the one to
    // restore.
    _shown = true;
    _framerateBefore = FrameLoop::Instance().TargetFrameRate();
    FrameLoop::Instance().SetTargetFrameRate(_framerate);
    Device::Current().SetSleepAllowed(!_keepScreenAlive);
}

void ContentPlayerScreen::Left()
{
    if (!_shown) {
        return;
    }
    _shown = false;
    FrameLoop::Instance().SetTargetFrameRate(_framerateBefore);
    // The library's rule: awake while a download runs.
    library::SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
}

}  // namespace folivo
