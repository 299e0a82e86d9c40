/*
 * Turns a content's pictures into a list of files, hands it to the panel, and refreshes page icons
 * and texts when the panel reports a snap. The texts are looked up in _content by the panel's cell
 * index, so Open stores the content before the files go in, and the file list must keep the order
 * and length of the pictures.
 */
#include "media/photos/PhotoViewerController.h"

#include "media/player/MediaPaths.h"

#include <QFileInfo>

namespace folivo {

// A picture without a file still gets its entry, as dropping it would shift the texts of the
// photos after it. The photo alone decides the folder: if it is missing from the book's folder,
// its preview path moves to the unzipped book too, without a check that either exists there.
QList<PhotoViewerController::PhotoFile> PhotoViewerController::PhotoFiles(const MediaContent& c)
{
    const QString book = MediaPaths::BookFolder(c.bookDirectory);
    const QString unzippedBook = MediaPaths::UnzippedBookFolder(c.bookDirectory);
    const QString chapter = MediaPaths::ChapterFolder(c.bookDirectory, c.chapterFolder);
    const QString unzipped = MediaPaths::UnzippedChapterFolder(c.bookDirectory, c.chapterFolder);
    QList<PhotoFile> files;
    for (const MediaPicture& p : c.pictures) {
        PhotoFile f;
        f.photoFilePath = MediaPaths::Inside(book, chapter, p.filename);
        if (!p.previewImage.isEmpty()) {
            f.previewFilePath = MediaPaths::Inside(book, chapter, p.previewImage);
        }
        if (!QFileInfo(f.photoFilePath).isFile()) {
            f.photoFilePath = MediaPaths::Inside(unzippedBook, unzipped, p.filename);
            if (!p.previewImage.isEmpty()) {
                f.previewFilePath = MediaPaths::Inside(unzippedBook, unzipped, p.previewImage);
            }
        }
        files << f;
    }
    return files;
}

void PhotoViewerController::OnReady()
{
    // Open calls this again, so a panel that was not set at the first call is still wired, and the
    // flag keeps the listener from being added twice.
    if (!_wired && _panel) {
        _wired = true;
        _panel->SnappedToPhoto.AddListener(this, [this] { OnSnappedToPhoto(); });
    }
}

void PhotoViewerController::Open(const MediaContent& content)
{
    OnReady();
    _content = content;
    if (_handler) {
        // Every arrival shows the controls at once, and they hide after the full idle time.
        _handler->Reset();
        _handler->ShowPanels(false);
    }
    // Cleared before the files go in, so that texts set by a snap during the opening are not
    // wiped.
    _pictureTitle.clear();
    _pictureSubtitle.clear();
    OpenWithPhotoFiles(PhotoFiles(content), 0);
    _screenOrientationHelper.SetNewScreenOrientation(ScreenOrientation::AutoRotation);
    emit changed();
}

void PhotoViewerController::OpenWithPhotoFiles(const QList<PhotoFile>& files, int indexOfPhotoToShow)
{
    // A single photo gives a page count of 0, as an empty list does; two photos give 2.
    if (_pager) {
        _pager->SetPageCount(files.size() >= 2 ? static_cast<int>(files.size()) : 0);
    }
    if (_panel) {
        _panel->SetPhotoFiles(files, indexOfPhotoToShow, false);
        _panel->Open(false);
    }
}

void PhotoViewerController::Leave()
{
    _screenOrientationHelper.ChangeBackToFormerScreenOrientation();
    if (_panel) {
        _panel->Close(true);
    }
}

void PhotoViewerController::OnSnappedToPhoto()
{
    const int index = CurrentCellIndex();
    if (_pager) {
        _pager->SetPage(index);
    }
    // The index is 0 even without a panel or pictures, so it has to be checked against the list.
    if (index >= 0 && index < _content.pictures.size()) {
        _pictureTitle = _content.pictures[index].title;
        _pictureSubtitle = _content.pictures[index].subtitle;
    } else {
        _pictureTitle.clear();
        _pictureSubtitle.clear();
    }
    emit changed();
}

}  // namespace folivo
