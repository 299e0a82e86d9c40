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
        id: controller

        _panel: panel
        _view: view
    }
    ToastMessageView {
        id: view

        // Empty until the service shows a toast's own texts.
        _viewModel: ToastMessageViewModel {}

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
        // Above a screen's bottom action button, which stays in reach while the toast shows.
        anchors.bottomMargin: Theme.spacingXL + Theme.buttonHeight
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
        // A tap puts the toast away before its time.
        MouseArea {
            anchors.fill: parent
            onClicked: controller.HideAnimated()
        }
    }
}
