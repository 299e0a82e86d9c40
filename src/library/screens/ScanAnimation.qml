import QtQuick
import Folivo.Platform

// The add-books picture: a phone that scans a book cover, its scan line running while the screen is shown;
// during the first download the cover fills with the progress.
Item {
    id: root

    property bool playing: false
    property bool downloading: false
    property real progress: 0

    implicitWidth: 200
    implicitHeight: 150
    Accessible.ignored: true

    Rectangle {
        id: book

        x: 30
        y: 20
        width: 84
        height: 116
        radius: Theme.radiusSmall
        rotation: -6
        color: Theme.accentSoft
        border.width: Theme.lineWidth
        border.color: Theme.line

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height * (root.downloading ? Math.min(1, root.progress) : 0)
            radius: parent.radius
            color: Theme.withAlpha(Theme.accent, 0.35)
        }
        Rectangle {
            x: 12
            y: 20
            width: parent.width - 24
            height: 8
            radius: 4
            color: Theme.accent
        }
        Rectangle {
            x: 12
            y: 34
            width: (parent.width - 24) * 0.6
            height: 6
            radius: 3
            color: Theme.withAlpha(Theme.accent, 0.5)
        }
    }
    Rectangle {
        id: phone

        x: 96
        y: 6
        width: 76
        height: 138
        radius: 14
        color: Theme.background
        border.width: 3
        border.color: Theme.text
        visible: !root.downloading

        Rectangle {
            id: scanLine

            x: 8
            width: parent.width - 16
            height: 3
            radius: 1.5
            color: Theme.accent

            SequentialAnimation on y {
                running: root.playing && !root.downloading
                // A short clip, as a few sweeps: then the screen rests and draws nothing more.
                loops: 3

                NumberAnimation {
                    from: 16
                    to: 118
                    duration: 1100
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    from: 118
                    to: 16
                    duration: 1100
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
    Icon {
        x: 120
        y: 50
        name: "cloud_download"
        size: 48
        color: Theme.accent
        visible: root.downloading
    }
}
