#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QQuickItem>

namespace folivo {

// Shows one decoded picture, fitted into the item with its aspect kept. Replacing or clearing the picture frees
// the old one at once. A big picture goes to the graphics memory in tiles, a few each frame, while the picture
// before it stays on screen: handing a 24-megapixel photo over costs no frame more than a small one.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY pictureChanged)
    Q_PROPERTY(QSize pictureSize READ PictureSize NOTIFY pictureChanged)
public:
    // The side of one tile, and how many pixels go to the graphics memory in one frame.
    static constexpr int TileSide = 512;
    static constexpr qint64 PixelsPerFrame = qint64(TileSide) * TileSide * 2;

    explicit PictureItem(QQuickItem* parent = nullptr);

    void SetPicture(const QImage& image);
    void Clear() { SetPicture({}); }
    bool HasPicture() const { return !_image.isNull(); }
    QSize PictureSize() const { return _image.size(); }
    // Width over height of the picture, or of the item when it shows none.
    double AspectRatio() const;
    // Whether the picture set last is wholly on screen (not still on its way in tiles).
    bool IsPictureOnScreen() const { return _shownGeneration == _generation; }

    // The tiles that a picture of this size is cut into, in the order they go.
    static QList<QRect> Tiles(QSize size);

signals:
    void pictureChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QImage _image;
    int _generation = 0;
    int _shownGeneration = 0;  // written by the scene graph's sync, read on the main thread after it
};

}  // namespace folivo
