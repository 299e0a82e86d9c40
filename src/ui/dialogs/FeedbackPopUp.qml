import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Ui

// One modal pop-up: a dimmed blocker over the whole screen and a card with headline, message and buttons.
Item {
    id: root

    anchors.fill: parent

    FeedbackPopUpController {
        id: controller

        _backgroundBlockerPanel: blockerPanel
        _popUpPanel: cardPanel
        _feedbackPopUpView: view
    }
    FeedbackPopUpView {
        id: view

        // Empty until the service shows a pop-up's own content.
        _viewModel: FeedbackPopUpViewModel {}

        _headlineTextfield: headline
        _messageTextfield: message
        _confirmButtonView: confirm
        _cancelButtonWithTextObject: cancelWithText
        _cancelButtonWithoutTextObject: cancelIcon
    }

    Rectangle {
        id: blocker

        anchors.fill: parent
        color: Theme.scrim

        PanelFadeAlpha {
            id: blockerPanel

            _keepObjectActiveAfterClose: true
        }
        OpacityGroup {}
        // Swallows taps on what lies beneath; a tap beside the card cancels, as the back key does.
        MouseArea {
            anchors.fill: parent
            onClicked: controller.Cancel()
        }
    }
    Rectangle {
        id: card

        objectName: "popUpCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingL, 400)
        height: content.implicitHeight + 2 * Theme.spacingL
        radius: Theme.radiusLarge
        color: Theme.background

        Accessible.role: Accessible.Dialog
        Accessible.name: headline.visible ? RichText.toPlain(headline.markup) : RichText.toPlain(message.markup)

        PanelScale {
            id: cardPanel

            _closeScale: 0.92
            _closeAlpha: 0
        }
        OpacityGroup {}
        MouseArea {
            anchors.fill: parent
        }
        IconButton {
            id: cancelIcon

            objectName: "popUpCancelIcon"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spacingXS
            icon: "close"
            text: UiTexts.get("button_close", UiTexts.revision, "Close")
            color: Theme.textQuiet
            onClicked: controller.Cancel()
        }
        Column {
            id: content

            x: Theme.spacingL
            y: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            spacing: Theme.spacingM

            RichTextLabel {
                id: headline

                objectName: "popUpHeadline"
                width: parent.width - (cancelIcon.visible ? cancelIcon.width : 0)
                size: TextLabel.Title
            }
            RichTextLabel {
                id: message

                objectName: "popUpMessage"
                width: parent.width
                onLinkClicked: linkId => controller.OpenLink(linkId)
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingS
                layoutDirection: Qt.RightToLeft

                ActionButton {
                    id: confirm

                    objectName: "popUpConfirm"
                    kind: ActionButton.Primary
                    onClicked: controller.Confirm()
                }
                ActionButton {
                    id: cancelWithText

                    objectName: "popUpCancel"
                    kind: ActionButton.Secondary
                    onClicked: controller.Cancel()
                }
            }
        }
    }
}
