import QtQuick
import Folivo.Platform

// A text button, with an optional leading icon. Primary is filled with the tint (the accent or a book's
// colour), Secondary is outlined, Quiet is text only. Long texts wrap to a second line instead of being cut.
Pressable {
    id: root

    enum Kind {
        Primary,
        Secondary,
        Quiet
    }

    property int kind: ActionButton.Primary
    property string text
    property string icon
    property color tint: Theme.accent
    property bool busy: false
    readonly property color foreground: kind === ActionButton.Primary ? Theme.onColor(tint) : tint

    readonly property int padding: kind === ActionButton.Quiet ? Theme.spacingM : Theme.spacingL

    implicitWidth: Math.max(Theme.touchTarget, row.naturalWidth + 2 * padding)
    implicitHeight: Math.max(Theme.buttonHeight, label.implicitHeight + 2 * Theme.spacingS + 4)
    opacity: visualState === Pressable.Disabled ? Theme.disabledOpacity : 1

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.click()

    Rectangle {
        id: background

        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radiusLarge + 8)
        color: root.kind === ActionButton.Primary ? (root.pressed ? Theme.pressedColor(root.tint) : root.tint) : "transparent"
        border.width: root.kind === ActionButton.Secondary ? Theme.lineWidth : 0
        border.color: Theme.line

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
            visible: root.kind !== ActionButton.Primary && (root.pressed || root.hovered)
        }
    }

    FocusRing {
        cornerRadius: background.radius
    }

    Item {
        id: row

        readonly property real glyphWidth: glyph.visible ? glyph.width + Theme.spacingS : 0
        readonly property real naturalWidth: glyphWidth + label.implicitWidth

        anchors.centerIn: parent
        width: Math.min(naturalWidth, root.width - 2 * root.padding)
        height: Math.max(glyph.height, label.height)

        Icon {
            id: glyph

            name: root.busy ? "hourglass_empty" : root.icon
            size: Theme.iconSizeSmall + 2
            color: root.foreground
            visible: name.length > 0
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label

            x: row.glyphWidth
            width: Math.min(implicitWidth, row.width - row.glyphWidth)
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.foreground
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
