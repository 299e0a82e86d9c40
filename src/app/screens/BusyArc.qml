import QtQuick
import QtQuick.Shapes
import Folivo.Platform

// A small turning arc for waits; it turns only while it is shown.
Item {
    id: root

    property int size: Theme.iconSize + Theme.spacingS
    property color color: Theme.accent
    readonly property real stroke: 3

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: root.stroke
        border.color: Theme.line
    }
    Shape {
        id: arc

        anchors.fill: parent

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: root.width / 2
            startY: root.stroke / 2

            PathArc {
                x: root.width - root.stroke / 2
                y: root.height / 2
                radiusX: root.width / 2 - root.stroke / 2
                radiusY: root.height / 2 - root.stroke / 2
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
