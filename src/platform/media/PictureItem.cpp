#include "platform/media/PictureItem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace folivo {

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void PictureItem::SetPicture(const QImage& image)
{
    _image = image;
    _dirty = true;
    update();
    emit pictureChanged();
}

double PictureItem::AspectRatio() const
{
    if (!_image.isNull() && _image.height() > 0) {
        return static_cast<double>(_image.width()) / _image.height();
    }
    return height() > 0 ? width() / height() : 1.0;
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    if (_image.isNull() || window() == nullptr || width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (node == nullptr || _dirty) {
        // A new node for a new picture: the old node takes its texture with it.
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(_image));
        _dirty = false;
    }
    node->setFiltering(QSGTexture::Linear);
    const QSizeF fitted = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    return node;
}

}  // namespace folivo
