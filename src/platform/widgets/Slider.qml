import QtQuick
import Folivo.Platform

// A horizontal slider: a track filled up to the thumb in the tint.
SliderControl {
    id: root

    property string text
    property color tint: Theme.accent

    implicitWidth: 240
    implicitHeight: Theme.touchTarget
    inset: 12
    opacity: enabled ? 1 : Theme.disabledOpacity

    Accessible.role: Accessible.Slider
    Accessible.name: text
    Accessible.onIncreaseAction: root.increase()
    Accessible.onDecreaseAction: root.decrease()

    Rectangle {
        id: track

        x: root.inset
        width: root.width - 2 * root.inset
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.line

        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, root.position))
            height: parent.height
            radius: parent.radius
            color: root.tint
        }
    }
    Rectangle {
        id: thumb

        width: root.dragging ? 28 : 24
        height: width
        radius: width / 2
        x: root.inset + track.width * Math.max(0, Math.min(1, root.position)) - width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: root.tint
        border.width: 3
        border.color: Theme.background

        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.focusWidth - 2
            radius: width / 2
            color: "transparent"
            border.width: Theme.focusWidth
            border.color: Theme.focusRing
            visible: root.focusVisible
        }
    }
}
