import QtQuick
import Folivo.Library
import Folivo.Platform

// The banner while catalogue and covers are brought up to date; once a later update is done it offers the
// new list instead of the progress.
Item {
    id: root

    property bool showButton: false
    property real progress: 0

    signal showClicked

    implicitHeight: box.height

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
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.iconSize - parent.spacing - (button.visible ? button.width + parent.spacing : 0)
                size: TextLabel.Caption
                text: root.showButton ? LibraryTexts.get("updatedBooksReady", LibraryTexts.revision) : LibraryTexts.count("updatingBooks", LibraryTexts.runningPercent(root.progress), LibraryTexts.revision)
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
            width: (parent.width - 2 * Theme.radius) * Math.max(0.01, Math.min(1, root.progress))
            color: Theme.accent
            visible: !root.showButton
        }
    }
}
