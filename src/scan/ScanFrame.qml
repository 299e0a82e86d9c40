pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Platform

// The frame over the camera picture: four rounded corners that breathe gently while the camera looks.
Item {
    id: root

    property color color: "white"
    readonly property real corner: Math.min(width, height) * 0.16
    readonly property real stroke: 5

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Scan frame")

    Repeater {
        model: 4

        Item {
            id: cornerItem

            required property int index
            readonly property bool atRight: index === 1 || index === 2
            readonly property bool atBottom: index >= 2

            x: atRight ? root.width - root.corner : 0
            y: atBottom ? root.height - root.corner : 0
            width: root.corner
            height: root.corner
            clip: true

            Rectangle {
                x: cornerItem.atRight ? -width / 2 : 0
                y: cornerItem.atBottom ? -height / 2 : 0
                width: root.corner * 2
                height: root.corner * 2
                radius: Theme.radiusLarge + 8
                color: "transparent"
                border.width: root.stroke
                border.color: root.color
            }
        }
    }
    SequentialAnimation on scale {
        running: root.visible
        loops: Animation.Infinite

        NumberAnimation {
            from: 1
            to: 1.025
            duration: 1200
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            from: 1.025
            to: 1
            duration: 1200
            easing.type: Easing.InOutSine
        }
    }
}
