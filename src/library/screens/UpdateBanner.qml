import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The banner while catalogue and covers are brought up to date; once a later update is done it offers the
// new list instead of the progress. The screen's controller writes the progress into `progressView`.
Item {
    id: root

    property bool showButton: false
    readonly property alias progressView: progressView

    signal showClicked

    implicitHeight: box.height

    TextfieldProgressInPercentView {
        id: progressView

        _viewModel: ProgressViewModel {
            id: progress

            _progress: 0
        }
        _textfield: progressText
        _localizedTextGivertextfield: progressTemplate
    }
    // The language's text of the progress, with XX for the number.
    TextLabel {
        id: progressTemplate

        visible: false
        text: LibraryTexts.get("updatingBooks", LibraryTexts.revision)
        // A new language redraws the progress text at once.
        onTextChanged: progress.SetProgress(progress._progress)
    }

    Rectangle {
        id: box

        x: Theme.margin
        width: parent.width - 2 * Theme.margin
        height: Math.max(Theme.touchTarget + Theme.spacingS, content.implicitHeight + 2 * Theme.spacingS)
        radius: Theme.radius
        color: Theme.accentSoft

        Row {
            id: content

            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingM
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingM

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.showButton ? "new_releases" : "sync"
                color: Theme.accent
            }
            TextLabel {
                id: progressText

                objectName: "updatingBooksProgress"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.iconSize - parent.spacing
                size: TextLabel.Caption
                visible: !root.showButton
            }
            TextLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.iconSize - parent.spacing - button.width - parent.spacing
                size: TextLabel.Caption
                visible: root.showButton
                text: LibraryTexts.get("updatedBooksReady", LibraryTexts.revision)
            }
            ActionButton {
                id: button

                objectName: "showUpdatedBooks"
                anchors.verticalCenter: parent.verticalCenter
                kind: ActionButton.Quiet
                visible: root.showButton
                text: LibraryTexts.get("buttonShowUpdatedBooks", LibraryTexts.revision)
                onClicked: root.showClicked()
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.radius
            height: 3
            radius: 1.5
            width: (parent.width - 2 * Theme.radius) * Math.max(0.01, Math.min(1, progress._progress))
            color: Theme.accent
            visible: !root.showButton
        }
    }
}
