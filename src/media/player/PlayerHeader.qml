import QtQuick
import Folivo.Library
import Folivo.Media

// The 56-high bar over a player: close button and title.
Rectangle {
    id: header
    property string title
    property bool showClose: true
    property PlayerTheme theme: PlayerTheme {}
    signal closeClicked
    height: theme.header
    color: theme.surface

    PlayerButton {
        id: close
        objectName: "closeButton"
        visible: header.showClose
        anchors.left: parent.left
        anchors.leftMargin: header.theme.spacing / 2
        anchors.verticalCenter: parent.verticalCenter
        glyph: "\u2715"
        label: LibraryTexts.get("button_close", LibraryTexts.revision)
        onClicked: header.closeClicked()
    }
    Text {
        anchors.left: close.right
        anchors.right: parent.right
        anchors.rightMargin: header.theme.spacing * 2
        anchors.leftMargin: header.theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: header.theme.text
        font.pixelSize: header.theme.title
        font.weight: Font.DemiBold
    }
}
