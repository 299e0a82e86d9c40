import QtQuick
import Folivo.Library
import Folivo.Platform

// The designed state of a list without cards: empty, loading or failed, with an optional action.
Column {
    id: root

    property string icon: "menu_book"
    property string title
    property string text
    property string actionText
    property string actionName
    property bool busy: false

    signal actionClicked

    spacing: Theme.spacingS

    LoadingDots {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.busy
    }
    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: root.icon
        size: 48
        color: Theme.textQuiet
        visible: !root.busy
    }
    TextLabel {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        strong: true
        text: root.title
        wrapMode: Text.Wrap
    }
    TextLabel {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        quiet: true
        text: root.text
        wrapMode: Text.Wrap
        visible: text.length > 0
    }
    Item {
        width: 1
        height: Theme.spacingS
        visible: action.visible
    }
    ActionButton {
        id: action

        objectName: root.actionName
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Math.max(implicitWidth, 200))
        kind: ActionButton.Secondary
        text: root.actionText
        visible: text.length > 0
        onClicked: root.actionClicked()
    }
}
