#pragma once

#include "media/photos/PhotoContainerController.h"
#include "platform/scene/Event.h"
#include "ui/scroll/ScrollRectExtended.h"
#include "ui/scroll/ScrollRectGrid.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace folivo {

// The photo pager: a strip as wide as all photos in a snapping scroll view, with only two cells, the one on
// screen and the one coming in, which moves to the neighbour a drag goes towards. A cell shows the small
// preview first; the full picture follows 0.2 s after the pager has come to rest on it. Photos come from the
// content's folders or, for a scene that shows pictures of its own, from the app's built-in resources.
class PanelPhotoViewerController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PhotoLoadTypes photoLoadType MEMBER photoLoadType)
    Q_PROPERTY(QQuickItem* panel MEMBER panel)
    Q_PROPERTY(QQuickItem* contentRT MEMBER contentRT)
    Q_PROPERTY(folivo::ScrollRectExtended* contentScrollRect MEMBER contentScrollRect)
    Q_PROPERTY(folivo::ScrollRectGrid* scrollRectGrid MEMBER scrollRectGrid)
    Q_PROPERTY(folivo::PhotoContainerController* _photoContainerOnScreen MEMBER _photoContainerOnScreen)
    Q_PROPERTY(folivo::PhotoContainerController* _photoContainerComingIn MEMBER _photoContainerComingIn)
    Q_PROPERTY(double currentContentWidth READ CurrentContentWidth NOTIFY sizeChanged)
    Q_PROPERTY(double currentCellWidth READ CurrentCellWidth NOTIFY sizeChanged)
public:
    struct PhotoFile {
        QString photoFilePath;
        QString previewFilePath;
    };

    enum PhotoLoadTypes { Undefined = 0, FromResources = 1, FromPersistentDataPath = 2 };
    Q_ENUM(PhotoLoadTypes)

    using Component::Component;

    // The file to decode for a photo's path: itself, or for built-in resources the resource of that name with
    // any picture extension (empty when there is none).
    QString PhotoSource(const QString& filePath) const;
    void SetPhotoLoadType(PhotoLoadTypes type) { photoLoadType = type; }

    void SetPhotoFiles(const QList<PhotoFile>& files, int indexOfPhotoToShow, bool open);
    Q_INVOKABLE void Open(bool immediately);
    Q_INVOKABLE void Close(bool immediately);
    void UpdateSize(bool updateScrollRectGridSize);

    Event<> BeginDragImageView;
    Event<> SnappedToPhoto;

    int CurrentCellIndex() const { return currentCellIndex; }
    int CurrentCellCount() const { return currentCellCount; }
    double CurrentContentWidth() const { return currentContentWidth; }
    double CurrentCellWidth() const { return currentCellWidth; }
    PhotoContainerController* OnScreen() const { return _photoContainerOnScreen; }
    PhotoContainerController* ComingIn() const { return _photoContainerComingIn; }

signals:
    void sizeChanged();

protected:
    void OnReady() override;
    void OnUpdate() override;

private:
    void UpdatePhotoContainers(bool forceResetOfPinchZoom);
    void OnSnapToPhotoContainerFinished(int index);
    void OnBeginDrag();
    void StopFullPictureLoad();
    void LoadPreview(PhotoContainerController* cell, const PhotoFile& file);
    std::optional<PhotoFile> PhotoAt(int index, bool wrap) const;
    bool Loops() const { return scrollRectGrid && scrollRectGrid->Loopable(); }

    PhotoLoadTypes photoLoadType = FromPersistentDataPath;
    QPointer<QQuickItem> panel;
    QPointer<QQuickItem> contentRT;
    QPointer<ScrollRectExtended> contentScrollRect;
    QPointer<ScrollRectGrid> scrollRectGrid;
    QPointer<PhotoContainerController> _photoContainerOnScreen;
    QPointer<PhotoContainerController> _photoContainerComingIn;
    QList<PhotoFile> _photoFiles;
    std::optional<PhotoFile> _currentPhotoToShow;
    double currentContentWidth = 0;
    double currentCellWidth = 0;
    int currentCellCount = 0;
    int currentCellIndex = 0;
    int _fullLoad = 0;
    bool _wired = false;
};

}  // namespace folivo
