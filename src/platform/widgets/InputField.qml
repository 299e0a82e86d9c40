import QtQuick
import Folivo.Platform

// A one-line text field on a warm grey surface, with a placeholder, an optional leading icon and a clear
// button. The outline turns to the accent while it has focus.
Rectangle {
    id: root

    property alias text: input.text
    property string placeholder
    property string icon
    property string clearText: qsTr("Clear")
    property alias input: input
    readonly property bool editing: input.activeFocus

    signal accepted

    implicitWidth: 280
    implicitHeight: Theme.touchTarget
    radius: Theme.radius
    color: Theme.surface
    border.width: root.editing ? Theme.focusWidth : Theme.lineWidth
    border.color: root.editing ? Theme.focusRing : Theme.line
    opacity: enabled ? 1 : Theme.disabledOpacity

    Accessible.role: Accessible.EditableText
    Accessible.name: placeholder
    Accessible.description: input.text
    Accessible.editable: true

    Icon {
        id: leading

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingS + 4
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        color: Theme.textQuiet
        visible: name.length > 0
    }
    TextInput {
        id: input

        anchors.left: leading.visible ? leading.right : parent.left
        anchors.leftMargin: leading.visible ? Theme.spacingS : Theme.spacingM
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: clear.visible ? 0 : Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        selectionColor: Theme.accentSoft
        selectedTextColor: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        clip: true
        activeFocusOnTab: true
        selectByMouse: true
        onAccepted: root.accepted()
        Accessible.ignored: true

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            text: root.placeholder
            color: Theme.textQuiet
            font: input.font
            elide: Text.ElideRight
            textFormat: Text.PlainText
            visible: input.text.length === 0 && input.preeditText.length === 0
        }
    }
    IconButton {
        id: clear

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: "close"
        text: root.clearText
        color: Theme.textQuiet
        visible: input.text.length > 0
        onClicked: {
            input.clear();
            input.forceActiveFocus();
        }
    }
    TapHandler {
        onTapped: input.forceActiveFocus()
    }
}
