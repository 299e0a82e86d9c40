#include "media/photos/PhotoContainerController.h"

#include "platform/core/Log.h"
#include "platform/media/ImageDecoder.h"
#include "platform/scene/Await.h"

#include <QFileInfo>

namespace folivo {

void PhotoContainerController::SetZoom(PinchZoomObject* zoom)
{
    if (_pinchZoomObject) {
        disconnect(_pinchZoomObject, nullptr, this, nullptr);
    }
    _pinchZoomObject = zoom;
    if (zoom != nullptr) {
        connect(zoom, &PinchZoomObject::zoomChanged, this, [this] {
            if (_pinchZoomObject && _pinchZoomObject->IsPinching()) {
                emit pinched();
            }
        });
    }
}

void PhotoContainerController::SetPhotoTexture(const QImage& picture, bool isPreviewTexture)
{
    _photoIsPreview = isPreviewTexture;
    if (_imagePhoto) {
        _imagePhoto->SetPicture(picture);  // the picture shown before is freed at once
    }
}

void PhotoContainerController::LoadPhoto(const QString& path, bool isPreview)
{
    _photoIsPreview = isPreview;
    StartRoutine(Decode(++_loads, path));
}

void PhotoContainerController::Release()
{
    ++_loads;
    SetPhotoTexture({}, false);
}

Task<> PhotoContainerController::Decode(int load, QString path)
{
    const auto result = co_await OnWorker([path] { return ImageDecoder::Decode(path); });
    if (load != _loads) {
        co_return;  // the cell has been given another photo meanwhile
    }
    if (!result.Ok() && QFileInfo(path).isFile()) {  // a missing photo is no fault: the cell stays empty
        Log::Error(QStringLiteral("Photo could not be loaded : ") + result.error);
    }
    SetPhotoTexture(result.image, _photoIsPreview);
}

void PhotoContainerController::SetPosition(double x, double y)
{
    if (QQuickItem* cell = Object()) {
        cell->setPosition(QPointF(x, y));
    }
}

QPointF PhotoContainerController::GetPosition() const
{
    QQuickItem* cell = Object();
    return cell ? cell->position() : QPointF();
}

void PhotoContainerController::ResetPinchZoom()
{
    if (_pinchZoomObject) {
        _pinchZoomObject->StopMovement();
        _pinchZoomObject->ResetScale();
        _pinchZoomObject->ResetPosition();
    }
}

}  // namespace folivo
