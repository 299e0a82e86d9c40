import QtQuick
import Folivo.Platform

// A thin bar in a book's colour over a soft track of the same colour.
Item {
    id: root

    property real value: 0
    property color tint: Theme.accent
    property real trackAlpha: 0.18
    // A screen whose controller owns the track's colour binds it here.
    property color trackColor: Theme.withAlpha(root.tint, root.trackAlpha)

    implicitWidth: 200
    implicitHeight: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(Math.max(0, Math.min(1, root.value)) * 100) + " %"

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.trackColor
    }
    Rectangle {
        width: Math.max(height, parent.width * Math.max(0, Math.min(1, root.value)))
        height: parent.height
        radius: height / 2
        color: root.tint
        visible: root.value > 0
    }
}
