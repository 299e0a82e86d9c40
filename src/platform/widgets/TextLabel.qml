import QtQuick
import Folivo.Platform

// Plain text in one of the four type sizes. It wraps rather than cuts off; set maximumLineCount and elide
// where a single line is wanted.
Text {
    id: root

    enum Size {
        Caption,
        Body,
        Title,
        Display
    }

    property int size: TextLabel.Body
    property bool quiet: false
    property bool strong: false

    color: quiet ? Theme.textQuiet : Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: size === TextLabel.Caption ? Theme.fontCaption : size === TextLabel.Title ? Theme.fontTitle : size === TextLabel.Display ? Theme.fontDisplay : Theme.fontBody
    font.weight: strong || size === TextLabel.Title || size === TextLabel.Display ? Font.DemiBold : Font.Normal
    lineHeight: size === TextLabel.Display ? 1.15 : 1.25
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
