import QtQuick
import Folivo.Library
import Folivo.Media

// The controls block shared by the audio and video players: play or pause, seek bar and the two times.
Rectangle {
    id: block
    required property MediaControls controls
    property PlayerTheme theme: PlayerTheme {}
    signal play
    signal pause
    signal replay
    signal pressDown(real value)
    signal moved(real value)
    signal pressUp(real value)
    height: theme.target + theme.spacing * 2
    color: theme.surface

    Row {
        id: buttons
        anchors.left: parent.left
        anchors.leftMargin: block.theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        PlayerButton {
            objectName: "playButton"
            visible: block.controls.showPlayButton && !block.controls.showReplayButton
            glyph: "\u25b6"
            label: LibraryTexts.get("mediaPlay", LibraryTexts.revision)
            onClicked: block.play()
        }
        PlayerButton {
            objectName: "replayButton"
            visible: block.controls.showReplayButton
            glyph: "\u21bb"
            label: LibraryTexts.get("mediaReplay", LibraryTexts.revision)
            onClicked: block.replay()
        }
        PlayerButton {
            objectName: "pauseButton"
            visible: block.controls.showPauseButton
            glyph: "\u275a\u275a"
            glyphSize: 18
            label: LibraryTexts.get("mediaPause", LibraryTexts.revision)
            onClicked: block.pause()
        }
    }
    Text {
        id: left
        visible: block.controls.showSeekSliderLabelLeft
        anchors.left: buttons.right
        anchors.leftMargin: block.theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: block.controls.labelLeftText
        textFormat: Text.PlainText
        color: block.theme.text
        font.pixelSize: block.theme.small
    }
    SeekBar {
        objectName: "seekBar"
        visible: block.controls.showSeekSlider
        anchors.left: left.right
        anchors.right: right.left
        anchors.margins: block.theme.spacing * 2
        anchors.verticalCenter: parent.verticalCenter
        controls: block.controls
        onPressDown: (v) => block.pressDown(v)
        onMoved: (v) => block.moved(v)
        onPressUp: (v) => block.pressUp(v)
    }
    Text {
        id: right
        visible: block.controls.showSeekSliderLabelRight
        anchors.right: parent.right
        anchors.rightMargin: block.theme.spacing * 2
        anchors.verticalCenter: parent.verticalCenter
        text: block.controls.labelRightText
        textFormat: Text.PlainText
        color: block.theme.quietText
        font.pixelSize: block.theme.small
    }
}
