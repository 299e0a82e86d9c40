import QtQuick
import Folivo.Library
import Folivo.Platform

// The 56-point bar of a book's screens in the book's colour: back, the title, an optional shortcut and the
// menu. Long (German) titles shrink to the body size before they are shortened.
Rectangle {
    id: root

    property string title
    property color tint: Theme.background
    property bool showMenu: true
    property string shortcutIcon
    property string shortcutText
    property string shortcutName: "headerShortcut"
    readonly property color foreground: Theme.onColor(tint)

    signal backClicked
    signal shortcutClicked
    signal menuClicked(Item anchor)

    implicitHeight: Theme.headerHeight
    color: tint
    Accessible.role: Accessible.ToolBar
    Accessible.name: title

    IconButton {
        id: back

        objectName: "headerBack"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        icon: "arrow_back"
        text: LibraryTexts.get("header_back", LibraryTexts.revision)
        color: root.foreground
        onClicked: root.backClicked()
    }
    Text {
        anchors.left: back.right
        anchors.leftMargin: Theme.spacingXS
        anchors.right: buttons.left
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        text: root.title
        color: root.foreground
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontTitle
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.fontBody
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter

        IconButton {
            objectName: root.shortcutName
            icon: root.shortcutIcon
            text: root.shortcutText
            color: root.foreground
            visible: root.shortcutIcon.length > 0
            onClicked: root.shortcutClicked()
        }
        IconButton {
            id: menu

            objectName: "headerMenu"
            icon: "more_vert"
            text: LibraryTexts.get("header_menu", LibraryTexts.revision)
            color: root.foreground
            visible: root.showMenu
            onClicked: root.menuClicked(menu)
        }
    }
}
