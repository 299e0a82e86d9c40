import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Scan

// How to hold the device: a phone glides over a book (a cover or an open page) and settles above it. The
// animation fills the hint's area and starts from its beginning each time the hint shows.
Item {
    id: root

    property bool page: false
    property alias controller: howTo

    visible: false

    HowToScanAnimationController {
        id: howTo

        _playableDirector: sequence
        _animationSizeGiverRT: root
        _animationSizeScaleContainerRT: stage
        _panel: panel
    }
    PanelFadeAlpha {
        id: panel
    }
    OpacityGroup {}

    Item {
        id: stage

        anchors.centerIn: parent
        width: 240
        height: 200

        // The book: a cover, or an open double page with lines of text.
        Rectangle {
            id: book

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: root.page ? 180 : 110
            height: 140
            radius: 6
            color: root.page ? "white" : Theme.accent
            border.width: root.page ? 2 : 0
            border.color: Theme.line

            Rectangle {
                visible: root.page
                anchors.horizontalCenter: parent.horizontalCenter
                width: 2
                height: parent.height
                color: Theme.line
            }
            Column {
                visible: root.page
                x: 12
                y: 14
                spacing: 9

                Repeater {
                    model: 9

                    Rectangle {
                        required property int index

                        width: index % 3 === 2 ? 46 : 66
                        height: 4
                        radius: 2
                        color: Theme.line
                    }
                }
            }
            Rectangle {
                visible: !root.page
                x: 0
                y: 0
                width: parent.width
                height: 44
                radius: 6
                color: "white"
            }
        }
        // The phone.
        Rectangle {
            id: phone

            width: 74
            height: 130
            radius: 12
            color: "#f2ffffff"
            border.width: 4
            border.color: "#222"
            x: (stage.width - width) / 2
            y: 0
            rotation: -8

            Rectangle {
                anchors.fill: parent
                anchors.margins: 8
                radius: 6
                color: Theme.withAlpha(Theme.accent, 0.25)
            }
        }
        Rectangle {
            id: pulse

            anchors.centerIn: book
            width: book.width + 16
            height: book.height + 16
            radius: 10
            color: "transparent"
            border.width: 3
            border.color: Theme.success
            opacity: 0
        }
    }
    SequentialAnimation {
        id: sequence

        loops: Animation.Infinite

        ParallelAnimation {
            NumberAnimation {
                target: phone
                property: "x"
                from: -40
                to: (stage.width - phone.width) / 2
                duration: 900
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: phone
                property: "y"
                from: 90
                to: 20
                duration: 900
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: phone
                property: "rotation"
                from: -25
                to: 0
                duration: 900
            }
        }
        PauseAnimation {
            duration: 300
        }
        NumberAnimation {
            target: pulse
            property: "opacity"
            from: 0
            to: 1
            duration: 250
        }
        PauseAnimation {
            duration: 900
        }
        NumberAnimation {
            target: pulse
            property: "opacity"
            to: 0
            duration: 300
        }
    }
}
