#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

Q_MOC_INCLUDE("library/viewmodels/PublicationViewModel.h")

namespace folivo::library {

class PublicationViewModel;

// Draws a book's decoded cover (a view model's preview image), filling the item and cropping what sticks
// out. Clearing the image frees its texture at once, which is how the cover loader keeps memory low.
class CoverImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::PublicationViewModel* publication READ Publication WRITE SetPublication NOTIFY
                   publicationChanged)
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY imageChanged)
public:
    explicit CoverImage(QQuickItem* parent = nullptr);

    // The book whose preview image is shown, followed as it loads and is released.
    PublicationViewModel* Publication() const { return _publication; }
    void SetPublication(PublicationViewModel* publication);
    QImage Image() const { return _image; }
    void SetImage(const QImage& image);
    bool HasImage() const { return !_image.isNull(); }

signals:
    void imageChanged();
    void publicationChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void Follow();

    QPointer<PublicationViewModel> _publication;
    QMetaObject::Connection _connection;
    QImage _image;
    bool _dirty = false;
};

}  // namespace folivo::library
