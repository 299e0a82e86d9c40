import QtQuick
import Folivo.Platform.Media
import Folivo.Media
import Folivo.Ui

// One cell of the photo pager: the photo, zoomable, as large as the pager; the pager places it.
PinchZoomObject {
    id: cell
    required property UiInteractionHideShowHandler handler
    property alias container: container
    property alias picture: picture
    _scaleMax: 4
    onPressed: cell.handler.OnTapDown()
    onReleased: cell.handler.OnTapUp(0)
    onDraggingChanged: if (cell.dragging) cell.handler.OnBeginDrag()

    PictureItem {
        id: picture
        width: cell.width
        height: cell.height
    }
    PhotoContainerController {
        id: container
        _pinchZoomObject: cell
        _imagePhoto: picture
        onPinched: cell.handler.OnMultiTouch()
    }
}
