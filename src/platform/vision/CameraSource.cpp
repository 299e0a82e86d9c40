#include "CameraSource.h"

#include "platform/core/Log.h"

#include <QMediaDevices>

namespace folivo::vision {

CameraSource::CameraSource(QObject* parent) : FrameSource(parent)
{
    _session.setVideoSink(&_sink);
    connect(&_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (_camera && _camera->isActive() && frame.isValid()) {
            Q_EMIT FrameArrived(frame);
        }
    });
    // An unplugged camera disappears from the device list; the running one then stops.
    connect(&_devices, &QMediaDevices::videoInputsChanged, this, [this] {
        if (_camera && !QMediaDevices::videoInputs().contains(_camera->cameraDevice())) {
            Release();
            Q_EMIT Failed(QStringLiteral("the camera was disconnected"));
        }
    });
}

CameraSource::~CameraSource()
{
    Release();
}

bool CameraSource::IsAvailable() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool CameraSource::Start()
{
    if (_camera) {
        _camera->start();
        return true;
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        return false;
    }
    _camera = std::make_unique<QCamera>(device);
    connect(_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error != QCamera::NoError) {
            Log::Warning(QStringLiteral("Camera error: ") + text);
            // Not inside the camera's own signal: releasing it deletes the camera.
            QMetaObject::invokeMethod(
                this,
                [this, text] {
                    Release();
                    Q_EMIT Failed(text);
                },
                Qt::QueuedConnection);
        }
    });
    connect(_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        if (active) {
            Q_EMIT Started();
        }
    });
    _session.setCamera(_camera.get());
    _camera->start();
    return true;
}

void CameraSource::Stop()
{
    // Leaving the screen releases the device, so that other programs may use it.
    Release();
}

void CameraSource::Release()
{
    if (_camera) {
        _camera->stop();
        _session.setCamera(nullptr);
        _camera.reset();
    }
}

bool CameraSource::IsActive() const
{
    return _camera && _camera->isActive();
}

bool CameraSource::SetFocusMode(FocusMode mode)
{
    if (!_camera) {
        return false;
    }
    // Qt has no single autofocus run; both modes are its automatic focus where the device offers it.
    Q_UNUSED(mode);
    if (!_camera->isFocusModeSupported(QCamera::FocusModeAuto)) {
        return false;
    }
    _camera->setFocusMode(QCamera::FocusModeAuto);
    return true;
}

}  // namespace folivo::vision
