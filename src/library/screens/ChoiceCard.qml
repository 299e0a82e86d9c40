import QtQuick
import Folivo.Platform

// A large tappable card with an icon, a title and a line of explanation.
Pressable {
    id: root

    property string icon
    property string title
    property string text

    implicitHeight: Math.max(96, content.implicitHeight + 2 * Theme.spacingM)
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: text
    Accessible.onPressAction: root.click()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLarge
        color: root.pressed ? Theme.surfaceStrong : Theme.surface
        border.width: Theme.lineWidth
        border.color: Theme.line
    }
    FocusRing {
        cornerRadius: Theme.radiusLarge
    }
    Row {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingM

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 56
            radius: 28
            color: Theme.accentSoft

            Icon {
                anchors.centerIn: parent
                name: root.icon
                size: 28
                color: Theme.accent
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 56 - parent.spacing - Theme.iconSize - parent.spacing
            spacing: 2

            TextLabel {
                width: parent.width
                strong: true
                text: root.title
            }
            TextLabel {
                width: parent.width
                size: TextLabel.Caption
                quiet: true
                text: root.text
            }
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            color: Theme.textQuiet
        }
    }
}
