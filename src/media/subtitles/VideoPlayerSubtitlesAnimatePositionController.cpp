/*
 * Copies the reference item's vertical position, plus the offset, to the subtitle box when the
 * reference has moved, leaving the horizontal position alone.
 */
#include "media/subtitles/VideoPlayerSubtitlesAnimatePositionController.h"

#include "platform/scene/RectPlacement.h"

#include <cmath>

namespace folivo {

void VideoPlayerSubtitlesAnimatePositionController::Follow()
{
    if (!_subtitlesRT || !_referenceTransform) {
        return;
    }
    const double y = RectPlacement::AnchoredPosition(_referenceTransform).y();
    // NaN marks a box not yet placed; the tolerance amounts to exact equality.
    if (!std::isnan(lastPosY) && std::abs(y - lastPosY) <= std::numeric_limits<float>::denorm_min()) {
        return;
    }
    lastPosY = y;
    const double x = RectPlacement::AnchoredPosition(_subtitlesRT).x();
    RectPlacement::SetAnchoredPosition(_subtitlesRT, {x, y + _offsetY});
}

}  // namespace folivo
