import QtQuick
import Folivo.Library
import Folivo.Platform

// One media item of a chapter: the type's icon on the chapter's tint, its title, and a tick once it was used.
// A tap opens the item through the players' dispatch. It is pooled: its chapter row fills its own view model
// and places it in the row's list of media, where it takes one of as many columns of at least 280 as fit.
Pressable {
    id: root

    property ContentViewModel content: ContentViewModel {}
    readonly property alias view: view
    readonly property int columns: parent ? Math.max(1, Math.floor((parent.width + Theme.spacingS) / (280 + Theme.spacingS))) : 1

    objectName: "content_" + (root.content ? root.content.ContentId : "")
    width: parent ? (parent.width - (columns - 1) * Theme.spacingS) / columns : implicitWidth
    implicitHeight: Math.max(64, label.implicitHeight + 2 * Theme.spacingS)
    interactable: view.interactable
    opacity: interactable ? 1 : Theme.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: view.titleText
    Accessible.onPressAction: root.click()
    onClicked: view.OnButtonTapped()

    ContentButtonView {
        id: view

        _viewModel: root.content
    }
    Rectangle {
        id: background

        anchors.fill: parent
        radius: Theme.radius
        color: root.pressed ? Theme.withAlpha(view.iconColor, 0.16) : root.hovered ? Theme.withAlpha(view.iconColor, 0.1) : Theme.withAlpha(view.iconColor, 0.06)
        border.width: Theme.lineWidth
        border.color: Theme.withAlpha(view.iconColor, 0.18)
    }
    FocusRing {
        cornerRadius: background.radius
    }
    Rectangle {
        id: badge

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: width / 2
        color: Theme.withAlpha(view.iconColor, 0.16)

        Image {
            anchors.centerIn: parent
            width: Theme.iconSize
            height: Theme.iconSize
            source: view.typeIconSprite
            sourceSize.width: Theme.iconSize * 2
            sourceSize.height: Theme.iconSize * 2
            visible: String(view.typeIconSprite).length > 0 && status === Image.Ready
        }
        Icon {
            anchors.centerIn: parent
            name: view.typeGlyph
            color: view.iconColor
            visible: String(view.typeIconSprite).length === 0
        }
    }
    TextLabel {
        id: label

        anchors.left: badge.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: used.left
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        text: view.titleText
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Icon {
        id: used

        objectName: "contentUsed"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        name: "check_circle"
        size: Theme.iconSizeSmall + 2
        color: view.iconColor
        visible: view.usedVisible
        width: visible ? size : 0
    }
}
