#pragma once

#include "platform/scene/Event.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

class QMediaPlayer;
class QAudioOutput;
class QVideoSink;

namespace folivo {

// Plays one local audio or video file. Opening ends in exactly one of Prepared or Failed, never in a wait that
// stays: a missing, empty or undecodable file fails, and so does one that the decoder neither opens nor rejects
// within the load timeout, or that stops playing well before its length (a cut file).
class MediaPlayback : public QObject {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Ready, Failed };

    explicit MediaPlayback(QObject* parent = nullptr);
    ~MediaPlayback() override;

    // A plain path or a file:// address. Loading runs on; Prepared or Failed follows, never at once.
    void Open(const QString& pathOrFileUrl);
    void Unload();  // stops and releases the file; no event follows

    void Play();
    void Pause();
    void Stop();  // pauses and goes back to the start
    void SetPosition(double seconds);

    State CurrentState() const { return _state; }
    bool IsReady() const { return _state == State::Ready; }
    bool IsPlaying() const;
    bool HasVideo() const;
    double Position() const;   // seconds
    double Duration() const;   // seconds, 0 until known
    double FrameRate() const;  // frames a second of the video; 25 when the file does not say
    long long FrameIndex() const;
    long long FrameCount() const;
    QSize VideoSize() const;
    QString ErrorText() const { return _error; }
    QString Path() const { return _path; }

    // Where the picture goes: a VideoOutput item of a scene, or a QVideoSink (tests).
    void SetVideoOutput(QObject* output);
    QVideoSink* VideoSink() const;
    void SetMuted(bool muted);
    void SetLoadTimeout(int milliseconds) { _loadTimeoutMs = milliseconds; }

    Event<> Prepared;
    Event<QString> Failed;
    Event<> Finished;  // played to its end
    Event<> FrameArrived;

private:
    void OnStatus();
    void OnError(const QString& text);
    void Fail(const QString& text);
    void ConnectSink();

    QMediaPlayer* _player = nullptr;
    QAudioOutput* _audio = nullptr;
    QPointer<QVideoSink> _sink;
    QMetaObject::Connection _frameConnection;
    QTimer _loadTimer;
    State _state = State::Empty;
    QString _path;
    QString _error;
    int _loadTimeoutMs = 8000;
    int _generation = 0;
    qint64 _furthest = 0;  // furthest position reached while playing, ms
};

}  // namespace folivo
