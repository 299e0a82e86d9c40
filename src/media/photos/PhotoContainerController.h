#pragma once

#include "platform/media/PictureItem.h"
#include "platform/scene/Component.h"
#include "ui/scroll/PinchZoomObject.h"

#include <QPointer>
#include <QString>

namespace folivo {

// One cell of the photo pager: a zoomable photo that the pager moves to the place it stands for. Pictures are
// decoded beside the frame loop, so that a big photo never stalls a swipe; a missing or undecodable one
// leaves the cell empty.
class PhotoContainerController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::PinchZoomObject* _pinchZoomObject READ Zoom WRITE SetZoom)
    Q_PROPERTY(folivo::PictureItem* _imagePhoto MEMBER _imagePhoto)
    Q_PROPERTY(int currentPhotoIndex MEMBER currentPhotoIndex)
    Q_PROPERTY(int currentCellIndex MEMBER currentCellIndex)
public:
    using Component::Component;

    // Shows a decoded picture; an empty one clears the cell.
    void SetPhotoTexture(const QImage& picture, bool isPreviewTexture);
    // Decodes the file and shows it; a later call wins over one still decoding.
    void LoadPhoto(const QString& path, bool isPreview);
    void Release();
    void SetPosition(double x, double y);
    QPointF GetPosition() const;
    void ResetPinchZoom();
    bool PhotoIsPreview() const { return _photoIsPreview; }
    void SetPhotoIsPreview(bool preview) { _photoIsPreview = preview; }
    PictureItem* Picture() const { return _imagePhoto; }
    PinchZoomObject* Zoom() const { return _pinchZoomObject; }
    void SetZoom(PinchZoomObject* zoom);

signals:
    // Two fingers or more are on the photo.
    void pinched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    int currentPhotoIndex = -1;
    int currentCellIndex = 0;

private:
    Task<> Decode(int load, QString path);

    QPointer<PinchZoomObject> _pinchZoomObject;
    QPointer<PictureItem> _imagePhoto;
    bool _photoIsPreview = false;
    int _loads = 0;
};

}  // namespace folivo
