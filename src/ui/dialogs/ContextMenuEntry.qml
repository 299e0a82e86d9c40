import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Ui

// One entry of a context menu.
Pressable {
    id: root

    implicitHeight: Theme.touchTarget
    implicitWidth: 240

    Accessible.role: Accessible.MenuItem
    Accessible.name: title.text
    Accessible.onPressAction: root.click()
    onClicked: view.OnItemClicked()

    ContextMenuButtonView {
        id: view

        _iconImage: icon
        _titelText: title
        _titleMultiLanguageTextObject: languageText
    }
    Rectangle {
        anchors.fill: parent
        color: root.pressed ? Theme.pressedOverlay : root.hovered ? Theme.hoverOverlay : "transparent"
    }
    FocusRing {
        anchors.margins: 2
        cornerRadius: Theme.radiusSmall
    }
    Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        visible: name.length > 0
    }
    Text {
        id: title

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight

        MultiLanguageTextObject {
            id: languageText

            _textField: title
        }
    }
}
