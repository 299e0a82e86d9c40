import QtQuick
import Folivo.Platform
import Folivo.Scan

// One book among those that share a cover, in the book's colour. It is pooled: the found-books menu binds it to
// a book and places it in its list.
Pressable {
    id: root

    objectName: "foundBook_" + view.directory
    width: parent ? parent.width : 0
    height: Math.max(Theme.touchTarget + Theme.spacingS, label.implicitHeight + 2 * Theme.spacingM)
    Accessible.role: Accessible.Button
    Accessible.name: view.bookTitle + ", " + view.titleText
    Accessible.onPressAction: controller.OnButtonClicked()
    onClicked: controller.OnButtonClicked()

    SimilarBookButtonView {
        id: view
    }
    SimilarBookButtonController {
        id: controller

        _view: view
    }
    Rectangle {
        anchors.fill: parent
        color: root.pressed ? Theme.pressedOverlay : "transparent"
    }
    Icon {
        id: bookIcon

        x: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        name: "menu_book"
        color: view.color
    }
    TextLabel {
        id: label

        anchors.left: bookIcon.right
        anchors.leftMargin: Theme.spacingM
        anchors.right: chevron.left
        anchors.verticalCenter: parent.verticalCenter
        strong: true
        color: view.color
        text: view.titleText
    }
    Icon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        color: Theme.textQuiet
    }
}
