import QtQuick
import QtMultimedia
import Folivo.Media

// The video screen: the picture fills the dark screen with its aspect kept; header and controls slide over it
// and hide while the video plays, and a tap brings them back.
Rectangle {
    id: screen
    objectName: "videoPlayerScreen"
    property alias player: player
    property alias controls: controls
    property alias subtitles: subtitles
    property alias handler: handler
    color: "black"

    PlayerTheme { id: theme }
    MediaControls { id: controls }
    SubtitleController { id: subtitles }
    VideoPlayerUiHideShowHandler { id: handler }
    VideoPlayerController {
        id: player
        _controls: controls
        _subtitleController: subtitles
        _videoPlayerUiHideShowHandler: handler
        _videoOutput: output.item
    }
    // The picture's output is made on the first showing: until then the app pays nothing for the media back end.
    property bool shown: false
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: if (visible) shown = true
    ContentPlayerScreen { id: contentScreen }

    Loader {
        id: output
        anchors.fill: parent
        active: screen.shown
        visible: player.pictureVisible
        sourceComponent: VideoOutput {
            objectName: "videoOutput"
            fillMode: VideoOutput.PreserveAspectFit
        }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: handler.OnInteractionStart()
        onReleased: handler.OnInteractionEnd()
        onCanceled: handler.OnInteractionEnd()
    }
    PlayerHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        y: handler.uiVisible ? 0 : -height
        opacity: handler.uiVisible ? 1 : 0
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 250 } }
        title: player.title
        onCloseClicked: player.Close()
    }
    SubtitleBox {
        controller: subtitles
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bar.top
        anchors.bottomMargin: theme.spacing * 2
    }
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: controlsBlock.height
        y: handler.uiVisible && player.controlsVisible ? screen.height - height : screen.height
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        PlayerControls {
            id: controlsBlock
            controls: controls
            anchors.left: parent.left
            anchors.right: subtitlesButton.left
            onPlay: player.Play()
            onReplay: player.Play()
            onPause: player.Pause()
            onPressDown: (v) => player.OnProgressBarPressDown(v)
            onMoved: (v) => player.OnProgressBarMoveByUser(v)
            onPressUp: (v) => player.OnProgressBarPressUp(v)
        }
        Rectangle {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: subtitlesButton.left
            anchors.right: parent.right
            color: theme.surface
        }
        SubtitlesButton {
            id: subtitlesButton
            controller: subtitles
            anchors.right: parent.right
            anchors.rightMargin: theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? theme.target : 0
        }
    }
    LoadingWheel {
        objectName: "loadingWheel"
        anchors.centerIn: parent
        visible: player.loading
    }
}
