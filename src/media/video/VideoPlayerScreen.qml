import QtQuick
import QtMultimedia
import Folivo.Frame
import Folivo.Media

// The video screen: the picture fills the dark screen with its aspect kept; header and controls slide over it
// and hide while the video plays, a tap brings them back, and the subtitles stay just above the controls.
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
    VideoSubtitleController { id: subtitles; _buttonSubtitles: subtitlesToggle }
    VideoPlayerUiHideShowHandler {
        id: handler
        _panelsToShowAndHide: [headerPanel, barPanel]
        // Keys go to the screen, not to a control that is sliding away.
        _hideUiAnimatedStart.onRaised: screen.forceActiveFocus()
    }
    VideoPlayerController {
        id: player
        _controls: controls
        _subtitleController: subtitles
        _videoPlayerUiHideShowHandler: handler
        _videoOutput: output.item
        _videoStartPlaying.onRaised: subtitles.OnVideoStartPlaying()
        _videoProgressChanged.onRaised: value => subtitles.OnVideoProgressChanged(value)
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
        anchors.top: parent.top
        title: player.title
        onCloseClicked: player.Close()
        PanelSlideIn {
            id: headerPanel
            _isOpenOnStart: true
            _overrideTweenTime: true
            _tweenTimeOverride: 0.25
            _hidePosition: Qt.point(0, header.height)
        }
    }
    SubtitleBox {
        id: subtitleBox
        controller: subtitles
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bar.top
        anchors.bottomMargin: theme.spacing * 2
        VideoPlayerSubtitlesAnimatePositionController {
            _subtitlesRT: subtitleBox
            _referenceTransform: bar
        }
    }
    Item {
        id: bar
        objectName: "playerControls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: controlsBlock.height
        PanelSlideIn {
            id: barPanel
            _isOpenOnStart: true
            _overrideTweenTime: true
            _tweenTimeOverride: 0.25
            _hidePosition: Qt.point(0, -bar.height)
        }
        Item {
            anchors.fill: parent
            visible: player.controlsVisible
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
            SubtitlesToggle {
                id: subtitlesButton
                toggle: subtitlesToggle
                anchors.right: parent.right
                anchors.rightMargin: theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? theme.target : 0
                ButtonSubtitles { id: subtitlesToggle }
            }
        }
    }
    PlayerSpinner {
        objectName: "loadingWheel"
        anchors.centerIn: parent
        visible: player.loading
    }
}
