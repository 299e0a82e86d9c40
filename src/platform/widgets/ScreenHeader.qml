import QtQuick
import Folivo.Platform

// The 56-point bar at the top of a screen: back, title, menu. Its tint is white by default, or a book's colour.
Rectangle {
    id: root

    property string title
    property bool showBack: true
    property bool showMenu: false
    property string menuIcon: "more_vert"
    property string backText: qsTr("Back")
    property string menuText: qsTr("Menu")
    property color tint: Theme.background
    readonly property color foreground: Theme.onColor(tint)
    readonly property alias backButton: back
    readonly property alias menuButton: menu

    signal backClicked
    signal menuClicked

    implicitHeight: Theme.headerHeight
    implicitWidth: 360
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
        text: root.backText
        color: root.foreground
        visible: root.showBack
        onClicked: root.backClicked()
    }
    Text {
        id: heading

        anchors.left: root.showBack ? back.right : parent.left
        anchors.leftMargin: root.showBack ? Theme.spacingXS : Theme.margin
        anchors.right: root.showMenu ? menu.left : parent.right
        anchors.rightMargin: root.showMenu ? Theme.spacingXS : Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        text: root.title
        color: root.foreground
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontTitle
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        // Long (German) titles shrink to the body size before they are shortened.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.fontBody
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    IconButton {
        id: menu

        objectName: "headerMenu"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        icon: root.menuIcon
        text: root.menuText
        color: root.foreground
        visible: root.showMenu
        onClicked: root.menuClicked()
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.lineWidth
        color: Theme.line
        visible: Qt.colorEqual(root.tint, Theme.background)
    }
}
