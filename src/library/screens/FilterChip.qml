import QtQuick
import Folivo.Library
import Folivo.Platform

// A selected filter value with its remove button; the whole chip is the touch target.
Pressable {
    id: root

    property string text
    property color tint: Theme.accent

    implicitWidth: Math.min(label.implicitWidth + Theme.spacingM + Theme.iconSizeSmall + Theme.spacingS + Theme.spacingS, parent ? parent.width : 9999)
    implicitHeight: 36
    Accessible.role: Accessible.Button
    Accessible.name: LibraryTexts.get("filterRemoveChip", LibraryTexts.revision).replace("XX", text)
    Accessible.onPressAction: root.click()

    // Keeps the 48-point target around the 36-point chip.
    containmentMask: Item {
        y: -6
        width: root.width
        height: root.height + 12
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.pressed ? Theme.pressedColor(Theme.accentSoft) : Theme.accentSoft
        border.width: Theme.lineWidth
        border.color: Theme.withAlpha(root.tint, 0.35)
    }
    FocusRing {
        cornerRadius: root.height / 2
    }
    Text {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.right: icon.left
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: root.tint
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption + 1
        font.weight: Font.Medium
        textFormat: Text.PlainText
        elide: Text.ElideRight
    }
    Icon {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        name: "close"
        size: Theme.iconSizeSmall
        color: root.tint
    }
}
