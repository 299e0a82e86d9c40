#include "platform/media/PictureItem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <vector>

namespace folivo {

namespace {

// The tiles of the picture on screen and of the one on its way. Those on their way lie beneath the ones on
// screen, so that they are uploaded as they come without being seen before the picture is whole.
class PictureNode : public QSGNode {
public:
    ~PictureNode() override
    {
        Drop(shown);
        Drop(pending);
    }
    static void Drop(std::vector<QSGImageNode*>& tiles)
    {
        for (QSGImageNode* tile : tiles) {
            delete tile;  // a node's destructor takes it out of the tree and frees its texture
        }
        tiles.clear();
    }

    std::vector<QSGImageNode*> shown;
    std::vector<QRect> shownRects;
    QSize shownSize;
    std::vector<QSGImageNode*> pending;
    std::vector<QRect> pendingRects;
    int pendingGeneration = -1;
};

void Place(const std::vector<QSGImageNode*>& tiles, const std::vector<QRect>& rects, QSize picture, QSizeF item)
{
    if (picture.isEmpty()) {
        return;
    }
    const QSizeF fitted = QSizeF(picture).scaled(item, Qt::KeepAspectRatio);
    const double scale = fitted.width() / picture.width();
    const QPointF origin((item.width() - fitted.width()) / 2, (item.height() - fitted.height()) / 2);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const QRectF r = rects[i];
        tiles[i]->setRect(QRectF(origin + r.topLeft() * scale, r.size() * scale));
    }
}

}  // namespace

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void PictureItem::SetPicture(const QImage& image)
{
    _image = image;
    ++_generation;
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

QList<QRect> PictureItem::Tiles(QSize size)
{
    QList<QRect> tiles;
    for (int y = 0; y < size.height(); y += TileSide) {
        for (int x = 0; x < size.width(); x += TileSide) {
            tiles.append(QRect(x, y, std::min(TileSide, size.width() - x), std::min(TileSide, size.height() - y)));
        }
    }
    return tiles;
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    if (_image.isNull() || window() == nullptr || width() <= 0 || height() <= 0) {
        delete old;
        _shownGeneration = _generation;
        return nullptr;
    }
    auto* root = old != nullptr ? static_cast<PictureNode*>(old) : new PictureNode;
    if (root->pendingGeneration != _generation) {
        // A new picture: what was on its way for an older one goes.
        PictureNode::Drop(root->pending);
        root->pendingRects.clear();
        root->pendingGeneration = _generation;
    }
    const QList<QRect> tiles = Tiles(_image.size());
    qint64 budget = PixelsPerFrame;
    while (root->pending.size() < static_cast<size_t>(tiles.size()) && budget > 0) {
        const QRect rect = tiles[static_cast<qsizetype>(root->pending.size())];
        QSGImageNode* tile = window()->createImageNode();
        tile->setOwnsTexture(true);
        tile->setTexture(window()->createTextureFromImage(_image.copy(rect)));
        tile->setFiltering(QSGTexture::Linear);
        root->prependChildNode(tile);
        root->pending.push_back(tile);
        root->pendingRects.push_back(rect);
        budget -= static_cast<qint64>(rect.width()) * rect.height();
    }
    if (root->pending.size() == static_cast<size_t>(tiles.size())) {
        PictureNode::Drop(root->shown);
        root->shown = std::move(root->pending);
        root->shownRects = std::move(root->pendingRects);
        root->pending.clear();
        root->pendingRects.clear();
        root->shownSize = _image.size();
        _shownGeneration = _generation;
    } else {
        update();  // the next tiles in the next frame
    }
    Place(root->shown, root->shownRects, root->shownSize, size());
    Place(root->pending, root->pendingRects, _image.size(), size());
    return root;
}

}  // namespace folivo
