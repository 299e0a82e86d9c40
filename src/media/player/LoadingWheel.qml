import QtQuick
import Folivo.Library
import Folivo.Media

// Shown while a content opens; every opening ends in the content or an error, so it never stays.
Item {
    id: wheel
    property PlayerTheme theme: PlayerTheme {}
    width: 48
    height: 48
    Accessible.role: Accessible.Animation
    Accessible.name: LibraryTexts.get("mediaLoading", LibraryTexts.revision)
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 4
        border.color: wheel.theme.track
    }
    Rectangle {
        width: 12
        height: 12
        radius: 6
        color: wheel.theme.accent
        x: wheel.width / 2 - 6 + Math.cos(angle) * 18
        y: wheel.height / 2 - 6 + Math.sin(angle) * 18
        property real angle
        NumberAnimation on angle {
            running: wheel.visible
            from: 0
            to: Math.PI * 2
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
