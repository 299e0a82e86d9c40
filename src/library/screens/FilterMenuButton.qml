import QtQuick
import Folivo.Library
import Folivo.Platform

// A menu button of the predefined filters: it opens its panel, and is filled while the panel is open.
Pressable {
    id: root

    required property FilterMenuButtonViewModel menu
    property string text

    width: label.implicitWidth + Theme.iconSizeSmall + 3 * Theme.spacingS + Theme.spacingXS
    height: Theme.touchTarget
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.click()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.menu.selected ? Theme.textQuiet : Theme.background
        border.width: Theme.lineWidth
        border.color: root.menu.selected ? Theme.textQuiet : Theme.lineStrong
    }
    FocusRing {
        cornerRadius: root.height / 2
    }
    Text {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: root.menu.selected ? Theme.onAccent : Theme.textQuiet
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption + 1
        font.weight: Font.Medium
        textFormat: Text.PlainText
    }
    Icon {
        anchors.left: label.right
        anchors.leftMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        name: root.menu.selected ? "expand_less" : "expand_more"
        size: Theme.iconSizeSmall
        color: label.color
    }
}
