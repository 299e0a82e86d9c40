import QtQuick
import Folivo.Platform

// The inside of a coloured button: an optional leading icon and a label that wraps to a second line rather
// than being cut. Their colours are the button view's to set.
Item {
    id: root

    property string text
    property string icon
    property real maximumWidth: naturalWidth
    readonly property alias label: label
    readonly property alias glyph: glyph
    readonly property real glyphWidth: glyph.visible ? glyph.width + Theme.spacingS : 0
    readonly property real naturalWidth: glyphWidth + label.implicitWidth

    width: Math.min(naturalWidth, maximumWidth)
    height: Math.max(glyph.height, label.height)

    Icon {
        id: glyph

        name: root.icon
        size: Theme.iconSizeSmall + 2
        visible: name.length > 0
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: label

        x: root.glyphWidth
        width: Math.min(implicitWidth, root.width - root.glyphWidth)
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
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
