/*
 * Runs a video from opening to its end and keeps controls, slider and subtitles in step with it.
 * Open resets the screen and starts loading; the Prepared event then starts play, while Failed
 * asks for the screen to be closed. Step runs on every update and compares what the playback does
 * with what was asked of it, which is how the end of the video is noticed. The slider is the
 * shared source for the time labels and the subtitle time, so both follow a drag before the
 * playback has moved.
 */
#include "media/video/VideoPlayerController.h"

#include "media/player/MediaPaths.h"
#include "platform/core/Log.h"

#include <QFileInfo>

#include <algorithm>

namespace folivo {

VideoPlayerController::VideoPlayerController(QObject* parent) : Component(parent)
{
    _playback.Prepared.AddListener(this, [this] { OnPrepared(); });
    _playback.Failed.AddListener(this, [this](const QString&) { OnFailed(); });
}

void VideoPlayerController::SetVideoOutput(QObject* output)
{
    _videoOutput = output;
    _playback.SetVideoOutput(output);
}

void VideoPlayerController::Open(const MediaContent& content)
{
    _content = content;
    _controlsVisible = false;
    _loading = true;
    _pictureVisible = false;
    _finishedPlaying = false;
    _isInPlayMode = false;
    _waitForUpdatingUiAfterSeek = false;
    _videoFrameOnSliderPressBegin = -1;
    _screenOrientationHelper.SetNewScreenOrientation(ScreenOrientation::AutoRotation);
    if (_subtitleController != nullptr) {
        const QString subtitles = content.subtitlesFilename.isEmpty()
                                      ? QString()
                                      : MediaPaths::ContentFile(content, content.subtitlesFilename);
        // A content without subtitles passes an empty path, which also clears the cues of the
        // content before.
        _subtitleController->SetUpForContent(subtitles);
    }
    if (_handler != nullptr) {
        _handler->Reset();
        _handler->ShowPanels(false, true);
    }
    if (_controls != nullptr) {
        _controls->SetShowCloseButton(true);
        _controls->SetShowPlayButton(false);
        _controls->SetShowPauseButton(false);
        _controls->SetShowReplayButton(false);
        _controls->SetShowSeekSlider(false);
        _controls->SetSeekBarValue(0);
    }
    emit stateChanged();
    // Opening comes last, so that nothing set by the Prepared or Failed handler is overwritten by
    // the reset above.
    _playback.Open(MediaPaths::ContentFile(content, content.contentFilename));
}

void VideoPlayerController::Leave(bool toScanScreen)
{
    if (!toScanScreen) {
        _screenOrientationHelper.ChangeBackToFormerScreenOrientation();
    }
    Stop();
    _playback.Unload();
    _loading = false;
    _controlsVisible = false;
    _pictureVisible = false;
    emit stateChanged();
}

void VideoPlayerController::OnPrepared()
{
    // Slider values are fractions of this length, so it is read before play starts.
    _currentClipLength = _playback.Duration();
    _loading = false;
    _controlsVisible = true;
    _pictureVisible = true;
    if (_controls != nullptr) {
        _controls->SetShowSeekSlider(true);
    }
    emit stateChanged();
    Play();
}

void VideoPlayerController::OnFailed()
{
    _loading = false;
    _controlsVisible = false;
    _pictureVisible = false;
    _isInPlayMode = false;
    emit stateChanged();
    Close();
    ErrorLoadingContent.Raise(QStringLiteral("Content could not be loaded"));
}

void VideoPlayerController::SetLook(Look look)
{
    if (_controls == nullptr) {
        return;
    }
    // The finished look shows the play button together with the replay button; both looks without
    // playback offer play.
    _controls->SetShowPlayButton(look != Look::Playing);
    _controls->SetShowPauseButton(look == Look::Playing);
    _controls->SetShowReplayButton(look == Look::Finished);
}

void VideoPlayerController::Play()
{
    if (!_playback.IsReady()) {
        return;
    }
    // Worked out before the position and the finished flag are changed below. It also covers a
    // first play at position 0, where no rewind is needed but the start event is still due.
    const bool fromTheStart = _finishedPlaying || Slider() >= 1.0 || _playback.Position() <= 0;
    if (_finishedPlaying || Slider() >= 1.0) {
        _playback.SetPosition(0);  // replay
        if (_controls != nullptr) {
            _controls->SetSeekBarValue(0);
        }
    }
    if (fromTheStart) {
        _videoStartPlaying.Raise();
    }
    _isInPlayMode = true;
    // Step sets this once it has seen the playback running, and needs it to tell a video that ran
    // out from one that never got going.
    _wasPlaying = false;
    _finishedPlaying = false;
    _playback.Play();
    if (_controls != nullptr) {
        _controls->SetShowSeekSlider(true);
    }
    if (_handler != nullptr) {
        _handler->SetHideAutomatically(true);
    }
}

void VideoPlayerController::Pause()
{
    // Leaving play mode keeps Step from taking the halted playback for the end of the video.
    _isInPlayMode = false;
    _wasPlaying = false;
    _playback.Pause();
    if (_handler != nullptr) {
        _handler->ShowPanels(true, false);
    }
}

void VideoPlayerController::Stop()
{
    _isInPlayMode = false;
    _wasPlaying = false;
    _playback.Pause();  // the position stays
    _waitForUpdatingUiAfterSeek = false;
    _videoFrameOnSliderPressBegin = -1;
    if (_handler != nullptr) {
        _handler->ShowPanels(true, false);
    }
}

void VideoPlayerController::Close()
{
    CloseRequested.Raise();
}

void VideoPlayerController::SetTime(double seconds)
{
    _playback.SetPosition(seconds);
}

void VideoPlayerController::OnProgressBarPressDown(double value)
{
    // UpdateSeekBar compares against this frame after the release to see whether the seek has
    // taken effect.
    _videoFrameOnSliderPressBegin = _playback.FrameIndex();
    _progressBarPressedByUser = true;
    if (_playback.IsPlaying()) {
        Pause();
        // Pause clears the play mode, so the wish to resume on release is kept in a flag of its
        // own.
        _wasPlayingBeforeProgressBarPress = true;
    }
    OnProgressBarMoveByUser(value);
}

void VideoPlayerController::OnProgressBarMoveByUser(double value)
{
    if (_controls != nullptr) {
        _controls->SetSeekBarValue(std::clamp(value, 0.0, 1.0));
    }
    // Dragging back from the end must drop the finished state, or Play on release would rewind to
    // 0 instead of going on from the chosen place.
    if (_finishedPlaying && Slider() < 1.0) {
        _finishedPlaying = false;
        SetLook(Look::Paused);
    }
}

void VideoPlayerController::OnProgressBarPressUp(double value)
{
    OnProgressBarMoveByUser(value);
    // A slider at 0.25 of an 80-second video seeks to 20 seconds.
    SetTime(Slider() * _currentClipLength);
    _progressBarPressedByUser = false;
    if (_wasPlayingBeforeProgressBarPress) {
        _wasPlayingBeforeProgressBarPress = false;
        // Released at the very end, the video is not resumed, since Play would start it over.
        if (Slider() < 1.0) {
            Play();
        }
    }
    if (Slider() >= 1.0) {
        Stop();
    } else {
        _waitForUpdatingUiAfterSeek = true;
    }
}

void VideoPlayerController::UpdateSeekBar()
{
    // A held slider belongs to the user, and a length of 0 would be divided by below.
    if (_controls == nullptr || _progressBarPressedByUser || _currentClipLength <= 0) {
        return;
    }
    if (_waitForUpdatingUiAfterSeek) {
        // The player still reports the frame from before the seek: keep the slider where the finger left it.
        const long long frame = _playback.FrameIndex();
        // With the press at frame 100, frames 99 to 101 count as not yet moved; 98 or 102 lets the
        // slider follow again.
        if (frame - 1 <= _videoFrameOnSliderPressBegin && _videoFrameOnSliderPressBegin <= frame + 1) {
            return;
        }
        _waitForUpdatingUiAfterSeek = false;
    }
    _controls->SetSeekBarValue(std::clamp(_playback.Position() / _currentClipLength, 0.0, 1.0));
}

void VideoPlayerController::Step()
{
    if (!_playback.IsReady()) {
        if (_controls != nullptr && _loading) {
            SetLook(Look::Paused);
        }
        return;
    }
    if (_playback.IsPlaying()) {
        // Remembered for the first update after the playback halts, when this alone shows that it
        // had been running.
        _wasPlaying = true;
        SetLook(Look::Playing);
        UpdateSeekBar();
    } else {
        // The finished look has to outlast the updates that follow the end.
        if (!_finishedPlaying) {
            SetLook(Look::Paused);
        }
        if (_isInPlayMode) {
            // Pause and Stop both clear the play mode, so a halt that gets here with playback seen
            // running came from the video itself.
            if (_wasPlaying) {
                // Ran to its end: the finished look, with the controls kept up.
                if (_handler != nullptr) {
                    _handler->ShowPanels(true, false);
                }
                _finishedPlaying = true;
                SetLook(Look::Finished);
                if (_controls != nullptr) {
                    _controls->SetSeekBarValue(1.0);
                }
            }
            // Clears the play mode, so the end is handled once; the finished flag stays for Play
            // to see.
            Stop();
        }
    }
    if (_controls != nullptr) {
        // Taken from the slider, not the playback: at 0.5 of 80 seconds the label is for 40
        // seconds, even during a drag.
        _controls->SetLabelLeftText(MediaControls::TimeText(Slider() * _currentClipLength));
        _controls->SetLabelRightText(MediaControls::TimeText(_currentClipLength));
    }
    if (_subtitleController != nullptr && _subtitleController->SubtitlesAllowed()) {
        // Raised on every update, also while paused, so the subtitles follow a dragged slider; the
        // cue list ignores times inside its current span.
        _videoProgressChanged.Raise(Slider() * _currentClipLength);
    }
}

}  // namespace folivo
