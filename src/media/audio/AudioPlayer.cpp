/*
 * Runs one audio clip through an event-driven open and a per-frame step. Open() resets the screen
 * and starts the load, whose outcome arrives as OnPrepared(), which starts playing, or OnFailed(),
 * which closes the screen and then raises the error. From then on Step() copies the playback
 * position to the seek bar and takes the labels and subtitle time from that bar, while the bar
 * handlers write the other way, from bar to playback. _isInPlayMode holds the wish to play, as
 * opposed to what the playback is doing.
 */
#include "media/audio/AudioPlayer.h"

#include "media/player/MediaPaths.h"
#include "platform/core/Log.h"

#include <QFileInfo>

namespace folivo {

AudioPlayer::AudioPlayer(QObject* parent) : Component(parent)
{
    _playback.Prepared.AddListener(this, [this] { OnPrepared(); });
    _playback.Failed.AddListener(this, [this](const QString&) { OnFailed(); });
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::OnCreate()
{
    SetUpdates(true);
}

void AudioPlayer::Open(const MediaContent& content)
{
    _content = content;
    _controlsVisible = false;
    _loading = true;
    _isInPlayMode = false;
    _screenOrientationHelper.SetNewScreenOrientation(ScreenOrientation::AutoRotation);
    if (_subtitleController != nullptr) {
        const QString subtitles = content.subtitlesFilename.isEmpty()
                                      ? QString()
                                      : MediaPaths::ContentFile(content, content.subtitlesFilename);
        _subtitleController->SetUpForContent(subtitles);
    }
    if (_controls != nullptr) {
        _controls->SetShowCloseButton(true);
        _controls->SetShowPlayButton(false);
        _controls->SetShowPauseButton(false);
        _controls->SetShowSeekSlider(false);
        _controls->SetSeekBarValue(0);
        _controls->SetLabelLeftText(MediaControls::TimeText(0));
        _controls->SetLabelRightText(MediaControls::TimeText(0));
    }
    // Announced before the load starts, so that a failure raised from inside Open() would have the
    // last word on the state.
    emit stateChanged();
    // An unsafe or missing name opens nothing, and fails like a missing file.
    _playback.Open(MediaPaths::ContentFile(content, content.contentFilename));
}

void AudioPlayer::Leave()
{
    _screenOrientationHelper.ChangeBackToFormerScreenOrientation();
    Stop();
    _playback.Unload();
    _loading = false;
    _controlsVisible = false;
    emit stateChanged();
}

void AudioPlayer::OnPrepared()
{
    _loading = false;
    _controlsVisible = true;
    emit stateChanged();
    Play();
}

void AudioPlayer::OnFailed()
{
    _loading = false;
    _controlsVisible = false;
    _isInPlayMode = false;
    emit stateChanged();
    Log::Warning(QStringLiteral("Content could not be loaded: %1").arg(_playback.ErrorText()));
    Close();
    ErrorLoadingContent.Raise(QStringLiteral("Content could not be loaded"));
}

void AudioPlayer::Play()
{
    if (!_playback.IsReady()) {
        return;
    }
    if (Slider() >= 1.0) {
        Stop();  // played to the end: start again
    }
    // Set after the possible Stop() above, which clears it.
    _isInPlayMode = true;
    _playback.Play();
    if (_controls != nullptr) {
        _controls->SetShowSeekSlider(true);
    }
}

void AudioPlayer::Pause()
{
    // Cleared before the playback pauses: Step() takes a silent playback that is still in play
    // mode for a clip that has ended, and would rewind it.
    _isInPlayMode = false;
    _playback.Pause();
}

void AudioPlayer::Stop()
{
    _isInPlayMode = false;
    SetTime(0);
    _playback.Stop();
    if (_controls != nullptr) {
        _controls->SetSeekBarValue(0);
    }
}

void AudioPlayer::Close()
{
    CloseRequested.Raise();
}

void AudioPlayer::SetTime(double seconds)
{
    _playback.SetPosition(seconds);
}

void AudioPlayer::OnProgressBarPressDown(double value)
{
    _progressBarPressedByUser = true;
    // Read before Pause() below, which ends the playing that has to be remembered for the release.
    if (_playback.IsPlaying()) {
        _wasPlayingBeforeProgressBarPress = true;
    }
    Pause();
    OnProgressBarMoveByUser(value);
}

void AudioPlayer::OnProgressBarMoveByUser(double value)
{
    if (_controls != nullptr) {
        _controls->SetSeekBarValue(std::clamp(value, 0.0, 1.0));
    }
    // The bar holds a fraction of the clip: 0.25 of a 200 second clip seeks to 50 seconds.
    SetTime(Slider() * Length());
}

void AudioPlayer::OnProgressBarPressUp(double value)
{
    OnProgressBarMoveByUser(value);
    _progressBarPressedByUser = false;
    if (_wasPlayingBeforeProgressBarPress) {
        _wasPlayingBeforeProgressBarPress = false;
        // A release at the very end does not resume; the check below rewinds to the start instead.
        if (Slider() < 1.0) {
            Play();
        }
    }
    if (Slider() >= 1.0) {
        Stop();
    }
}

void AudioPlayer::OnUpdate()
{
    Step();
}

void AudioPlayer::SetLook(bool playing)
{
    if (_controls != nullptr) {
        _controls->SetShowPlayButton(!playing);
        _controls->SetShowPauseButton(playing);
    }
}

void AudioPlayer::Step()
{
    if (!_playback.IsReady() || _controls == nullptr) {
        return;
    }
    const double length = Length();
    if (_playback.IsPlaying()) {
        SetLook(true);
        // A held bar belongs to the finger, and a length of 0 would make the division below
        // meaningless.
        if (!_progressBarPressedByUser && length > 0) {
            _controls->SetSeekBarValue(std::clamp(_playback.Position() / length, 0.0, 1.0));
        }
    } else {
        SetLook(false);
        if (_isInPlayMode) {
            Stop();  // the clip ran to its end
        }
    }
    // Taken from the bar and not from the playback, so that the elapsed time and the subtitles
    // follow a drag: 0.5 of 180 seconds shows 90.
    _controls->SetLabelLeftText(MediaControls::TimeText(Slider() * length));
    _controls->SetLabelRightText(MediaControls::TimeText(length));
    if (_subtitleController != nullptr && _subtitleController->SubtitlesAllowed()) {
        _subtitleController->SetTime(Slider() * length);
    }
}

}  // namespace folivo
