import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Ui

// One toast: a dark card that rises near the bottom of the screen.
Item {
    id: root

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: card.height + Theme.spacingL

    ToastMessageController {
        _panel: panel
        _view: view
    }
    ToastMessageView {
        id: view

        _titleTextField: title
        _messageTextField: message
    }
    PanelMoveUp {
        id: panel
    }
    OpacityGroup {}

    Rectangle {
        id: card

        objectName: "toastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingL
        width: Math.min(parent.width - 2 * Theme.margin, 480)
        height: texts.implicitHeight + 2 * Theme.spacingM
        radius: Theme.radius
        color: Theme.dark

        Accessible.role: Accessible.AlertMessage
        Accessible.name: RichText.toPlain(title.markup + " " + message.markup)

        Column {
            id: texts

            x: Theme.spacingM
            y: Theme.spacingM
            width: parent.width - 2 * Theme.spacingM
            spacing: Theme.spacingXS

            RichTextLabel {
                id: title

                objectName: "toastTitle"
                width: parent.width
                color: Theme.onDark
                font.weight: Font.DemiBold
            }
            RichTextLabel {
                id: message

                objectName: "toastMessage"
                width: parent.width
                color: Theme.withAlpha(Theme.onDark, 0.8)
                size: TextLabel.Caption
            }
        }
    }
}
