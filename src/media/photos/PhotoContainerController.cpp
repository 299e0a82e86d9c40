#include "media/photos/PhotoContainerController.h"

#include "platform/core/Log.h"
#include "platform/media/ImageDecoder.h"
#include "platform/scene/Await.h"

#include <QFileInfo>
#include <QTouchEvent>

#include <algorithm>

namespace folivo {

void PhotoContainerController::SetZoom(PinchZoomObject* zoom)
{
    if (_pinchZoomObject) {
        _pinchZoomObject->removeEventFilter(this);
    }
    _pinchZoomObject = zoom;
    if (zoom != nullptr) {
        // Seen before the photo takes the touch: the first finger's press ends as the second lands, and that end
        // must already count as part of a pinch, not as a tap.
        zoom->installEventFilter(this);
    }
}

bool PhotoContainerController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _pinchZoomObject && (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate)) {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        const auto down = std::count_if(points.begin(), points.end(),
                                        [](const QEventPoint& p) { return p.state() != QEventPoint::Released; });
        if (down >= 2) {
            emit pinched();
        }
    }
    return false;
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
