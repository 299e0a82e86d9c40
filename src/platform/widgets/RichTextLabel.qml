import QtQuick
import Folivo.Platform

// A label for the content's markup (<b>, <u>, <color=…>, <link=…>); everything else shows as plain text.
// Links are underlined in the accent colour; a tap raises linkClicked with the link's id.
Text {
    id: root

    property string markup
    property int size: TextLabel.Body
    property bool quiet: false

    signal linkClicked(string linkId)

    text: RichText.toStyled(markup)
    textFormat: Text.StyledText
    linkColor: Theme.accent
    color: quiet ? Theme.textQuiet : Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: size === TextLabel.Caption ? Theme.fontCaption : size === TextLabel.Title ? Theme.fontTitle : size === TextLabel.Display ? Theme.fontDisplay : Theme.fontBody
    font.weight: size === TextLabel.Title || size === TextLabel.Display ? Font.DemiBold : Font.Normal
    lineHeight: 1.25
    wrapMode: Text.Wrap
    onLinkActivated: link => root.linkClicked(link)
    Accessible.role: Accessible.StaticText
    Accessible.name: RichText.toPlain(markup)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
