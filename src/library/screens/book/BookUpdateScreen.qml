import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The book update screen: what happens, the progress as a bar and a percentage in the book's colour, and
// the button to cancel.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "BookUpdate"
    required property NavigationController navigation
    property alias screen: navigationScreen
    readonly property alias controller: controller
    readonly property color tint: controller.publication ? controller.color : Theme.accent

    function texts(key) {
        return LibraryTexts.get(key, LibraryTexts.revision);
    }

    NavigationScreen {
        id: navigationScreen

        objectName: "bookUpdateScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {
        id: panel
    }
    FolivoScreenTracker {
        _id: "BookUpdate"
    }
    BookUpdateScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
        _bookUpdateScreenController: controller
    }
    BookUpdateScreenController {
        id: controller

        _panel: panel
        _progressBarBackgroundAlpha: 0.18
        _buttonCancel: cancelButton.view
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Rectangle {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.headerHeight
        color: root.tint

        TextLabel {
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            size: TextLabel.Title
            color: Theme.onColor(root.tint)
            text: root.texts("bookUpdateTitle")
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.fontBody
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
    }
    Column {
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacingXL
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        spacing: Theme.spacingM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: width / 2
            color: Theme.withAlpha(root.tint, 0.12)

            Icon {
                anchors.centerIn: parent
                name: "sync"
                size: 44
                color: root.tint

                RotationAnimation on rotation {
                    from: 0
                    to: 360
                    duration: 2000
                    loops: Animation.Infinite
                    running: root.visible && controller.progress < 1
                }
            }
        }
        TextLabel {
            objectName: "updateBookTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            size: TextLabel.Title
            text: controller.bookTitle
            visible: text.length > 0
        }
        TextLabel {
            objectName: "updateInfo"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: root.tint
            text: root.texts("bookUpdateInfo")
        }
        Item {
            width: parent.width
            height: Theme.spacingS
        }
        BookProgressBar {
            objectName: "updateProgress"
            width: parent.width
            height: 8
            value: controller.progress
            tint: root.tint
            trackColor: controller.progressBarBackgroundColor
        }
        TextLabel {
            objectName: "updatePercent"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            strong: true
            color: root.tint
            text: controller.progressText
        }
        Item {
            width: parent.width
            height: Theme.spacingS
        }
        OutlinedColoredButton {
            id: cancelButton

            objectName: "cancelUpdate"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Math.max(implicitWidth, 220))
            icon: "close"
            text: root.texts("buttonCancelUpdate")
            viewModel: OutlinedColoredButtonViewModel {}
            onClicked: controller.OnClickCancel()
        }
    }
}
