/*
 * Counts taps and raises the secret event once enough have come. OnClick either ties the count to
 * a time span or lets it run on until ResetValues.
 */
#include "frame/diagnostics/SecretMenuButton.h"

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

namespace folivo {

void SecretMenuButton::OnClick()
{
    Log::Info(QStringLiteral("OnClick"));
    if (_mode == ClicksAtTimeSpan) {
        const auto now = static_cast<float>(FrameLoop::Instance().Time());
        // The span runs from the first tap, not the last. With a span of 1 and 3 taps to make,
        // taps at 10.0, 10.4 and 10.8 raise the event, while one at 11.0 starts again at 1.
        if (now - _firstClickStartTime >= _maxTime) {
            // This tap starts a new series and raises nothing itself.
            _clickCount = 1;
            _firstClickStartTime = now;
            return;
        }
        IncreaseClickCountAndCheckForSuccess();
    } else if (_mode == ClickCount) {
        IncreaseClickCountAndCheckForSuccess();
    }
}

void SecretMenuButton::IncreaseClickCountAndCheckForSuccess()
{
    ++_clickCount;
    if (static_cast<float>(_clickCount) >= _clickCountToMake) {
        _secretUnlocked.Raise();
    }
}

void SecretMenuButton::ResetValues()
{
    _clickCount = 0;
    _firstClickStartTime = 0;
}

}  // namespace folivo
