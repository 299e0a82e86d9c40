/*
 * Wraps QMediaPlayer in a small state machine. Open() checks the file, makes a new player for it
 * and starts the load timer; player signals or the timer then lead to Ready or Failed, with Fail()
 * as the one way into Failed. Play, Pause, Stop and SetPosition do nothing outside Ready. The
 * video sink belongs to no single file: it is remembered and given to the next player.
 */
#include "platform/media/MediaPlayback.h"

#include "platform/core/Log.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace folivo {

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent)
{
    _loadTimer.setSingleShot(true);
    QObject::connect(&_loadTimer, &QTimer::timeout, this,
                     [this] { Fail(QStringLiteral("The file did not open in time: %1").arg(_path)); });
}

MediaPlayback::~MediaPlayback()
{
    Unload();
}

void MediaPlayback::Open(const QString& pathOrFileUrl)
{
    Unload();
    // Unload() has already raised the number once, so a first Open() runs as 2 and a second as 4.
    // A failure queued by the first then finds 2 against 4 and is dropped.
    const int generation = ++_generation;
    _path = pathOrFileUrl.startsWith(QStringLiteral("file:")) ? QUrl(pathOrFileUrl).toLocalFile() : pathOrFileUrl;
    _state = State::Loading;
    _error.clear();
    _furthest = 0;

    const QFileInfo file(_path);
    QString problem;
    // isFile() also turns away directories.
    if (_path.isEmpty() || !file.isFile()) {
        problem = QStringLiteral("The file does not exist: %1").arg(_path);
    } else if (file.size() == 0) {
        problem = QStringLiteral("The file is empty: %1").arg(_path);
    }
    if (!problem.isEmpty()) {
        // Later, like every other outcome, so that a caller that listens after Open() hears it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, problem] {
                if (generation == _generation) {
                    Fail(problem);
                }
            },
            Qt::QueuedConnection);
        return;
    }

    _player = new QMediaPlayer(this);
    // A child of the player, so it is deleted with it and Unload() only has to clear the pointer.
    _audio = new QAudioOutput(_player);
    _player->setAudioOutput(_audio);
    if (_sink) {
        _player->setVideoSink(_sink);
    }
    QObject::connect(_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayback::OnStatus);
    QObject::connect(_player, &QMediaPlayer::errorOccurred, this,
                     [this](QMediaPlayer::Error, const QString& text) { OnError(text); });
    QObject::connect(_player, &QMediaPlayer::positionChanged, this,
                     [this](qint64 ms) { _furthest = std::max(_furthest, ms); });
    _player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    _loadTimer.start(_loadTimeoutMs);
}

void MediaPlayback::Unload()
{
    // Makes a failure still queued by Open() void; without this it could reach a file opened
    // later.
    ++_generation;
    _loadTimer.stop();
    if (_player != nullptr) {
        QMediaPlayer* player = _player;
        _player = nullptr;
        _audio = nullptr;
        // Has to come before stop() and the empty source, whose status and position signals would
        // otherwise reach this object after the file was given up.
        player->disconnect(this);
        player->stop();
        player->setSource(QUrl());
        // Not deleted at once, because Unload() can run inside one of this player's own signals,
        // as when a Failed listener opens another file.
        player->deleteLater();
    }
    _state = State::Empty;
}

void MediaPlayback::Play()
{
    if (_player != nullptr && _state == State::Ready) {
        _player->play();
    }
}

void MediaPlayback::Pause()
{
    if (_player != nullptr && _state == State::Ready) {
        _player->pause();
    }
}

void MediaPlayback::Stop()
{
    if (_player != nullptr && _state == State::Ready) {
        _player->pause();
        _player->setPosition(0);
    }
}

void MediaPlayback::SetPosition(double seconds)
{
    if (_player == nullptr || _state != State::Ready || !std::isfinite(seconds)) {
        return;
    }
    // Duration() is never negative, which keeps the bounds of the clamp in order; NaN and infinity
    // were turned away above. In a 60 s file, 75 becomes 60000 ms and -3 becomes 0.
    const auto ms = static_cast<qint64>(std::clamp(seconds, 0.0, Duration()) * 1000.0);
    _player->setPosition(ms);
    // Set outright, not as a maximum: after a jump back from 50 s to 10 s, the check for a cut
    // file in OnStatus() has to measure from 10 s again.
    _furthest = ms;
}

bool MediaPlayback::IsPlaying() const
{
    return _player != nullptr && _state == State::Ready && _player->playbackState() == QMediaPlayer::PlayingState;
}

bool MediaPlayback::HasVideo() const
{
    return _player != nullptr && _player->hasVideo();
}

double MediaPlayback::Position() const
{
    return _player != nullptr ? static_cast<double>(_player->position()) / 1000.0 : 0.0;
}

double MediaPlayback::Duration() const
{
    return _player != nullptr ? static_cast<double>(std::max<qint64>(0, _player->duration())) / 1000.0 : 0.0;
}

double MediaPlayback::FrameRate() const
{
    if (_player == nullptr) {
        return 25.0;
    }
    const double rate = _player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    return rate > 0 && std::isfinite(rate) ? rate : 25.0;
}

long long MediaPlayback::FrameIndex() const
{
    // Rounded, not truncated: 1.999 s at 30 frames a second is 59.97 and gives 60, where
    // truncation would give 59.
    return std::llround(Position() * FrameRate());
}

long long MediaPlayback::FrameCount() const
{
    return std::llround(Duration() * FrameRate());
}

QSize MediaPlayback::VideoSize() const
{
    // The sink knows its size from the frames it gets; before that, the file's metadata answers,
    // and without a player the size is invalid.
    if (_sink && _sink->videoSize().isValid()) {
        return _sink->videoSize();
    }
    return _player != nullptr ? _player->metaData().value(QMediaMetaData::Resolution).toSize() : QSize();
}

void MediaPlayback::SetVideoOutput(QObject* output)
{
    QVideoSink* sink = qobject_cast<QVideoSink*>(output);
    if (sink == nullptr && output != nullptr) {
        // A VideoOutput item has its sink as a property.
        sink = output->property("videoSink").value<QVideoSink*>();
    }
    // Null when output is null or has no such property; the picture then goes nowhere. The sink is
    // not owned, and the QPointer clears itself when the scene destroys it.
    _sink = sink;
    if (_player != nullptr) {
        _player->setVideoSink(_sink);
    }
    ConnectSink();
}

QVideoSink* MediaPlayback::VideoSink() const
{
    return _sink;
}

void MediaPlayback::SetMuted(bool muted)
{
    if (_audio != nullptr) {
        _audio->setMuted(muted);
    }
}

void MediaPlayback::ConnectSink()
{
    // The old connection goes first: otherwise a former sink would still raise FrameArrived, and
    // setting the same sink twice would raise it twice a frame.
    QObject::disconnect(_frameConnection);
    if (_sink) {
        _frameConnection = QObject::connect(_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
            if (f.isValid()) {
                FrameArrived.Raise();
            }
        });
    }
}

void MediaPlayback::OnStatus()
{
    if (_player == nullptr) {
        return;
    }
    switch (_player->mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            // The player can report several of these statuses for one file. Only the first finds
            // Loading, so Prepared is raised once for each Open().
            if (_state == State::Loading) {
                _loadTimer.stop();
                _state = State::Ready;
                Prepared.Raise();
            }
            break;
        case QMediaPlayer::EndOfMedia: {
            if (_state == State::Loading) {
                Fail(QStringLiteral("The file holds nothing to play: %1").arg(_path));
                break;
            }
            // A file cut short still tells its full length in its header; it ends early without an error.
            const qint64 duration = _player->duration();
            // The larger of the two, so that a position already set back when the end is reported
            // does not look like an early end.
            const qint64 reached = std::max(_furthest, _player->position());
            // Tolerates a gap of 5% of the length, but at least one second. For 60000 ms the limit
            // is 3000: an end at 58000 counts as finished, one at 50000 as cut. For 10000 ms, 5%
            // would be 500, so 1000 applies.
            if (duration > 0 && duration - reached > std::max<qint64>(1000, duration / 20)) {
                Fail(QStringLiteral("The file ends after %1 of its %2 ms: it is cut: %3")
                         .arg(reached)
                         .arg(duration)
                         .arg(_path));
                break;
            }
            Finished.Raise();
            break;
        }
        case QMediaPlayer::InvalidMedia:
            Fail(QStringLiteral("The file cannot be played: %1").arg(_path));
            break;
        default:
            break;
    }
}

void MediaPlayback::OnError(const QString& text)
{
    Fail(QStringLiteral("%1: %2").arg(text.isEmpty() ? QStringLiteral("Playback failed") : text, _path));
}

void MediaPlayback::Fail(const QString& text)
{
    // The first failure wins: one bad file can bring both an error signal and InvalidMedia. After
    // Unload() there is no file left to fail.
    if (_state == State::Failed || _state == State::Empty) {
        return;
    }
    _loadTimer.stop();
    // Set before stop() below, so that an error signalled while stopping returns at the check
    // above.
    _state = State::Failed;
    _error = text;
    Log::Warning(text);
    if (_player != nullptr) {
        _player->stop();
    }
    // Raised last, when state and error text are already in place for a listener to read.
    Failed.Raise(text);
}

}  // namespace folivo
