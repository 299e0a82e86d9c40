/*
 * Pages through a series of photos with just two cells, one on screen and one coming in, which
 * trade roles as the strip is dragged. OnUpdate() compares the strip's offset with the cells'
 * places on each frame, swaps the roles past the halfway point and loads a preview into the cell
 * on the side being uncovered. When the grid snaps, the photo on screen gets its full picture
 * after a short wait, unless a new drag, series or close cancels it. SetPhotoFiles() has to fill
 * the series before there is anything to page.
 */
#include "media/photos/PanelPhotoViewerController.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace folivo {

QString PanelPhotoViewerController::PhotoSource(const QString& filePath) const
{
    if (photoLoadType != FromResources || filePath.isEmpty()) {
        return filePath;
    }
    // A resource is named without its extension, so that the picture may be of any format.
    const qsizetype dot = filePath.lastIndexOf(QLatin1Char('.'));
    // The dot counts only after the last slash: "photos/cat.jpg" becomes "photos/cat", while
    // "set.1/cat" keeps its whole name. The first is then tried as ":/photos/cat.png",
    // ":/photos/cat.jpg" and so on, and an empty path comes back if no candidate exists.
    QString name = dot > filePath.lastIndexOf(QLatin1Char('/')) ? filePath.left(dot) : filePath;
    if (!name.startsWith(QLatin1Char(':'))) {
        name = (name.startsWith(QLatin1Char('/')) ? QStringLiteral(":") : QStringLiteral(":/")) + name;
    }
    for (const char* suffix : {".png", ".jpg", ".jpeg", ".webp", ".bmp"}) {
        const QString candidate = name + QLatin1String(suffix);
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

void PanelPhotoViewerController::OnReady()
{
    SetUpdates(true);
    // Listeners are added once, and only when both parts are there, so a repeated call cannot
    // double the snap and drag handling.
    if (!_wired && scrollRectGrid && contentScrollRect) {
        _wired = true;
        scrollRectGrid->onSnapFinished.AddListener(this, [this](int index) { OnSnapToPhotoContainerFinished(index); });
        contentScrollRect->onDragStart.AddListener(this, [this](PointerData&) { OnBeginDrag(); });
    }
    UpdateSize(true);
}

void PanelPhotoViewerController::SetPhotoFiles(const QList<PhotoFile>& files, int indexOfPhotoToShow, bool open)
{
    // A waiting full load reads _currentPhotoToShow when it fires, so it is cancelled before that
    // changes to the new series.
    StopFullPictureLoad();
    _photoFiles = files;
    currentCellCount = static_cast<int>(files.size());
    // An index out of range shows the nearest photo: 9 in a series of 5 becomes 4. An empty series
    // uses 0, for which PhotoAt() finds nothing.
    const int index = currentCellCount > 0 ? std::clamp(indexOfPhotoToShow, 0, currentCellCount - 1) : 0;
    _currentPhotoToShow = PhotoAt(index, false);
    UpdateSize(true);
    PhotoContainerController* onScreen = _photoContainerOnScreen;
    PhotoContainerController* comingIn = _photoContainerComingIn;
    if (onScreen == nullptr || comingIn == nullptr) {
        return;
    }
    if (_currentPhotoToShow) {
        LoadPreview(onScreen, *_currentPhotoToShow);
    } else {
        onScreen->Release();  // a series without photos: an empty viewer
    }
    currentCellIndex = index;
    onScreen->currentCellIndex = index;
    onScreen->currentPhotoIndex = index;
    onScreen->SetPosition(currentCellWidth * index, 0);
    onScreen->ResetPinchZoom();

    comingIn->Release();
    // No photo has this index, so the next UpdatePhotoContainers() that needs the cell is sure to
    // load it.
    comingIn->currentPhotoIndex = -1;
    if (QQuickItem* cell = comingIn->Object()) {
        cell->setVisible(currentCellCount > 1);
    }
    if (currentCellCount > 1) {
        // The spare cell waits at the right neighbour, or at the left one for the last photo: of 5
        // photos, index 4 puts it at 3.
        comingIn->currentCellIndex = index < currentCellCount - 1 ? index + 1 : index - 1;
        comingIn->SetPosition(currentCellWidth * comingIn->currentCellIndex, 0);
        comingIn->ResetPinchZoom();
    }
    if (open) {
        Open(false);
        if (scrollRectGrid) {
            scrollRectGrid->MoveTo(currentCellIndex, false);
        }
    }
}

void PanelPhotoViewerController::Open(bool /*immediately*/)
{
    if (panel) {
        panel->setVisible(true);
    }
    if (scrollRectGrid && _photoContainerOnScreen) {
        // Ends with the snap notification, so that the first photo's full picture is on its way at once.
        scrollRectGrid->MoveTo(_photoContainerOnScreen->currentCellIndex, false);
    }
}

void PanelPhotoViewerController::Close(bool /*immediately*/)
{
    // Cancelled before the cells are released, or the delayed load would fill one of them again.
    StopFullPictureLoad();
    for (PhotoContainerController* cell : {_photoContainerOnScreen.data(), _photoContainerComingIn.data()}) {
        if (cell != nullptr) {
            cell->Release();
        }
    }
}

void PanelPhotoViewerController::UpdateSize(bool updateScrollRectGridSize)
{
    if (panel) {
        currentCellWidth = panel->width();
    }
    if (currentCellCount > 0) {
        // The strip is one panel width per photo: 5 photos at a width of 400 make 2000. An empty
        // series leaves the former width.
        currentContentWidth = currentCellWidth * currentCellCount;
        if (contentRT) {
            contentRT->setWidth(currentContentWidth);
        }
    }
    if (updateScrollRectGridSize && scrollRectGrid) {
        scrollRectGrid->UpdateSizeToRectTransform();
    }
    for (PhotoContainerController* cell : {_photoContainerOnScreen.data(), _photoContainerComingIn.data()}) {
        if (cell != nullptr) {
            cell->SetPosition(currentCellWidth * cell->currentCellIndex, 0);
        }
    }
    emit sizeChanged();
}

void PanelPhotoViewerController::OnUpdate()
{
    // A width of 0 is passed over, as it would put every cell at the same place.
    if (panel && panel->width() > 0 && panel->width() != currentCellWidth) {
        // A turned screen: the cells are laid out anew and the pager stands on the same photo.
        UpdateSize(true);
        if (scrollRectGrid) {
            scrollRectGrid->MoveTo(currentCellIndex, false);
        }
    }
    UpdatePhotoContainers(false);
}

std::optional<PanelPhotoViewerController::PhotoFile> PanelPhotoViewerController::PhotoAt(int index, bool wrap) const
{
    if (_photoFiles.isEmpty()) {
        return std::nullopt;
    }
    if (wrap) {
        const int n = currentCellCount;
        // The remainder of a negative number is negative in C++, hence the added n: with 5 photos,
        // -1 gives -1, then 4. The check for an empty series above keeps n from being 0.
        index = ((index % n) + n) % n;
    }
    if (index < 0 || index >= _photoFiles.size()) {
        return std::nullopt;
    }
    return _photoFiles.at(index);
}

void PanelPhotoViewerController::LoadPreview(PhotoContainerController* cell, const PhotoFile& file)
{
    cell->Release();  // never the cell's former photo at its new place while the preview decodes
    // Without a preview the full picture is loaded here, though passed as a preview;
    // OnSnapToPhotoContainerFinished() clears that mark later.
    cell->LoadPhoto(PhotoSource(file.previewFilePath.isEmpty() ? file.photoFilePath : file.previewFilePath), true);
}

void PanelPhotoViewerController::UpdatePhotoContainers(bool forceResetOfPinchZoom)
{
    PhotoContainerController* onScreen = _photoContainerOnScreen;
    PhotoContainerController* comingIn = _photoContainerComingIn;
    if (onScreen == nullptr || comingIn == nullptr || !contentScrollRect || currentCellCount < 2 ||
        currentCellWidth <= 0) {
        return;
    }
    const double w = currentCellWidth;
    // The offset runs against the cells: at a width of 400, photo 2 lies at x = 800 and fills the
    // panel when c is -800.
    const double c = contentScrollRect->ContentAnchoredPosition().x();
    {
        const double x0 = onScreen->GetPosition().x();
        const bool comingInRight = comingIn->GetPosition().x() > x0;
        // The roles change once the neighbour covers more than half the panel. With the values
        // above, a right neighbour takes over below -1000 and a left one from -600 up.
        if ((comingInRight && c + w / 2 < -x0) || (!comingInRight && c - w / 2 >= -x0)) {
            std::swap(_photoContainerOnScreen, _photoContainerComingIn);
            onScreen = _photoContainerOnScreen;
            comingIn = _photoContainerComingIn;
            currentCellIndex = onScreen->currentCellIndex;
        }
    }
    // Read again, because the swap may have made the other cell the one on screen.
    const double x0 = onScreen->GetPosition().x();
    bool resetDue = forceResetOfPinchZoom;
    double targetX = comingIn->GetPosition().x();
    const bool loops = Loops();
    auto bring = [&](int step) {
        // Equal indices mean that the cell has had its photo requested, which keeps the per-frame
        // calls from loading it again and again.
        if (comingIn->currentPhotoIndex == comingIn->currentCellIndex) {
            return false;
        }
        if (comingIn->currentCellIndex < 0) {
            // Only the index wraps, not the place: left of photo 0 in a looping series of 5, the
            // cell takes photo 4 but stays one width to the left.
            comingIn->currentCellIndex = currentCellCount - 1;
        } else if (comingIn->currentCellIndex > currentCellCount - 1) {
            comingIn->currentCellIndex = 0;
        }
        comingIn->currentPhotoIndex = comingIn->currentCellIndex;
        const std::optional<PhotoFile> photo = PhotoAt(currentCellIndex + step, loops);
        if (!photo) {
            return false;
        }
        LoadPreview(comingIn, *photo);
        // A true result makes the caller return at once, so a due move and zoom reset have to
        // happen here.
        if (resetDue) {
            comingIn->SetPosition(targetX, 0);
            comingIn->ResetPinchZoom();
        }
        return true;
    };
    // An offset above -x0 uncovers the left side, one below it the right side. Exactly at rest
    // neither branch runs and only a forced reset is left to do.
    if (c > -x0 && (currentCellIndex > 0 || loops)) {
        // Anywhere but at the left neighbour (to the right, or left behind by a looping grid's wrap): moved there.
        if (std::abs(comingIn->GetPosition().x() - (x0 - w)) > 0.5) {
            comingIn->currentCellIndex = onScreen->currentCellIndex - 1;
            targetX = x0 - w;
            resetDue = true;
        }
        if (bring(-1)) {
            return;
        }
    } else if (c < -x0 && (currentCellIndex < currentCellCount - 1 || loops)) {
        if (std::abs(comingIn->GetPosition().x() - (x0 + w)) > 0.5) {
            comingIn->currentCellIndex = onScreen->currentCellIndex + 1;
            targetX = x0 + w;
            resetDue = true;
        }
        if (bring(1)) {
            return;
        }
    }
    // Reached when nothing was loaded: the cell already had its photo, or the strip is at rest.
    // After a snap this undoes the zoom of the photo that was left.
    if (resetDue) {
        comingIn->SetPosition(targetX, 0);
        comingIn->ResetPinchZoom();
    }
}

void PanelPhotoViewerController::OnSnapToPhotoContainerFinished(int index)
{
    if (Loops() && _photoContainerOnScreen && _photoContainerComingIn) {
        // A looping grid may have wrapped to the other end of the strip: the cell standing for that index goes
        // with it before the cells are judged by their places.
        if (_photoContainerOnScreen->currentCellIndex != index && _photoContainerComingIn->currentCellIndex == index) {
            std::swap(_photoContainerOnScreen, _photoContainerComingIn);
        }
        // Index and place are set together, since UpdatePhotoContainers() below judges the cells
        // by place and loads by index.
        currentCellIndex = index;
        _photoContainerOnScreen->currentCellIndex = index;
        _photoContainerOnScreen->SetPosition(currentCellWidth * index, 0);
    }
    UpdatePhotoContainers(true);
    // Looked up after the update, which may still swap the cells and change currentCellIndex.
    _currentPhotoToShow = PhotoAt(currentCellIndex, false);
    if (_photoContainerOnScreen && _photoContainerOnScreen->PhotoIsPreview()) {
        StopFullPictureLoad();
        if (_currentPhotoToShow && !_currentPhotoToShow->previewFilePath.isEmpty()) {
            // The wait spares the full pictures of photos that are merely flicked past, because
            // OnBeginDrag() cancels it.
            _fullLoad = CallLater(
                0.2,
                [this] {
                    // The call has fired, so its handle is dropped first; StopFullPictureLoad()
                    // takes 0 for nothing waiting.
                    _fullLoad = 0;
                    if (_currentPhotoToShow && _photoContainerOnScreen) {
                        _photoContainerOnScreen->LoadPhoto(PhotoSource(_currentPhotoToShow->photoFilePath), false);
                    }
                },
                TimeKind::Unscaled);
        } else {
            _photoContainerOnScreen->SetPhotoIsPreview(false);  // it shows the full picture already
        }
    }
    SnappedToPhoto.Raise();
}

void PanelPhotoViewerController::OnBeginDrag()
{
    StopFullPictureLoad();
    BeginDragImageView.Raise();
}

void PanelPhotoViewerController::StopFullPictureLoad()
{
    if (_fullLoad != 0) {
        CancelCall(_fullLoad);
        _fullLoad = 0;
    }
}

}  // namespace folivo
