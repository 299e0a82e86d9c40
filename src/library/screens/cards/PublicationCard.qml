import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The cover card of one book in the library and all-books grids: the cover as the hero (a spinner over a
// grey tile until it is loaded), a top bar, title and subtitle in the book's colour, the show-content line
// and, when there is something to delete or remove, the card's own menu. A tap opens the book.
Pressable {
    id: root

    property PublicationViewModel viewModel
    readonly property alias view: view
    readonly property alias controller: controller
    readonly property real coverHeight: width * 850 / 600

    objectName: viewModel ? "card_" + viewModel.Directory : "card"
    opacity: viewModel ? 1 : 0
    implicitWidth: 160
    implicitHeight: coverHeight + texts.height + Theme.spacingS
    Accessible.role: Accessible.Button
    Accessible.name: view.accessibleName
    Accessible.onPressAction: root.click()
    onClicked: controller.OnItemClicked()

    PublicationCardView {
        id: view

        _viewModel: root.viewModel
        _contextMenuButtonGO: menuButton
        _deleteDownloadsEntry: deleteDownloadsEntry
        _removeFromLibraryEntry: removeFromLibraryEntry
        _spinnerWaitingForPreviewImage: spinner
    }
    PublicationCardController {
        id: controller

        _view: view
    }

    Rectangle {
        id: coverFrame

        width: parent.width
        height: root.coverHeight
        radius: Theme.radiusSmall
        color: view.spinnerVisible ? Theme.surfaceStrong : Theme.background
        border.width: Theme.lineWidth
        border.color: Theme.withAlpha(Theme.text, 0.1)
        scale: root.pressed ? 0.98 : 1

        Behavior on scale {
            NumberAnimation {
                duration: 90
            }
        }
        FocusRing {
            target: root
            cornerRadius: coverFrame.radius
        }
        CoverImage {
            objectName: "cardCover"
            anchors.fill: parent
            anchors.margins: Theme.lineWidth
            publication: root.viewModel
        }
        Rectangle {
            id: topBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 6
            radius: Theme.radiusSmall
            color: view.color

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.height / 2
                color: parent.color
            }
        }
        Icon {
            objectName: "cardCoverMissing"
            anchors.centerIn: parent
            name: "book"
            size: 48
            color: Theme.withAlpha(view.color, 0.5)
            visible: view.coverMissing
        }
        Item {
            objectName: "cardSpinner"
            anchors.centerIn: parent
            width: 36
            height: 36

            // The card's view shows it while the cover is on its way, and turns it only in view.
            Spinner {
                id: spinner

                _degreesPerAxisPerSecond: Qt.vector3d(0, 0, 330)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: Theme.withAlpha(view.color, 0.25)
            }
            Rectangle {
                width: 8
                height: 8
                radius: 4
                x: parent.width / 2 - 4
                y: -1
                color: view.color
            }
        }
        Rectangle {
            objectName: "cardNew"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacingS
            width: newLabel.implicitWidth + 2 * Theme.spacingS
            height: 24
            radius: 12
            color: view.color
            visible: root.viewModel !== null && root.viewModel.IsNew

            Text {
                id: newLabel

                anchors.centerIn: parent
                text: LibraryTexts.get("cardNew", LibraryTexts.revision)
                color: Theme.onColor(view.color)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
            }
        }
        Rectangle {
            objectName: "cardInLibrary"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacingS
            width: 28
            height: 28
            radius: 14
            color: Theme.success
            visible: root.viewModel !== null && root.viewModel.IsInLibrary

            Icon {
                anchors.centerIn: parent
                name: "check"
                size: Theme.iconSizeSmall
                color: Theme.onAccent
            }
        }
        FocusRing {
            cornerRadius: coverFrame.radius
        }
    }
    Column {
        id: texts

        anchors.top: coverFrame.bottom
        anchors.topMargin: Theme.spacingS
        anchors.left: parent.left
        anchors.right: menuButton.visible ? menuButton.left : parent.right
        spacing: 2

        TextLabel {
            objectName: "cardTitle"
            width: parent.width
            strong: true
            color: view.color
            text: view.titleText
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        TextLabel {
            objectName: "cardSubtitle"
            width: parent.width
            size: TextLabel.Caption
            color: view.subtitleColor
            text: view.subtitleText
            visible: text.length > 0
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Row {
            spacing: Theme.spacingXS

            Icon {
                name: "chevron_right"
                size: Theme.iconSizeSmall
                color: view.color
            }
            TextLabel {
                size: TextLabel.Caption
                color: view.color
                text: LibraryTexts.get("cardShowContent", LibraryTexts.revision)
                wrapMode: Text.NoWrap
            }
        }
    }
    IconButton {
        id: menuButton

        objectName: "cardMenu"
        anchors.top: coverFrame.bottom
        anchors.right: parent.right
        anchors.rightMargin: -Theme.spacingS
        icon: "more_vert"
        text: LibraryTexts.get("header_menu", LibraryTexts.revision)
        color: view.color
        // The card's view shows it when there is something to delete or remove.
        visible: false
        onClicked: menuController.OnClick()

        ContextMenuButtonController {
            id: menuController

            _contextMenuRoot: menuAnchor
            _contextMenuViewModel: ContextMenuViewModel {}
        }
        // The menu opens below the button.
        Item {
            id: menuAnchor

            x: menuButton.width
            y: menuButton.height
        }
    }
    ContextMenuButtonViewModel {
        id: deleteDownloadsEntry

        objectName: "menu_deleteAll"
        _icon: "delete"
        _title: LibraryTexts.get("menuDeleteDownloads", LibraryTexts.revision)
        _buttonClickedEvent.onRaised: controller.DeleteAllDownloads()
    }
    ContextMenuButtonViewModel {
        id: removeFromLibraryEntry

        objectName: "menu_removeFromLibrary"
        _icon: "bookmark_remove"
        _title: LibraryTexts.get("menuRemoveFromLibrary", LibraryTexts.revision)
        _buttonClickedEvent.onRaised: controller.RemoveFromLibrary()
    }
}
