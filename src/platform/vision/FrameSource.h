#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVideoFrame>

#include <memory>

namespace folivo::vision {

// The camera's focus modes that the scan screen asks for.
enum class FocusMode { TriggerAuto = 1, ContinuousAuto = 2 };

// Where camera frames come from: the system's camera, or pictures or a video standing in for it. Frames arrive
// on the main thread; whoever takes them decides what to keep.
class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether there is anything to start: a camera device, or a readable file.
    virtual bool IsAvailable() const = 0;
    // Starts delivering frames; false when it cannot. Starting a running source does no harm.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // True when the device accepted the mode.
    virtual bool SetFocusMode(FocusMode) { return false; }

    // The camera (empty path) or the stand-in that `folivo --camera PATH` names: a picture, a folder of pictures
    // or a video.
    static std::unique_ptr<FrameSource> Create(const QString& path, QObject* parent = nullptr);

    // A picture as a frame, for the display and the recogniser alike.
    static QVideoFrame FrameOf(const QImage& image);

Q_SIGNALS:
    void FrameArrived(const QVideoFrame& frame);
    // A source that starts later than its Start() call runs now.
    void Started();
    // The source stopped by itself: the camera was unplugged or failed, or the file could not be read.
    void Failed(const QString& reason);
};

}  // namespace folivo::vision
