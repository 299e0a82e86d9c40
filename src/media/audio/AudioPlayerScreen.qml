import QtQuick
import Folivo.Media

// The audio screen: dark and full screen, the title large in the middle, subtitles above the controls.
Rectangle {
    id: screen
    objectName: "audioPlayerScreen"
    property alias player: player
    property alias controls: controls
    property alias subtitles: subtitles
    color: theme.background

    PlayerTheme { id: theme }
    MediaControls { id: controls }
    SubtitleController { id: subtitles; _subtitlesButton: subtitlesToggle }
    AudioPlayer {
        id: player
        _controls: controls
        _subtitleController: subtitles
    }
    ContentPlayerScreen { id: contentScreen }

    PlayerHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: player.title
        onCloseClicked: player.Close()
    }
    // The title in the space between the header and the subtitles; a low screen leaves the note out.
    Item {
        id: middle
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: subtitleBox.top
        Column {
            anchors.centerIn: parent
            width: parent.width - theme.spacing * 6
            spacing: theme.spacing * 2
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: middle.height >= implicitHeight + titleText.height + theme.spacing * 4
                text: "\u266b"
                color: theme.quietText
                font.pixelSize: 96
            }
            Text {
                id: titleText
                width: parent.width
                text: player.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: theme.text
                font.pixelSize: theme.title + 4
                font.weight: Font.DemiBold
            }
        }
    }
    SubtitleBox {
        id: subtitleBox
        controller: subtitles
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bar.top
        anchors.bottomMargin: theme.spacing * 2
    }
    PlayerControls {
        id: bar
        controls: controls
        visible: player.controlsVisible
        anchors.left: parent.left
        anchors.right: subtitlesButton.left
        anchors.bottom: parent.bottom
        onPlay: player.Play()
        onReplay: player.Play()
        onPause: player.Pause()
        onPressDown: (v) => player.OnProgressBarPressDown(v)
        onMoved: (v) => player.OnProgressBarMoveByUser(v)
        onPressUp: (v) => player.OnProgressBarPressUp(v)
    }
    Rectangle {
        anchors.fill: subtitlesButton
        anchors.margins: -theme.spacing
        color: theme.surface
        visible: subtitlesButton.visible && bar.visible
    }
    SubtitlesToggle {
        id: subtitlesButton
        toggle: subtitlesToggle
        anchors.right: parent.right
        anchors.rightMargin: theme.spacing
        anchors.verticalCenter: bar.verticalCenter
        width: visible ? theme.target : 0
        SubtitlesButton { id: subtitlesToggle; _subtitleController: subtitles }
    }
    PlayerSpinner {
        objectName: "loadingWheel"
        anchors.centerIn: parent
        visible: player.loading
    }
}
