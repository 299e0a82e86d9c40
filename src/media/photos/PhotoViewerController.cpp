#include "media/photos/PhotoViewerController.h"

#include "media/player/MediaPaths.h"
#include "platform/core/Log.h"
#include "platform/media/ImageDecoder.h"
#include "platform/scene/Await.h"

#include <QFileInfo>

namespace folivo {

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

void PhotoViewerController::Open(const MediaContent& content)
{
    _content = content;
    _photoFiles = PhotoFiles(content);
    _currentCellIndex = 0;
    _comingInIndex = -1;
    _orientation.AllowAllButUpsideDown();
    if (_handler) {
        // Every arrival shows the controls at once, and they hide after the full idle time.
        _handler->Reset();
        _handler->ShowPanels(false);
    }
    if (_comingIn) {
        _comingIn->Clear();
    }
    if (_photoFiles.isEmpty()) {
        if (_onScreen) {
            _onScreen->Clear();  // a series without pictures: an empty viewer
        }
        emit changed();
        return;
    }
    const PhotoFile& first = _photoFiles.first();
    Show(_onScreen, first.previewFilePath.isEmpty() ? first.photoFilePath : first.previewFilePath, &_onScreenIsPreview,
         true);
    emit changed();
    OnSnapToPhoto(0);
}

void PhotoViewerController::Leave()
{
    _orientation.Restore();
    if (_fullLoad != 0) {
        CancelCall(_fullLoad);
        _fullLoad = 0;
    }
    ++_loads;
    if (_onScreen) {
        _onScreen->Clear();
    }
    if (_comingIn) {
        _comingIn->Clear();
    }
}

QString PhotoViewerController::PictureTitle() const
{
    return _currentCellIndex < _content.pictures.size() ? _content.pictures[_currentCellIndex].title : QString();
}

QString PhotoViewerController::PictureSubtitle() const
{
    return _currentCellIndex < _content.pictures.size() ? _content.pictures[_currentCellIndex].subtitle : QString();
}

void PhotoViewerController::Show(PictureItem* cell, const QString& path, bool* isPreviewFlag, bool preview)
{
    if (cell == nullptr) {
        return;
    }
    if (isPreviewFlag != nullptr) {
        *isPreviewFlag = preview;
    }
    const int load = ++_loads;
    StartRoutine(Decode(load, cell, path));
}

Task<> PhotoViewerController::Decode(int load, QPointer<PictureItem> target, QString path)
{
    // Decoding runs beside the frame loop, so that a big photo never stalls a swipe.
    const auto result = co_await OnWorker([path] { return ImageDecoder::Decode(path); });
    if (load != _loads && target != _onScreen) {
        co_return;
    }
    if (!result.Ok()) {
        Log::Error(QStringLiteral("Photo could not be loaded : ") + result.error);
    }
    if (target) {
        target->SetPicture(result.image);
    }
}

void PhotoViewerController::OnBeginDrag(int direction)
{
    if (_fullLoad != 0) {
        CancelCall(_fullLoad);  // a drag stops the full picture on its way
        _fullLoad = 0;
    }
    const int count = CurrentCellCount();
    const int next = _currentCellIndex + (direction < 0 ? -1 : 1);
    if (count < 2 || next < 0 || next >= count || next == _comingInIndex) {
        return;  // nothing there, or already loaded for that position
    }
    _comingInIndex = next;
    const PhotoFile& f = _photoFiles[next];
    Show(_comingIn, f.previewFilePath.isEmpty() ? f.photoFilePath : f.previewFilePath, nullptr, true);
    emit changed();
}

void PhotoViewerController::OnSnapToPhoto(int index)
{
    if (index < 0 || index >= CurrentCellCount()) {
        return;
    }
    if (index != _currentCellIndex) {
        // The cell that came in is now the one on screen.
        std::swap(_onScreen, _comingIn);
        _comingInIndex = _currentCellIndex;
        _currentCellIndex = index;
        _onScreenIsPreview = true;
    }
    emit changed();
    if (_onScreenIsPreview && !_photoFiles[index].previewFilePath.isEmpty()) {
        if (_fullLoad != 0) {
            CancelCall(_fullLoad);
        }
        _fullLoad = CallLater(0.2, [this] { LoadFullPicture(); }, TimeKind::Unscaled);
    } else {
        _onScreenIsPreview = false;
    }
}

void PhotoViewerController::LoadFullPicture()
{
    _fullLoad = 0;
    if (_currentCellIndex < CurrentCellCount()) {
        Show(_onScreen, _photoFiles[_currentCellIndex].photoFilePath, &_onScreenIsPreview, false);
    }
}

}  // namespace folivo
