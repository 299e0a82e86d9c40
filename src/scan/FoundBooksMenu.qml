pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Scan
import Folivo.Ui

// The choice of books that share one cover: a sheet with the first book's header and one button per book.
Item {
    id: root

    property alias controller: menu
    // The close controls: the scan screen closes whichever sub-menu is open.
    signal closeRequested

    visible: false

    SubmenuFoundDifferentBooksController {
        id: menu

        _panel: sheetPanel
        _backgroundBlockerPanel: blockerPanel
        _countTextKey: "scanFoundBooksCount"
        _similarBookButtonsPool: buttonsPool
        _similarBookButtonsDividerPool: dividersPool
        _similarBookButtonsHolder: buttonsHolder
    }
    // The spares wait here, hidden.
    Item {
        visible: false

        SceneObjectPool {
            id: buttonsPool

            _template: Component {
                SimilarBookButton {}
            }
        }
    }
    Item {
        visible: false

        SceneObjectPool {
            id: dividersPool

            _template: Component {
                Item {
                    width: parent ? parent.width : 0
                    height: 1

                    Rectangle {
                        x: Theme.margin
                        width: parent.width - 2 * Theme.margin
                        height: parent.height
                        color: Theme.line
                    }
                }
            }
        }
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
    Rectangle {
        id: sheet

        objectName: "foundBooksMenu"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 560)
        height: Math.min(parent.height - Theme.spacingXL, column.implicitHeight + Theme.spacingL)
        radius: Theme.radiusLarge
        color: Theme.background
        clip: true

        Accessible.role: Accessible.Dialog
        Accessible.name: menu.headerText

        PanelMoveUp {
            id: sheetPanel

            _keepObjectActiveAfterClose: true
        }
        OpacityGroup {}
        MouseArea {
            anchors.fill: parent
        }
        Column {
            id: column

            width: parent.width

            Rectangle {
                width: parent.width
                height: 8
                color: menu.headerColor
            }
            Item {
                width: parent.width
                height: Math.max(cover.height, headerTexts.implicitHeight) + 2 * Theme.spacingM

                Image {
                    id: cover

                    x: Theme.margin
                    anchors.verticalCenter: parent.verticalCenter
                    width: 72
                    height: 100
                    source: menu.headerPicture
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Column {
                    id: headerTexts

                    anchors.left: cover.right
                    anchors.leftMargin: Theme.spacingM
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingXS

                    TextLabel {
                        width: parent.width
                        size: TextLabel.Title
                        color: menu.headerColor
                        text: menu.headerText
                    }
                    TextLabel {
                        width: parent.width
                        quiet: true
                        text: menu.countText
                    }
                }
                IconButton {
                    id: closeButton

                    objectName: "foundBooksClose"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spacingXS
                    icon: "close"
                    text: qsTr("Close")
                    color: Theme.textQuiet
                    onClicked: root.closeRequested()
                }
            }
            Column {
                id: buttonsHolder

                width: parent.width
            }
        }
    }
}
