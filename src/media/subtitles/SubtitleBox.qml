import QtQuick
import Folivo.Media

// The subtitle text over a player, on a dark plate that fits the text.
Rectangle {
    id: box
    required property SubtitleControllerBase controller
    property PlayerTheme theme: PlayerTheme {}
    visible: controller.allowed && controller.active && controller.hasText
    width: Math.min(parent ? parent.width - theme.spacing * 4 : 360, label.implicitWidth + theme.spacing * 3)
    height: label.implicitHeight + theme.spacing * 2
    radius: 4
    color: "#b3000000"
    Text {
        id: label
        objectName: "subtitleText"
        anchors.centerIn: parent
        width: box.width - box.theme.spacing * 3
        text: box.controller.text
        textFormat: box.controller.styled ? Text.StyledText : Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: box.theme.text
        font.pixelSize: box.theme.body + 2
    }
}
