pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Platform

// Three pulsing dots for a wait; they move only while shown.
Row {
    id: root

    spacing: Theme.spacingS
    Accessible.role: Accessible.Animation
    Accessible.name: "…"

    Repeater {
        model: 3

        Rectangle {
            id: dot

            required property int index

            width: 10
            height: 10
            radius: 5
            color: Theme.accent

            SequentialAnimation on opacity {
                running: root.visible
                loops: Animation.Infinite

                PauseAnimation {
                    duration: dot.index * 150
                }
                NumberAnimation {
                    to: 1
                    duration: 300
                }
                NumberAnimation {
                    to: 0.3
                    duration: 300
                }
                PauseAnimation {
                    duration: (2 - dot.index) * 150
                }
            }
        }
    }
}
