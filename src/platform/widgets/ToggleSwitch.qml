import QtQuick
import Folivo.Platform

// An on/off switch with its label; the whole row is the touch target.
Checkable {
    id: root

    property string text
    property color tint: Theme.accent

    implicitHeight: Math.max(Theme.touchTarget, label.implicitHeight + Theme.spacingS * 2)
    implicitWidth: label.implicitWidth + track.width + Theme.spacingM
    opacity: visualState === Pressable.Disabled ? Theme.disabledOpacity : 1

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: root.click()
    Accessible.onToggleAction: root.click()

    TextLabel {
        id: label

        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        visible: text.length > 0
        Accessible.ignored: true
    }
    Rectangle {
        id: track

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 32
        radius: height / 2
        color: root.checked ? root.tint : Theme.surfaceStrong
        border.width: root.checked ? 0 : 2
        border.color: Theme.textQuiet

        FocusRing {
            target: root
            cornerRadius: track.radius
        }
        Rectangle {
            width: root.checked || root.pressed ? 24 : 16
            height: width
            radius: width / 2
            x: root.checked ? track.width - width - 4 : (root.pressed ? 4 : 8)
            anchors.verticalCenter: parent.verticalCenter
            color: root.checked ? Theme.onColor(root.tint) : Theme.textQuiet
        }
    }
}
