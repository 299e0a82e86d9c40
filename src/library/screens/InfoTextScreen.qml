pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// The body of a text screen: a header, then paragraphs from one language text ("\n\n" between paragraphs)
// in a scroll view, and the screen's controls below the text.
Item {
    id: root

    property string title
    property string textKey
    property alias scrollView: scroll
    property alias extra: extraHolder.data

    signal backClicked

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        title: root.title
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: root.backClicked()
    }
    ScrollView {
        id: scroll

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        vertical: true
        horizontal: false
        clip: true
        content: body

        Column {
            id: body

            x: Math.max(Theme.margin, (scroll.width - 640) / 2)
            width: Math.min(scroll.width - 2 * Theme.margin, 640)
            topPadding: Theme.spacingL
            bottomPadding: Theme.spacingXL
            spacing: Theme.spacingM

            Repeater {
                model: LibraryTexts.paragraphs(root.textKey, LibraryTexts.revision)

                TextLabel {
                    required property var modelData

                    width: body.width
                    text: modelData.text
                    strong: modelData.heading
                }
            }
            Column {
                id: extraHolder

                width: parent.width
                topPadding: Theme.spacingS
                spacing: Theme.spacingM
            }
        }
    }
}
