pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// The open subject or category panel over the card list, with a blocker behind it and its confirm button.
Item {
    id: root

    required property PredefinedFiltersController controller
    readonly property alias subjectButtons: subjectButtons
    readonly property alias categoryButtons: categoryButtons
    readonly property bool subjects: controller.view.type === PredefinedFiltersViewModel.Subject

    visible: controller.panelVisible

    // The blocker: a tap beside the panel closes it, as confirming does.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim

        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.DeselectFilterMenu()
        }
    }
    Rectangle {
        width: parent.width
        height: Math.min(parent.height, panelColumn.implicitHeight)
        color: Theme.background

        Column {
            id: panelColumn

            width: parent.width
            topPadding: Theme.spacingM
            bottomPadding: Theme.spacingM
            spacing: Theme.spacingM

            // The containers of the pooled subject and category buttons; the open panel's type shows one.
            Flow {
                id: subjectButtons

                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacingS
                visible: root.subjects
            }
            Flow {
                id: categoryButtons

                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacingS
                visible: !root.subjects
            }
            ActionButton {
                objectName: "confirmPredefinedFilters"
                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                text: LibraryTexts.get("buttonConfirmFilters", LibraryTexts.revision)
                onClicked: root.controller.OnClickButtonConfirmFilters()
            }
        }
    }
}
