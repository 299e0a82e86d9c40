import QtQuick
import Folivo.Library
import Folivo.Media

// Shown in place of a player for a content that cannot be opened; the opener gives the localised text, and until
// it has given one the general text stands.
Rectangle {
    id: screen
    objectName: "contentNotAvailableScreen"
    property string text
    signal closeClicked
    color: theme.background

    PlayerTheme { id: theme }
    PlayerHeader {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        onCloseClicked: screen.closeClicked()
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - theme.spacing * 6
        objectName: "notAvailableText"
        text: screen.text !== "" ? screen.text : LibraryTexts.get("contentNotAvailable", LibraryTexts.revision)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: theme.text
        font.pixelSize: theme.body + 2
    }
}
