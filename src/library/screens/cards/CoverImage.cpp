#include "library/screens/cards/CoverImage.h"

#include "library/viewmodels/PublicationViewModel.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace folivo::library {

CoverImage::CoverImage(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void CoverImage::SetPublication(PublicationViewModel* publication)
{
    if (publication == _publication) {
        return;
    }
    disconnect(_connection);
    _publication = publication;
    if (publication != nullptr) {
        _connection = connect(publication, &PublicationViewModel::changed, this, &CoverImage::Follow);
    }
    Follow();
    emit publicationChanged();
}

void CoverImage::Follow()
{
    SetImage(_publication ? _publication->PreviewImage() : QImage());
}

void CoverImage::SetImage(const QImage& image)
{
    if (image.cacheKey() == _image.cacheKey() && image.isNull() == _image.isNull()) {
        return;
    }
    _image = image;
    _dirty = true;
    update();
    emit imageChanged();
}

QSGNode* CoverImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    if (_image.isNull() || window() == nullptr || width() <= 0 || height() <= 0) {
        delete old;
        _dirty = false;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (node == nullptr || _dirty) {
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(_image));
        _dirty = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setMipmapFiltering(QSGTexture::None);
    // Fill the item; the part of the picture that does not fit is cut away evenly on both sides.
    const QSizeF source = _image.size();
    const QSizeF filled = source.scaled(size(), Qt::KeepAspectRatioByExpanding);
    const double sx = source.width() / filled.width();
    const double sy = source.height() / filled.height();
    const QRectF shown((filled.width() - width()) / 2 * sx, (filled.height() - height()) / 2 * sy, width() * sx,
                       height() * sy);
    node->setRect(QRectF(0, 0, width(), height()));
    node->setSourceRect(shown);
    return node;
}

}  // namespace folivo::library
