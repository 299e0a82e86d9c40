import QtQuick
import Folivo.Library
import Folivo.Platform

// One subject or category button of the predefined filters' panel, pooled: marked with a tick while selected.
Pressable {
    id: root

    width: Math.min(parent ? parent.width : 9999, buttonLabel.implicitWidth + 2 * Theme.spacingM + (view.marked ? Theme.iconSizeSmall + Theme.spacingXS : 0))
    height: Theme.touchTarget
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: view.marked
    Accessible.name: view.title
    Accessible.onPressAction: root.click()
    onClicked: clicks.OnClick()

    PredefinedFilterButtonView {
        id: view

        _objectNamePrefix: "predefined_"
    }
    PredefinedFilterButtonController {
        id: clicks

        _view: view
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: view.marked ? Theme.surfaceStrong : Theme.background
        border.width: Theme.lineWidth
        border.color: view.marked ? Theme.line : Theme.lineStrong
    }
    FocusRing {
        cornerRadius: root.height / 2
    }
    Icon {
        id: check

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM - 2
        anchors.verticalCenter: parent.verticalCenter
        name: "check"
        size: Theme.iconSizeSmall
        color: Theme.text
        visible: view.marked
    }
    Text {
        id: buttonLabel

        anchors.left: view.marked ? check.right : parent.left
        anchors.leftMargin: view.marked ? Theme.spacingXS : Theme.spacingM
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        text: view.title
        color: view.marked ? Theme.text : Theme.textQuiet
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody - 1
        textFormat: Text.PlainText
        elide: Text.ElideRight
    }
}
