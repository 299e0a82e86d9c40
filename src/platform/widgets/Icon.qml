import QtQuick
import Folivo.Platform

// One glyph of the icon font, named as the font names it ("arrow_back", "more_vert").
Text {
    id: root

    property string name
    property int size: Theme.iconSize

    text: name
    color: Theme.text
    font.family: Theme.iconFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
