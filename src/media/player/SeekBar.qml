import QtQuick
import Folivo.Library
import Folivo.Media

// The players' seek bar: a track with the play position and a thumb that follows the finger.
Item {
    id: bar
    property real value: 0
    property PlayerTheme theme: PlayerTheme {}
    signal pressDown(real value)
    signal moved(real value)
    signal pressUp(real value)
    height: theme.target
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: LibraryTexts.get("mediaPosition", LibraryTexts.revision)
    Keys.onLeftPressed: { bar.pressDown(Math.max(0, bar.value - 0.05)); bar.pressUp(Math.max(0, bar.value - 0.05)) }
    Keys.onRightPressed: { bar.pressDown(Math.min(1, bar.value + 0.05)); bar.pressUp(Math.min(1, bar.value + 0.05)) }

    function at(x) { return Math.max(0, Math.min(1, x / width)) }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4
        radius: 2
        color: bar.theme.track
        Rectangle {
            width: parent.width * bar.value
            height: parent.height
            radius: 2
            color: bar.theme.accent
        }
    }
    Rectangle {
        x: bar.width * bar.value - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: area.pressed || bar.activeFocus ? 20 : 14
        height: width
        radius: width / 2
        color: bar.theme.accent
    }
    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => bar.pressDown(bar.at(mouse.x))
        onPositionChanged: (mouse) => { if (pressed) bar.moved(bar.at(mouse.x)) }
        onReleased: (mouse) => bar.pressUp(bar.at(mouse.x))
    }
}
