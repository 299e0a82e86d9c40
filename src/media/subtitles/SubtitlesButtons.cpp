/*
 * Forwards clicks to the subtitle controller, which holds the state and sets the icon in return. A
 * button never changes its own icon on a click, so the two cannot disagree after a toggle. Without
 * a controller a click does nothing.
 */
#include "media/subtitles/SubtitlesButtons.h"

#include "media/subtitles/SubtitleController.h"

namespace folivo {

void SubtitlesToggleButton::ToggleSubtitlesVisibility()
{
    SubtitleControllerBase* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    if (controller->SubtitlesActive()) {
        DisableSubtitles();
    } else {
        EnableSubtitles();
    }
}

void SubtitlesToggleButton::EnableSubtitles()
{
    if (SubtitleControllerBase* controller = Controller()) {
        controller->Show();  // which sets the icon
    }
}

void SubtitlesToggleButton::DisableSubtitles()
{
    if (SubtitleControllerBase* controller = Controller()) {
        controller->Hide();
    }
}

void SubtitlesToggleButton::SetIcon(bool enabled)
{
    // Controllers push the icon state on each Show and Hide, so repeated values are dropped here.
    if (_iconEnabled != enabled) {
        _iconEnabled = enabled;
        emit iconChanged();
    }
}

SubtitleControllerBase* SubtitlesButton::Controller() const
{
    // The conversion to the base class needs the full controller definition, which the header only
    // forward-declares. The guarded pointer gives null once the controller is destroyed.
    return _controller;
}

SubtitleController* SubtitlesButton::SubtitleControllerObject() const
{
    return _controller;
}

void SubtitlesButton::SetController(SubtitleController* controller)
{
    _controller = controller;
}

VideoSubtitleController* ButtonSubtitles::VideoController() const
{
    return _controller;
}

void ButtonSubtitles::SetController(VideoSubtitleController* controller)
{
    _controller = controller;
}

SubtitleControllerBase* ButtonSubtitles::Controller() const
{
    return _controller ? _controller.data() : VideoSubtitleController::Instance();
}

}  // namespace folivo
