import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Scan

// The media found on a page, over the frozen camera picture: upright as a sheet, sideways at the side.
Item {
    id: root

    property alias controller: menu
    // The close controls: the scan screen closes whichever sub-menu is open.
    signal closeRequested
    property alias canvasUIScaler: menu._canvasUIScaler
    readonly property alias portrait: portraitList
    readonly property alias landscape: landscapeList

    visible: false

    SubmenuMediaListController {
        id: menu

        _mediaListPortrait: portraitList.list
        _mediaListLandscape: landscapeList.list
        _backgroundBlockerPanel: blockerPanel
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim

        PanelFadeAlpha {
            id: blockerPanel

            _keepObjectActiveAfterClose: true
        }
        OpacityGroup {}
        MouseArea {
            anchors.fill: parent
            onClicked: root.closeRequested()
        }
    }
    MediaList {
        id: portraitList

        objectName: "mediaListPortrait"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 560)
        height: Math.min(parent.height * 0.7, Math.max(contentHeight + Theme.spacingL, 240))
        onCloseRequested: root.closeRequested()
    }
    MediaList {
        id: landscapeList

        objectName: "mediaListLandscape"
        sideways: true
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingM
        width: Math.min(parent.width * 0.45, 420)
        height: Math.min(parent.height - 2 * Theme.spacingM, Math.max(contentHeight + Theme.spacingM, 200))
        onCloseRequested: root.closeRequested()
    }
}
