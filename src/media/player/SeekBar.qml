import QtQuick
import Folivo.Library
import Folivo.Media

// The players' seek bar: a track with the play position and a thumb that follows the finger.
Item {
    id: bar
    required property MediaControls controls
    readonly property real value: controls.seekBarValue
    property PlayerTheme theme: PlayerTheme {}
    signal pressDown(real value)
    signal moved(real value)
    signal pressUp(real value)
    height: theme.target
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: LibraryTexts.get("mediaPosition", LibraryTexts.revision)
    Keys.onLeftPressed: bar.step(-1)
    Keys.onRightPressed: bar.step(1)

    // A key press is a tap at the stepped value.
    function step(steps) {
        const value = bar.controls.SeekValueStepped(steps)
        bar.pressDown(value)
        bar.pressUp(value)
    }
    function at(x) { return bar.controls.SeekValueAt(x, bar.width) }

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
