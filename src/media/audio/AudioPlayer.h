#pragma once

#include "media/player/MediaContent.h"
#include "media/player/MediaControls.h"
#include "media/subtitles/SubtitleController.h"
#include "platform/media/MediaPlayback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "ui/display/Orientation.h"

namespace folivo {

// Drives the audio screen: plays the chapter's audio file as soon as it is open, pause, resume and seek with
// the seek bar, elapsed and total time, and the content's subtitles. A file that cannot be played closes the
// screen and raises ErrorLoadingContent, for the opener's offline pop-up.
class AudioPlayer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::MediaControls* _controls MEMBER _controls)
    Q_PROPERTY(folivo::SubtitleController* _subtitleController MEMBER _subtitleController)
    Q_PROPERTY(QString title READ Title NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ IsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool controlsVisible READ ControlsVisible NOTIFY stateChanged)
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    // The screen is shown with this content: everything from here ends in playing or in ErrorLoadingContent.
    void Open(const MediaContent& content);
    // The screen is left: stops, releases the file and gives the orientation back.
    void Leave();

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Pause();
    Q_INVOKABLE void Stop();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnProgressBarPressDown(double value);
    Q_INVOKABLE void OnProgressBarMoveByUser(double value);
    Q_INVOKABLE void OnProgressBarPressUp(double value);
    void SetTime(double seconds);

    QString Title() const { return _content.title; }
    bool IsLoading() const { return _loading; }
    bool ControlsVisible() const { return _controlsVisible; }
    bool IsInPlayMode() const { return _isInPlayMode; }
    MediaPlayback& Playback() { return _playback; }
    MediaControls* Controls() const { return _controls; }

    Event<QString> ErrorLoadingContent;
    Event<> CloseRequested;  // the screen goes back

signals:
    void stateChanged();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnPrepared();
    void OnFailed();
    void Step();
    void SetLook(bool playing);
    double Length() const { return _playback.Duration(); }
    double Slider() const { return _controls != nullptr ? _controls->SeekBarValue() : 0.0; }

    MediaPlayback _playback;
    MediaContent _content;
    MediaControls* _controls = nullptr;
    SubtitleController* _subtitleController = nullptr;
    ScreenOrientationHelper _screenOrientationHelper;
    bool _loading = false;
    bool _controlsVisible = false;
    bool _wasPlayingBeforeProgressBarPress = false;
    bool _progressBarPressedByUser = false;
    bool _isInPlayMode = false;
};

}  // namespace folivo
