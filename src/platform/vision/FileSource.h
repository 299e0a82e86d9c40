#pragma once

#include "FrameSource.h"

#include <QStringList>
#include <QTimer>

#include <memory>

class QMediaPlayer;
class QVideoSink;

namespace folivo::vision {

// Stands in for the camera: a picture shown again and again, the pictures of a folder in turn (by name,
// round and round), or a video played in a loop.
class FileSource : public FrameSource {
    Q_OBJECT
public:
    enum class Kind { Missing, Picture, Folder, Video };

    explicit FileSource(const QString& path, QObject* parent = nullptr);
    ~FileSource() override;

    Kind kind() const { return _kind; }
    // Milliseconds between frames of a picture, and between the pictures of a folder.
    void SetInterval(int pictureMs, int folderMs);

    bool IsAvailable() const override;
    bool Start() override;
    void Stop() override;
    bool IsActive() const override;
    bool SetFocusMode(FocusMode) override { return true; }

private:
    void Next();

    QString _path;
    Kind _kind = Kind::Missing;
    QStringList _pictures;
    int _index = 0;
    int _folderMs = 1000;
    int _repeats = 0;      // frames shown of the current picture
    int _perPicture = 15;  // frames of a folder's picture before the next
    QImage _current;
    QTimer _timer;
    bool _active = false;
    std::unique_ptr<QMediaPlayer> _player;
    std::unique_ptr<QVideoSink> _sink;
};

}  // namespace folivo::vision
