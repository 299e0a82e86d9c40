pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// The open subject or category panel over the card list, with a blocker behind it and its confirm button.
Item {
    id: root

    required property PredefinedFiltersController controller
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

            Flow {
                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacingS

                Repeater {
                    model: root.subjects ? root.controller.subjectButtons : root.controller.categoryButtons

                    Pressable {
                        id: button

                        required property PredefinedFilterButtonViewModel modelData
                        readonly property bool marked: modelData.selectionState === PredefinedFilterButtonViewModel.MarkSelected

                        objectName: "predefined_" + modelData.title
                        width: Math.min(parent.width, buttonLabel.implicitWidth + 2 * Theme.spacingM + (marked ? Theme.iconSizeSmall + Theme.spacingXS : 0))
                        height: Theme.touchTarget
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        Accessible.checked: marked
                        Accessible.name: modelData.title
                        Accessible.onPressAction: button.click()
                        onClicked: root.controller.OnClickPredefinedFilterButton(button.modelData)

                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: button.marked ? Theme.surfaceStrong : Theme.background
                            border.width: Theme.lineWidth
                            border.color: button.marked ? Theme.line : Theme.lineStrong
                        }
                        FocusRing {
                            cornerRadius: button.height / 2
                        }
                        Icon {
                            id: check

                            anchors.left: parent.left
                            anchors.leftMargin: Theme.spacingM - 2
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: Theme.iconSizeSmall
                            color: Theme.text
                            visible: button.marked
                        }
                        Text {
                            id: buttonLabel

                            anchors.left: button.marked ? check.right : parent.left
                            anchors.leftMargin: button.marked ? Theme.spacingXS : Theme.spacingM
                            anchors.right: parent.right
                            anchors.rightMargin: Theme.spacingM
                            anchors.verticalCenter: parent.verticalCenter
                            text: button.modelData.title
                            color: button.marked ? Theme.text : Theme.textQuiet
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody - 1
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                        }
                    }
                }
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
