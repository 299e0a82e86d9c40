pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// One theme of the filter screen, a pooled row: its caption opens the list of its values, each a check row;
// the selected values show under the caption, the one selected last first.
Column {
    id: root

    width: parent ? parent.width : 0

    FilterThemeButtonView {
        id: view

        _titleText: title
        _selectedItemsText: selectedItems
        _iconSelected: arrow
        _bottomLineSelected: lineSelected
        _bottomLineDeselected: lineDeselected
        _selectablesHolder: values
        _toggle: captionToggle
        _selectablesPool: SimpleSceneObjectPool {
            _template: valueTemplate
            _instancesHolder: values
        }
    }

    Pressable {
        id: caption

        width: root.width
        height: Math.max(Theme.touchTarget + Theme.spacingM, captionColumn.implicitHeight + 2 * Theme.spacingM)
        Accessible.role: Accessible.Button
        Accessible.name: title.text
        Accessible.description: selectedItems.visible ? selectedItems.text : ""
        Accessible.onPressAction: caption.click()
        onClicked: captionToggle.OnClick()

        MUToggle {
            id: captionToggle

            _highlightMode: MUToggle.None
            _deselectAllowed: true
            _selectionStateChanged.onRaised: value => view.OnToggleSelectionStateChanged(value)
            _toggleClicked.onRaised: value => view.OnToggleClicked(value)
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
                id: title

                width: parent.width
                strong: true
            }
            TextLabel {
                id: selectedItems

                objectName: "themeSelectedValues"
                width: parent.width
                size: TextLabel.Caption
                color: Theme.accent
                visible: false
            }
        }
        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            color: Theme.textQuiet

            Behavior on rotation {
                NumberAnimation {
                    duration: 150
                }
            }
        }
    }
    Column {
        id: values

        width: root.width
        visible: false
        bottomPadding: Theme.spacingS
    }
    Rectangle {
        id: lineSelected

        x: Theme.margin
        width: root.width - 2 * Theme.margin
        height: Theme.lineWidth
        color: Theme.textQuiet
        visible: false
    }
    Rectangle {
        id: lineDeselected

        x: Theme.margin
        width: root.width - 2 * Theme.margin
        height: Theme.lineWidth
        color: Theme.line
    }

    Component {
        id: valueTemplate

        Pressable {
            id: value

            width: root.width
            height: Math.max(Theme.touchTarget, valueLabel.implicitHeight + Theme.spacingM)
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: valueToggle.isSelected
            Accessible.name: valueLabel.text
            Accessible.onPressAction: value.click()
            onClicked: valueToggle.OnClick()

            SelectableTextView {
                id: valueView

                _titleText: valueLabel
                _toggle: valueToggle
            }
            MUToggle {
                id: valueToggle

                _highlightMode: MUToggle.ChangeObject
                _idleObject: boxIdle
                _selectedObject: boxSelected
                _deselectAllowed: true
                _selectionStateChanged.onRaised: value => valueView.OnToggleSelectionStateChanged(value)
            }
            Rectangle {
                anchors.fill: parent
                color: value.pressed ? Theme.pressedOverlay : value.hovered ? Theme.hoverOverlay : "transparent"
            }
            FocusRing {
                anchors.margins: 2
                cornerRadius: Theme.radiusSmall
            }
            Rectangle {
                id: boxIdle

                anchors.left: parent.left
                anchors.leftMargin: Theme.margin + Theme.spacingS
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 6
                color: Theme.background
                border.width: 2
                border.color: Theme.textQuiet
            }
            Rectangle {
                id: boxSelected

                anchors.fill: boxIdle
                radius: 6
                color: Theme.accent
                visible: false

                Icon {
                    anchors.centerIn: parent
                    name: "check"
                    size: Theme.iconSizeSmall
                    color: Theme.onAccent
                }
            }
            TextLabel {
                id: valueLabel

                anchors.left: boxIdle.right
                anchors.leftMargin: Theme.spacingM
                anchors.right: parent.right
                anchors.rightMargin: Theme.margin
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
