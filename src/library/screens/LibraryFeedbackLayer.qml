import QtQuick
import Folivo.Library
import Folivo.Platform

// Shows the library's pop-ups and toasts above the screens: the pop-up shown last, with a scrim that blocks
// the screen below, and the toast at the lower edge.
Item {
    id: root

    readonly property FeedbackPopUpHandle popUp: LibraryFeedback.currentPopUp

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: root.popUp !== null

        // Taps on the scrim are taken, not passed to the screen.
        MouseArea {
            anchors.fill: parent
        }
    }
    Rectangle {
        id: card

        objectName: "libraryPopUp"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingL, 440)
        height: cardColumn.implicitHeight + 2 * Theme.spacingL
        radius: Theme.radiusLarge
        color: Theme.background
        visible: root.popUp !== null
        Accessible.role: Accessible.Dialog
        Accessible.name: root.popUp ? root.popUp.headlineText : ""

        Column {
            id: cardColumn

            x: Theme.spacingL
            y: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            spacing: Theme.spacingM

            TextLabel {
                objectName: "libraryPopUpHeadline"
                width: parent.width
                size: TextLabel.Title
                text: root.popUp ? root.popUp.headlineText : ""
                visible: text.length > 0
            }
            TextLabel {
                objectName: "libraryPopUpMessage"
                width: parent.width
                quiet: true
                text: root.popUp ? root.popUp.messageText : ""
                visible: text.length > 0
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingS
                layoutDirection: Qt.RightToLeft

                ActionButton {
                    objectName: "libraryPopUpConfirm"
                    // A pop-up without a colour of its own has the app's accent.
                    tint: root.popUp && root.popUp.hasHighlightColor ? root.popUp.highlightColor : Theme.accent
                    text: root.popUp ? root.popUp.confirmButtonText : ""
                    // The confirm icon, by the icon font's name (download, delete, confirm).
                    icon: root.popUp ? String(root.popUp.confirmButtonSprite) : ""
                    visible: text.length > 0
                    onClicked: root.popUp.confirm()
                }
                ActionButton {
                    objectName: "libraryPopUpCancel"
                    kind: ActionButton.Secondary
                    // A pop-up that names no cancel text (the error pop-ups) still says what its button does.
                    text: !root.popUp ? "" : root.popUp.cancelButtonText.length > 0 ? root.popUp.cancelButtonText : LibraryTexts.get("button_cancel", LibraryTexts.revision)
                    onClicked: root.popUp.cancel()
                }
            }
        }
    }
    Rectangle {
        objectName: "libraryToast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXL + Theme.buttonHeight
        width: Math.min(parent.width - 2 * Theme.margin, 440)
        height: toastColumn.implicitHeight + 2 * Theme.spacingM
        radius: Theme.radius
        color: Theme.dark
        visible: LibraryFeedback.isToastOpen
        Accessible.role: Accessible.AlertMessage
        Accessible.name: LibraryFeedback.toastTitle

        Column {
            id: toastColumn

            x: Theme.spacingM
            y: Theme.spacingM
            width: parent.width - 2 * Theme.spacingM
            spacing: 2

            TextLabel {
                width: parent.width
                strong: true
                color: Theme.onDark
                text: LibraryFeedback.toastTitle
            }
            TextLabel {
                width: parent.width
                size: TextLabel.Caption
                color: Theme.onDark
                text: LibraryFeedback.toastMessage
                visible: text.length > 0
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: LibraryFeedback.HideToast()
        }
    }
}
