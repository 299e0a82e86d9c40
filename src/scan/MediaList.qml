pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Scan

// One layout of the media list: a sheet from the bottom when upright, a panel at the side when sideways.
Rectangle {
    id: root

    property bool sideways: false
    property alias list: mediaList
    signal closeRequested

    radius: Theme.radiusLarge
    color: Theme.background
    clip: true
    visible: false

    Accessible.role: Accessible.Dialog
    Accessible.name: mediaList.titleText

    SubmenuMediaList {
        id: mediaList

        _panel: panel
    }
    PanelMoveUp {
        id: panel
    }
    OpacityGroup {}
    MouseArea {
        anchors.fill: parent
    }
    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            width: parent.width

            Item {
                width: parent.width
                height: Math.max(Theme.headerHeight, titles.implicitHeight + 2 * Theme.spacingM)

                IconButton {
                    id: back

                    objectName: "mediaListBack"
                    x: Theme.spacingXS
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.sideways ? "close" : "expand_more"
                    text: qsTr("Close")
                    color: mediaList.backColor
                    onClicked: root.closeRequested()
                }
                Column {
                    id: titles

                    anchors.left: back.right
                    anchors.leftMargin: Theme.spacingXS
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.margin
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    TextLabel {
                        objectName: "mediaListTitle"
                        width: parent.width
                        size: TextLabel.Title
                        text: mediaList.titleText
                    }
                    TextLabel {
                        width: parent.width
                        size: TextLabel.Caption
                        quiet: true
                        text: mediaList.chapterName
                    }
                }
            }
            TextLabel {
                objectName: "mediaListInfo"
                visible: mediaList.infoVisible
                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                bottomPadding: Theme.spacingS
                quiet: true
                text: "Download the chapter on the book's page to open its items."

                MultiLanguageTextObject {
                    _id: "pageScanNotLoadedInfo"
                }
            }
            Repeater {
                model: mediaList.buttons

                Pressable {
                    id: button

                    required property ContentViewModel modelData

                    objectName: "scanMedia_" + modelData.ContentId
                    width: column.width
                    height: Math.max(Theme.touchTarget + Theme.spacingS, title.implicitHeight + 2 * Theme.spacingM)
                    enabled: modelData.Interactable
                    opacity: enabled ? 1 : Theme.disabledOpacity
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.Title
                    Accessible.onPressAction: mediaList.OnContentTapped(modelData)
                    onClicked: mediaList.OnContentTapped(modelData)

                    Rectangle {
                        anchors.fill: parent
                        color: button.pressed ? Theme.pressedOverlay : "transparent"
                    }
                    Rectangle {
                        id: iconCircle

                        x: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.withAlpha(mediaList.backColor, 0.12)

                        Icon {
                            anchors.centerIn: parent
                            size: Theme.iconSizeSmall
                            color: mediaList.backColor
                            name: {
                                switch (button.modelData.ContentType) {
                                case 1:
                                    return "headphones";
                                case 2:
                                case 14:
                                    return "description";
                                case 3:
                                    return "movie";
                                case 10:
                                case 11:
                                case 12:
                                case 13:
                                    return "public";
                                case 15:
                                    return "photo_library";
                                default:
                                    return "extension";
                                }
                            }
                        }
                    }
                    TextLabel {
                        id: title

                        anchors.left: iconCircle.right
                        anchors.leftMargin: Theme.spacingM
                        anchors.right: play.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.Title
                    }
                    Icon {
                        id: play

                        anchors.right: parent.right
                        anchors.rightMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        name: button.enabled ? "play_circle" : "cloud_download"
                        color: button.enabled ? mediaList.backColor : Theme.textQuiet
                    }
                }
            }
            Item {
                width: 1
                height: Theme.spacingM
            }
        }
    }
}
