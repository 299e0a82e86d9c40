import QtQuick
import Folivo.Platform

// A round 48-point icon button. `text` is its accessible name and tooltip-free label: always set it.
Pressable {
    id: root

    property string icon
    property string text
    property color color: Theme.text
    property bool filled: false
    property color tint: Theme.accent

    implicitWidth: Theme.touchTarget
    implicitHeight: Theme.touchTarget
    opacity: visualState === Pressable.Disabled ? Theme.disabledOpacity : 1

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.click()

    Rectangle {
        id: background

        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        radius: width / 2
        color: root.filled ? (root.pressed ? Theme.pressedColor(root.tint) : root.tint) : root.pressed ? Theme.withAlpha(root.color, 0.16) : root.hovered ? Theme.withAlpha(root.color, 0.08) : "transparent"
    }
    FocusRing {
        anchors.fill: background
        cornerRadius: background.radius
    }
    Icon {
        anchors.centerIn: parent
        name: root.icon
        color: root.filled ? Theme.onColor(root.tint) : root.color
    }
}
