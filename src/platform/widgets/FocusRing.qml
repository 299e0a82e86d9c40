import QtQuick
import Folivo.Platform

// The keyboard-focus outline around a control.
Rectangle {
    property Pressable target: parent as Pressable
    property real cornerRadius: Theme.radius

    anchors.fill: parent
    anchors.margins: -Theme.focusWidth - 1
    radius: cornerRadius + Theme.focusWidth + 1
    color: "transparent"
    border.width: Theme.focusWidth
    border.color: Theme.focusRing
    visible: target && target.focusVisible === true
}
