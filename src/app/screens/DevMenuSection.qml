import QtQuick
import Folivo.Platform

// One group of the developer menu: a heading over its controls, on a quiet surface.
Rectangle {
    id: root

    property string title
    default property alias content: body.data

    implicitHeight: body.implicitHeight + 2 * Theme.spacingM
    radius: Theme.radius
    color: Theme.surface

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Column {
        id: body

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingM
        spacing: Theme.spacingS

        TextLabel {
            width: parent.width
            size: TextLabel.Title
            text: root.title
        }
    }
}
