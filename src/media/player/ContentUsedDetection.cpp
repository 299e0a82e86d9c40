/*
 * Keeps at most one detection waiting: a delayed call that marks the current content, or a start
 * time that a later resume compares with the clock. Starting one kind drops the other, and the
 * external kind takes its own copy of the callback, so changing the current content does not
 * redirect it.
 */
#include "media/player/ContentUsedDetection.h"

#include "platform/scene/FrameLoop.h"

namespace folivo {

void ContentUsedDetectionController::StartContentUsedDetectionTimerForInternalContent()
{
    CancelDetection();
    _timeOnStartDetectionForExternalContent = -1;
    _external = {};
    _call = CallLater(_duration, [this] {
        _call = 0;
        SetCurrentContentUsed();
    });
}

void ContentUsedDetectionController::StartContentUsedDetectionTimerForExternalContent()
{
    CancelDetection();
    _timeOnStartDetectionForExternalContent = FrameLoop::Instance().UnscaledTime();
    _external = _current;
}

// Stops only the delayed call; a pending external start goes on waiting for a resume.
void ContentUsedDetectionController::CancelDetection()
{
    if (_call != 0) {
        CancelCall(_call);
        _call = 0;
    }
}

void ContentUsedDetectionController::SetCurrentContentUsed()
{
    if (_current) {
        _current();
    }
}

void ContentUsedDetectionController::Resumed()
{
    // Handed out at 10 s with a duration of 3 s, a resume at 12 s marks nothing and leaves the
    // start pending, while one at 13.5 s marks.
    if (_timeOnStartDetectionForExternalContent > 0 &&
        FrameLoop::Instance().UnscaledTime() > _timeOnStartDetectionForExternalContent + _duration) {
        // Only the content that was handed out, and only once.
        _timeOnStartDetectionForExternalContent = -1;
        if (auto mark = std::exchange(_external, {})) {
            mark();
        }
    }
}

}  // namespace folivo
