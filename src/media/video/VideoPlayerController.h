#pragma once

#include "frame/util/TypedEvents.h"
#include "media/player/HideShowHandlers.h"
#include "media/player/MediaContent.h"
#include "media/player/MediaControls.h"
#include "media/subtitles/SubtitleController.h"
#include "platform/media/MediaPlayback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "ui/display/Orientation.h"

namespace folivo {

// Drives the video screen: plays the chapter's video once it is open, pause, resume and seek, a replay state at
// the end, controls that stay while paused and hide while playing, and the subtitles. A file that cannot be
// played closes the screen and raises ErrorLoadingContent. The subtitles take their time from the video's events
// (`_videoStartPlaying`, `_videoProgressChanged` with the position shown, in seconds), as the scene wires them.
class VideoPlayerController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::MediaControls* _controls MEMBER _controls)
    Q_PROPERTY(folivo::SubtitleControllerBase* _subtitleController MEMBER _subtitleController)
    Q_PROPERTY(folivo::VideoPlayerUiHideShowHandler* _videoPlayerUiHideShowHandler MEMBER _handler)
    Q_PROPERTY(QObject* _videoOutput READ VideoOutput WRITE SetVideoOutput)
    Q_PROPERTY(folivo::SceneEvent* _videoStartPlaying READ StartForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _videoProgressChanged READ ProgressForScene CONSTANT)
    Q_PROPERTY(QString title READ Title NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ IsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool controlsVisible READ ControlsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool pictureVisible READ PictureVisible NOTIFY stateChanged)
public:
    explicit VideoPlayerController(QObject* parent = nullptr);

    void Open(const MediaContent& content);
    // Leaving for the scan screen keeps the orientation the video had.
    void Leave(bool toScanScreen = false);

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Pause();
    Q_INVOKABLE void Stop();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnProgressBarPressDown(double value);
    Q_INVOKABLE void OnProgressBarMoveByUser(double value);
    Q_INVOKABLE void OnProgressBarPressUp(double value);
    void SetTime(double seconds);

    QObject* VideoOutput() const { return _videoOutput; }
    void SetVideoOutput(QObject* output);
    QString Title() const { return _content.title; }
    bool IsLoading() const { return _loading; }
    bool ControlsVisible() const { return _controlsVisible; }
    bool PictureVisible() const { return _pictureVisible; }
    bool IsFinished() const { return _finishedPlaying; }
    MediaPlayback& Playback() { return _playback; }
    MediaControls* Controls() const { return _controls; }

    Event<QString> ErrorLoadingContent;
    Event<> CloseRequested;
    VoidEvent& VideoStartPlaying() { return _videoStartPlaying; }
    TypedEvent<double>& VideoProgressChanged() { return _videoProgressChanged; }

signals:
    void stateChanged();

protected:
    void OnCreate() override { SetUpdates(true); }
    void OnUpdate() override { Step(); }

private:
    enum class Look { Paused, Playing, Finished };
    void SetLook(Look look);
    void OnPrepared();
    void OnFailed();
    void UpdateSeekBar();
    void Step();
    double Slider() const { return _controls != nullptr ? _controls->SeekBarValue() : 0.0; }
    SceneEvent* StartForScene() { return &_videoStartPlaying; }
    SceneEvent* ProgressForScene() { return &_videoProgressChanged; }

    MediaPlayback _playback;
    MediaContent _content;
    QObject* _videoOutput = nullptr;
    MediaControls* _controls = nullptr;
    SubtitleControllerBase* _subtitleController = nullptr;
    VoidEvent _videoStartPlaying;
    TypedEvent<double> _videoProgressChanged;
    VideoPlayerUiHideShowHandler* _handler = nullptr;
    ScreenOrientationHelper _screenOrientationHelper;
    double _currentClipLength = 0;
    long long _videoFrameOnSliderPressBegin = -1;
    bool _loading = false;
    bool _controlsVisible = false;
    bool _pictureVisible = false;
    bool _wasPlayingBeforeProgressBarPress = false;
    bool _progressBarPressedByUser = false;
    bool _isInPlayMode = false;
    bool _wasPlaying = false;
    bool _finishedPlaying = false;
    bool _waitForUpdatingUiAfterSeek = false;
};

}  // namespace folivo
