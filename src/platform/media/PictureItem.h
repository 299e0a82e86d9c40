#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QQuickItem>

namespace folivo {

// Shows one decoded picture, fitted into the item with its aspect kept. Replacing or clearing the picture frees
// the old one at once.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY pictureChanged)
    Q_PROPERTY(QSize pictureSize READ PictureSize NOTIFY pictureChanged)
public:
    explicit PictureItem(QQuickItem* parent = nullptr);

    void SetPicture(const QImage& image);
    void Clear() { SetPicture({}); }
    bool HasPicture() const { return !_image.isNull(); }
    QSize PictureSize() const { return _image.size(); }
    // Width over height of the picture, or of the item when it shows none.
    double AspectRatio() const;

signals:
    void pictureChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QImage _image;
    bool _dirty = false;
};

}  // namespace folivo
