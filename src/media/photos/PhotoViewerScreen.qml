import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Media
import Folivo.Ui

// The photo viewer: the series full screen on black, swiped one photo at a time and zoomed with two fingers
// or Ctrl and the wheel, round from the last photo to the first; header, texts and page icons slide away after a
// while and come back on a tap.
Rectangle {
    id: screen
    objectName: "photoViewerScreen"
    property alias viewer: viewer
    property alias handler: handler
    // The series goes round from the last photo to the first.
    property bool loops: true
    color: "black"

    PlayerTheme { id: theme }
    UiInteractionHideShowHandler {
        id: handler
        _panelsToShowAndHide: [headerPanel, footerPanel]
        // Keys go to the screen, not to a control that is sliding away.
        _hideUiAnimatedStart.onRaised: screen.forceActiveFocus()
    }
    PhotoViewerController {
        id: viewer
        _panelPhotoViewerController: panel
        _pager: pager
        _uiInteractionHideShowHandler: handler
    }
    ContentPlayerScreen { id: contentScreen }

    // The pager: a strip of cells as wide as the series, snapping to whole photos. A photo at its own size
    // hands a sideways drag to the strip; a zoomed one pans first and hands over at its edge.
    ScrollRectExtended {
        id: strip
        objectName: "photoStrip"
        anchors.fill: parent
        horizontal: true
        vertical: false
        clip: true

        Item {
            id: stripContent
            height: strip.height

            PhotoCell {
                id: cellA
                objectName: "photoZoomA"
                width: strip.width
                height: strip.height
                handler: handler
                picture.objectName: "photoCellA"
            }
            PhotoCell {
                id: cellB
                objectName: "photoZoomB"
                width: strip.width
                height: strip.height
                handler: handler
                picture.objectName: "photoCellB"
            }
        }
        ScrollRectGrid { id: grid; snapToGrid: true; _loopable: screen.loops }
        PanelPhotoViewerController {
            id: panel
            panel: strip
            contentRT: stripContent
            contentScrollRect: strip
            scrollRectGrid: grid
            _photoContainerOnScreen: cellA.container
            _photoContainerComingIn: cellB.container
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
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: viewer.title
        onCloseClicked: screen.closeClicked()
        PanelSlideIn {
            id: headerPanel
            _isOpenOnStart: true
            _overrideTweenTime: true
            _tweenTimeOverride: 0.25
            _hidePosition: Qt.point(0, header.height)
        }
    }
    signal closeClicked
    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: texts.height + theme.spacing * 3 + (dots.visible ? dots.height + theme.spacing : 0)
        // Slid out by its own height, whatever height its texts give it; without texts or page icons it is empty.
        PanelSlideIn {
            id: footerPanel
            _isOpenOnStart: true
            _overrideTweenTime: true
            _tweenTimeOverride: 0.25
            _hidePosition: Qt.point(0, -footer.height)
        }
        color: footerFilled ? theme.surface : "transparent"
        readonly property bool footerFilled: viewer.pictureTitle !== "" || viewer.pictureSubtitle !== "" || dots.visible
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
            Pager {
                id: pager
                idleColor: "#4dffffff"
                selectedColor: "#ffffff"
                _pageIconTemplate: Component {
                    Rectangle { id: dot; width: 8; height: 8; radius: 4; PagerIcon { selectorImage: dot } }
                }
            }
        }
    }
}
