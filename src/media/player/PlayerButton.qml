import QtQuick
import Folivo.Media

// A round 48-point button of the players with a glyph, pressed and focus states, for touch and keyboard.
Item {
    id: button
    property string glyph
    property string label
    property int glyphSize: 24
    property PlayerTheme theme: PlayerTheme {}
    signal clicked
    width: theme.target
    height: theme.target
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.clicked()
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.pressed ? "#40ffffff" : (button.activeFocus ? "#26ffffff" : "transparent")
        border.width: button.activeFocus ? 2 : 0
        border.color: button.theme.accent
    }
    Text {
        anchors.centerIn: parent
        text: button.glyph
        color: button.theme.text
        font.pixelSize: button.glyphSize
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
