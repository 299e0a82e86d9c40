/*
 * Plays a picture, a folder of pictures or a video as a stream of frames. The constructor decides
 * the kind from the path, and Start then runs either the timer, whose ticks call Next, or a media
 * player whose sink passes its frames on. Next loads pictures through Read and sends them through
 * FrameOf. Both ways share _active, which gates the frames going out, and report trouble by
 * stopping first and then emitting Failed.
 */
#include "FileSource.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>

namespace folivo::vision {

namespace {

constexpr int kMostSide = 4096;  // a larger picture is scaled down before it reaches anyone

// Gives a null image when the file can't be read, which Next relies on to pass it over. Scaling is
// requested before reading: 8192 x 6144 arrives as 4096 x 3072. If the size isn't known
// beforehand, the picture is read unscaled.
QImage Read(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > kMostSide) {
        reader.setScaledSize(size.scaled(kMostSide, kMostSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace

QVideoFrame FrameSource::FrameOf(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGBA8888);
    QVideoFrame frame(QVideoFrameFormat(rgb.size(), QVideoFrameFormat::Format_RGBA8888));
    if (!frame.map(QVideoFrame::WriteOnly)) {
        return {};
    }
    // Frame and image may pad their rows differently, so rows are copied one by one, and no more
    // than the shorter of the two row lengths.
    const int line = std::min<int>(frame.bytesPerLine(0), int(rgb.bytesPerLine()));
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(frame.bits(0) + std::size_t(y) * frame.bytesPerLine(0), rgb.constScanLine(y), std::size_t(line));
    }
    frame.unmap();
    return frame;
}

FileSource::FileSource(const QString& path, QObject* parent) : FrameSource(parent), _path(path)
{
    const QFileInfo info(path);
    QStringList filters;
    for (const auto& format : QImageReader::supportedImageFormats()) {
        filters << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    if (info.isDir()) {
        _kind = Kind::Folder;
        for (const auto& file : QDir(path).entryInfoList(filters, QDir::Files, QDir::Name)) {
            _pictures << file.filePath();
        }
    } else if (info.isFile() && QDir::match(filters, info.fileName())) {
        _kind = Kind::Picture;
        // Goes by the file's name alone; a file without a known picture suffix is taken for a
        // video.
        _pictures << path;
    } else if (info.isFile()) {
        _kind = Kind::Video;
    }
    _timer.setInterval(66);
    connect(&_timer, &QTimer::timeout, this, &FileSource::Next);
}

FileSource::~FileSource() = default;

void FileSource::SetInterval(int pictureMs, int folderMs)
{
    _timer.setInterval(std::max(1, pictureMs));
    _folderMs = std::max(1, folderMs);
    // Timer ticks for which a folder's picture is shown: 2000 ms at 66 ms a tick gives 30. A
    // folder time shorter than one tick still gives 1.
    _perPicture = std::max(1, _folderMs / std::max(1, pictureMs));
}

bool FileSource::IsAvailable() const
{
    switch (_kind) {
        case Kind::Picture:
        case Kind::Folder:
            return !_pictures.isEmpty();
        case Kind::Video:
            // The file hasn't been opened yet; one that can't be played shows up later through the
            // player's error and Failed.
            return true;
        case Kind::Missing:
            break;
    }
    return false;
}

bool FileSource::Start()
{
    if (_active) {
        return true;
    }
    if (!IsAvailable()) {
        return false;
    }
    if (_kind == Kind::Video) {
        // Built on the first start and kept, so that later starts neither load the file nor
        // connect the signals again.
        if (!_player) {
            _player = std::make_unique<QMediaPlayer>();
            _sink = std::make_unique<QVideoSink>();
            _player->setVideoSink(_sink.get());
            _player->setLoops(QMediaPlayer::Infinite);
            _player->setSource(QUrl::fromLocalFile(QFileInfo(_path).absoluteFilePath()));
            connect(_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
                if (_active && frame.isValid()) {
                    Q_EMIT FrameArrived(frame);
                }
            });
            connect(_player.get(), &QMediaPlayer::errorOccurred, this,
                    [this](QMediaPlayer::Error error, const QString& text) {
                        if (error != QMediaPlayer::NoError && _active) {
                            // Stopping before the signal lets receivers see an inactive source,
                            // and further errors are then ignored.
                            Stop();
                            Q_EMIT Failed(text);
                        }
                    });
        }
        _active = true;
        _player->play();
        return true;
    }
    _active = true;
    _repeats = 0;
    // Forces a fresh read. _index is kept, so a folder resumes at the picture where it stopped.
    _current = QImage();
    _timer.start();
    // Sends the first frame without waiting for a tick, before Start returns, so receivers must be
    // connected by then. _active has to be set already, or Next would do nothing.
    Next();
    return true;
}

void FileSource::Stop()
{
    // Cleared first, so that frames the player still delivers while stopping are dropped.
    _active = false;
    _timer.stop();
    if (_player) {
        _player->stop();
    }
}

bool FileSource::IsActive() const
{
    return _active;
}

void FileSource::Next()
{
    if (!_active || _pictures.isEmpty()) {
        return;
    }
    if (_current.isNull() || (_kind == Kind::Folder && _repeats >= _perPicture)) {
        // Unreadable pictures are passed over; when none can be read, the source gives up.
        const bool advance = !_current.isNull();
        _current = QImage();
        // Tries each picture at most once, wrapping at the end: moving on from index 2 of three,
        // it tries 0, 1 and then 2 again.
        for (int tried = 0; tried < _pictures.size() && _current.isNull(); ++tried) {
            if (advance || tried > 0) {
                _index = (_index + 1) % int(_pictures.size());
            }
            _current = Read(_pictures[_index]);
        }
        _repeats = 0;
        if (_current.isNull()) {
            Stop();
            Q_EMIT Failed(QStringLiteral("no readable picture in %1").arg(_path));
            return;
        }
    }
    // A single picture is decoded once and sent again at every tick, so receivers get a steady
    // stream as from a camera.
    ++_repeats;
    Q_EMIT FrameArrived(FrameOf(_current));
}

}  // namespace folivo::vision
