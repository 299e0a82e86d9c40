import QtQuick
import Folivo.Library
import Folivo.Platform.Media
import Folivo.Media

// The photo viewer: the series full screen on black, swiped one photo at a time and pinch-zoomed; header,
// texts and page dots hide after a while and come back on a tap.
Rectangle {
    id: screen
    objectName: "photoViewerScreen"
    property alias viewer: viewer
    property alias handler: handler
    property real zoom: 1
    // A zoomed photo pans with the finger, never further than its edges.
    property real panX: 0
    property real panY: 0
    onZoomChanged: { panX = clampPan(panX, width); panY = clampPan(panY, height) }
    function clampPan(v, size) {
        const room = size * (zoom - 1) / 2
        return Math.max(-room, Math.min(room, v))
    }
    color: "black"

    PlayerTheme { id: theme }
    UiInteractionHideShowHandler { id: handler }
    PhotoViewerController {
        id: viewer
        _photoContainerOnScreen: cellA
        _photoContainerComingIn: cellB
        _uiInteractionHideShowHandler: handler
        onCurrentCellIndexChanged: { screen.zoom = 1; screen.panX = 0; screen.panY = 0 }
    }
    ContentPlayerScreen { id: contentScreen }

    Item {
        id: strip
        anchors.fill: parent
        clip: true
        property real dragX: 0
        property int direction: dragX < 0 ? 1 : -1
        Behavior on dragX { enabled: !drag.dragging; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        PictureItem {
            id: cellA
            objectName: "photoCellA"
            width: strip.width
            height: strip.height
            x: (viewer.onScreenCell === cellA ? 0 : strip.direction * strip.width) + strip.dragX
            scale: viewer.onScreenCell === cellA ? screen.zoom : 1
            transform: Translate {
                x: viewer.onScreenCell === cellA ? screen.panX : 0
                y: viewer.onScreenCell === cellA ? screen.panY : 0
            }
        }
        PictureItem {
            id: cellB
            objectName: "photoCellB"
            width: strip.width
            height: strip.height
            x: (viewer.onScreenCell === cellB ? 0 : strip.direction * strip.width) + strip.dragX
            scale: viewer.onScreenCell === cellB ? screen.zoom : 1
            transform: Translate {
                x: viewer.onScreenCell === cellB ? screen.panX : 0
                y: viewer.onScreenCell === cellB ? screen.panY : 0
            }
        }
    }
    PinchArea {
        anchors.fill: parent
        property real startZoom: 1
        onPinchStarted: { startZoom = screen.zoom; handler.OnMultiTouch() }
        onPinchUpdated: (pinch) => screen.zoom = Math.max(1, Math.min(4, startZoom * pinch.scale))
        MouseArea {
            id: drag
            anchors.fill: parent
            property real startX: 0
            property real startY: 0
            property real startPanX: 0
            property real startPanY: 0
            property bool dragging: false
            function neighbour(dx) {
                const next = viewer.currentCellIndex + (dx < 0 ? 1 : -1)
                return next >= 0 && next < viewer.currentCellCount
            }
            onPressed: (mouse) => {
                startX = mouse.x
                startY = mouse.y
                startPanX = screen.panX
                startPanY = screen.panY
                dragging = false
                handler.OnTapDown()
            }
            onPositionChanged: (mouse) => {
                const dx = mouse.x - startX
                const dy = mouse.y - startY
                if (!dragging && Math.abs(dx) + Math.abs(dy) > 12) {
                    dragging = true
                    handler.OnBeginDrag()
                    if (screen.zoom === 1)
                        viewer.OnBeginDrag(dx < 0 ? 1 : -1)
                }
                if (!dragging)
                    return
                if (screen.zoom === 1) {
                    strip.dragX = neighbour(dx) ? dx : dx / 4
                } else {
                    screen.panX = screen.clampPan(startPanX + dx, screen.width)
                    screen.panY = screen.clampPan(startPanY + dy, screen.height)
                }
            }
            onReleased: (mouse) => {
                const dx = mouse.x - startX
                const go = dragging && screen.zoom === 1 && neighbour(dx) && Math.abs(dx) > width / 5
                handler.OnTapUp(0)
                if (go) {
                    // The photo coming in takes over the screen where it stands now, and settles from there.
                    viewer.OnSnapToPhoto(viewer.currentCellIndex + (dx < 0 ? 1 : -1))
                    strip.dragX = dx + (dx < 0 ? strip.width : -strip.width)
                }
                dragging = false
                strip.dragX = 0
            }
            onDoubleClicked: {
                screen.zoom = screen.zoom > 1 ? 1 : 2
                screen.panX = 0
                screen.panY = 0
            }
        }
    }
    Text {
        anchors.centerIn: parent
        visible: viewer.currentCellCount === 0
        text: LibraryTexts.get("mediaNoPictures", LibraryTexts.revision)
        color: theme.quietText
        font.pixelSize: theme.body
    }
    PlayerHeader {
        anchors.left: parent.left
        anchors.right: parent.right
        y: handler.uiVisible ? 0 : -height
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        title: viewer.title
        onCloseClicked: screen.closeClicked()
    }
    signal closeClicked
    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: texts.height + theme.spacing * 3 + (dots.visible ? dots.height + theme.spacing : 0)
        // Slid out by its own height, whatever height its texts give it.
        transform: Translate {
            y: handler.uiVisible ? 0 : footer.height
            Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
        color: theme.surface
        visible: viewer.pictureTitle !== "" || viewer.pictureSubtitle !== "" || dots.visible
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: theme.spacing * 2
            spacing: theme.spacing / 2
            Text {
                width: parent.width
                visible: text !== ""
                text: viewer.pictureTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: theme.text
                font.pixelSize: theme.body
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: viewer.pictureSubtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: theme.quietText
                font.pixelSize: theme.small
            }
        }
        Row {
            id: dots
            visible: viewer.currentCellCount > 1
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: theme.spacing * 1.5
            spacing: theme.spacing
            Repeater {
                // One flag a photo: whether it is the one on screen.
                model: Array.from({ length: viewer.currentCellCount }, (_, i) => i === viewer.currentCellIndex)
                Rectangle {
                    required property bool modelData
                    width: 8
                    height: 8
                    radius: 4
                    color: modelData ? "#ffffff" : "#4dffffff"
                }
            }
        }
    }
}
