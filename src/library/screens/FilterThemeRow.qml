import QtQuick
import Folivo.Library
import Folivo.Platform

// One theme of the filter screen: its caption opens the list of its values, each a check row; the selected
// values show under the caption, the one selected last first.
Column {
    id: root

    required property FilterThemeButtonViewModel theme

    signal opened(Item row)

    Pressable {
        id: caption

        objectName: "theme_" + root.theme.localizeId
        width: root.width
        height: Math.max(Theme.touchTarget + Theme.spacingM, captionColumn.implicitHeight + 2 * Theme.spacingM)
        Accessible.role: Accessible.Button
        Accessible.name: root.theme.title
        Accessible.description: root.theme.selectedItemsText
        Accessible.onPressAction: caption.click()
        onClicked: {
            root.theme.selected = !root.theme.selected;
            if (root.theme.selected)
                root.opened(root);
        }

        Rectangle {
            anchors.fill: parent
            color: caption.pressed ? Theme.pressedOverlay : caption.hovered ? Theme.hoverOverlay : "transparent"
        }
        FocusRing {
            anchors.margins: 2
            cornerRadius: Theme.radiusSmall
        }
        Column {
            id: captionColumn

            anchors.left: parent.left
            anchors.leftMargin: Theme.margin
            anchors.right: arrow.left
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            TextLabel {
                width: parent.width
                strong: true
                text: root.theme.title
            }
            TextLabel {
                width: parent.width
                size: TextLabel.Caption
                color: Theme.accent
                text: root.theme.selectedItemsText
                visible: text.length > 0
            }
        }
        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            color: Theme.textQuiet
            rotation: root.theme.selected ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 150
                }
            }
        }
    }
    Column {
        width: root.width
        visible: root.theme.selected
        bottomPadding: Theme.spacingS

        Repeater {
            model: root.theme.selected ? root.theme.selectables : []

            Pressable {
                id: value

                required property SelectableTextViewModel modelData

                objectName: "value_" + modelData.title
                width: root.width
                height: Math.max(Theme.touchTarget, valueLabel.implicitHeight + Theme.spacingM)
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                Accessible.name: modelData.title
                Accessible.onPressAction: value.click()
                onClicked: value.modelData.selected = !value.modelData.selected

                Rectangle {
                    anchors.fill: parent
                    color: value.pressed ? Theme.pressedOverlay : value.hovered ? Theme.hoverOverlay : "transparent"
                }
                FocusRing {
                    anchors.margins: 2
                    cornerRadius: Theme.radiusSmall
                }
                Rectangle {
                    id: box

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.margin + Theme.spacingS
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: 6
                    color: value.modelData.selected ? Theme.accent : Theme.background
                    border.width: value.modelData.selected ? 0 : 2
                    border.color: Theme.textQuiet

                    Icon {
                        anchors.centerIn: parent
                        name: "check"
                        size: Theme.iconSizeSmall
                        color: Theme.onAccent
                        visible: value.modelData.selected
                    }
                }
                TextLabel {
                    id: valueLabel

                    anchors.left: box.right
                    anchors.leftMargin: Theme.spacingM
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.margin
                    anchors.verticalCenter: parent.verticalCenter
                    text: value.modelData.title
                }
            }
        }
    }
    Rectangle {
        x: Theme.margin
        width: root.width - 2 * Theme.margin
        height: Theme.lineWidth
        color: root.theme.selected ? Theme.textQuiet : Theme.line
    }
}
