#pragma once

#include "FrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <memory>

namespace folivo::vision {

// The system's camera, through Qt Multimedia. Without a device it is unavailable and does not start: Qt's
// camera raises no error when started without one.
class CameraSource : public FrameSource {
    Q_OBJECT
public:
    explicit CameraSource(QObject* parent = nullptr);
    ~CameraSource() override;

    bool IsAvailable() const override;
    bool Start() override;
    void Stop() override;
    bool IsActive() const override;
    bool SetFocusMode(FocusMode mode) override;

private:
    void Release();

    std::unique_ptr<QCamera> _camera;
    QMediaDevices _devices;
    QMediaCaptureSession _session;
    QVideoSink _sink;
};

}  // namespace folivo::vision
