#pragma once

#include "media/photos/PanelPhotoViewerController.h"
#include "media/player/HideShowHandlers.h"
#include "media/player/MediaContent.h"
#include "platform/scene/Component.h"
#include "ui/display/Orientation.h"
#include "ui/widgets/Pager.h"

#include <QPointer>
#include <QString>

namespace folivo {

// The photo viewer: builds the series of a content for the pager and keeps the page icons and the photo's
// texts in step with the photo on screen.
class PhotoViewerController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::PanelPhotoViewerController* _panelPhotoViewerController MEMBER _panel)
    Q_PROPERTY(folivo::Pager* _pager MEMBER _pager)
    Q_PROPERTY(folivo::UiInteractionHideShowHandler* _uiInteractionHideShowHandler MEMBER _handler)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString pictureTitle READ PictureTitle NOTIFY changed)
    Q_PROPERTY(QString pictureSubtitle READ PictureSubtitle NOTIFY changed)
    Q_PROPERTY(int currentCellIndex READ CurrentCellIndex NOTIFY changed)
    Q_PROPERTY(int currentCellCount READ CurrentCellCount NOTIFY changed)
public:
    using PhotoFile = PanelPhotoViewerController::PhotoFile;
    using Component::Component;

    void Open(const MediaContent& content);
    void Leave();
    // The photo files of a content, by the book's folders; names that leave the book give no file.
    static QList<PhotoFile> PhotoFiles(const MediaContent& content);
    void OpenWithPhotoFiles(const QList<PhotoFile>& files, int indexOfPhotoToShow);

    PanelPhotoViewerController* Panel() const { return _panel; }
    QString Title() const { return _content.title; }
    QString PictureTitle() const { return _pictureTitle; }
    QString PictureSubtitle() const { return _pictureSubtitle; }
    int CurrentCellIndex() const { return _panel ? _panel->CurrentCellIndex() : 0; }
    int CurrentCellCount() const { return _panel ? _panel->CurrentCellCount() : 0; }

signals:
    void changed();

protected:
    void OnReady() override;

private:
    void OnSnappedToPhoto();

    MediaContent _content;
    QPointer<PanelPhotoViewerController> _panel;
    QPointer<Pager> _pager;
    QPointer<UiInteractionHideShowHandler> _handler;
    ScreenOrientationHelper _screenOrientationHelper;
    QString _pictureTitle;
    QString _pictureSubtitle;
    bool _wired = false;
};

}  // namespace folivo
