#pragma once

#include "media/player/HideShowHandlers.h"
#include "media/player/MediaContent.h"
#include "media/player/OrientationLock.h"
#include "platform/media/PictureItem.h"
#include "platform/scene/Component.h"

#include <QPointer>
#include <QString>

namespace folivo {

// The photo viewer: a series full screen, one photo at a time, in two cells whatever its length (the one on
// screen and the one coming in). A cell shows the small preview first; the full picture follows 0.2 s after
// the pager has come to rest. A photo that is missing or cannot be decoded leaves its cell empty.
class PhotoViewerController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::PictureItem* _photoContainerOnScreen MEMBER _onScreen)
    Q_PROPERTY(folivo::PictureItem* _photoContainerComingIn MEMBER _comingIn)
    Q_PROPERTY(folivo::UiInteractionHideShowHandler* _uiInteractionHideShowHandler MEMBER _handler)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString pictureTitle READ PictureTitle NOTIFY changed)
    Q_PROPERTY(QString pictureSubtitle READ PictureSubtitle NOTIFY changed)
    Q_PROPERTY(int currentCellIndex READ CurrentCellIndex NOTIFY changed)
    Q_PROPERTY(int currentCellCount READ CurrentCellCount NOTIFY changed)
    Q_PROPERTY(int comingInIndex READ ComingInIndex NOTIFY changed)
    Q_PROPERTY(QObject* onScreenCell READ OnScreenCell NOTIFY changed)
public:
    struct PhotoFile {
        QString photoFilePath;
        QString previewFilePath;
    };

    using Component::Component;

    void Open(const MediaContent& content);
    void Leave();
    // The photo files of a content, by the book's folders; names that leave the book give no file.
    static QList<PhotoFile> PhotoFiles(const MediaContent& content);

    // A drag towards a neighbour begins: its preview goes into the coming-in cell.
    Q_INVOKABLE void OnBeginDrag(int direction);
    // The pager rests on a photo.
    Q_INVOKABLE void OnSnapToPhoto(int index);

    QString Title() const { return _content.title; }
    QString PictureTitle() const;
    QString PictureSubtitle() const;
    int CurrentCellIndex() const { return _currentCellIndex; }
    int CurrentCellCount() const { return static_cast<int>(_photoFiles.size()); }
    int ComingInIndex() const { return _comingInIndex; }
    bool OnScreenIsPreview() const { return _onScreenIsPreview; }
    QObject* OnScreenCell() const { return _onScreen; }

signals:
    void changed();

private:
    void Show(PictureItem* cell, const QString& path, bool* isPreviewFlag, bool preview);
    void LoadFullPicture();
    Task<> Decode(int load, QPointer<PictureItem> target, QString path);

    MediaContent _content;
    QList<PhotoFile> _photoFiles;
    QPointer<PictureItem> _onScreen;
    QPointer<PictureItem> _comingIn;
    QPointer<UiInteractionHideShowHandler> _handler;
    OrientationLock _orientation;
    int _currentCellIndex = 0;
    int _comingInIndex = -1;
    int _fullLoad = 0;
    int _loads = 0;  // each picture load, so that a late one for a cell that moved on is dropped
    bool _onScreenIsPreview = false;
};

}  // namespace folivo
