import QtQuick
import Folivo.Platform

// The designed state of a book's list when it has nothing to show: empty, still loading, or failed.
Column {
    id: root

    property string icon: "menu_book"
    property string title
    property string text
    property bool busy: false
    property color tint: Theme.textQuiet

    spacing: Theme.spacingS

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 48
        height: 48

        Icon {
            anchors.centerIn: parent
            name: root.busy ? "hourglass_top" : root.icon
            size: 48
            color: root.tint
            opacity: 0.7

            SequentialAnimation on rotation {
                running: root.busy && root.visible
                loops: Animation.Infinite

                PauseAnimation {
                    duration: 600
                }
                NumberAnimation {
                    from: 0
                    to: 180
                    duration: 400
                }
            }
        }
    }
    TextLabel {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        strong: true
        text: root.title
    }
    TextLabel {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        quiet: true
        text: root.text
        visible: text.length > 0
    }
}
