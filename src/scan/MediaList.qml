pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Scan

// One layout of the media list: a sheet from the bottom when upright, a panel at the side when sideways.
// A tap on one of its media buttons opens the item through the players' dispatch, as on the book screen.
Rectangle {
    id: root

    property bool sideways: false
    property alias list: mediaList
    // The height of all it holds; the menu sizes the sheet to it, up to its own limit.
    readonly property real contentHeight: column.implicitHeight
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
        _chapterButtonView: row.view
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
                    // The row's header names the chapter while it shows.
                    TextLabel {
                        width: parent.width
                        size: TextLabel.Caption
                        quiet: true
                        text: mediaList.chapterName
                        visible: !row.view.headerVisible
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
            // The book screen's chapter row, showing its media at all times; the list hides those not on the
            // page. Its header (title, download, progress) shows only while the chapter is not downloaded.
            ChapterRow {
                id: row

                objectName: "mediaListRow"
                width: parent.width
                alwaysShowContent: true
                noHeaderWhenDownloaded: true
                separated: false
            }
            Item {
                width: 1
                height: Theme.spacingM
            }
        }
    }
}
