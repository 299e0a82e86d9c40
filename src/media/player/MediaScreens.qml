import QtQuick
import Folivo.Media

// All content screens of the app, over whatever is below; hidden until a content opens. The app's screens
// open a content through `players`.
Item {
    id: screens
    objectName: "mediaScreens"
    property alias players: players
    property alias audio: audio
    property alias video: video
    property alias photos: photos
    property alias web: web
    property alias scanScreen: players._scanScreen
    visible: players.isOpen

    ContentUsedDetectionController { id: used }
    ContentPlayers {
        id: players
        _audioScreen: audio
        _videoScreen: video
        _photoScreen: photos
        _webScreen: web
        _notAvailableScreen: notAvailable
        _contentUsedDetection: used
    }
    AudioPlayerScreen { id: audio; anchors.fill: parent; visible: false }
    VideoPlayerScreen { id: video; anchors.fill: parent; visible: false }
    PhotoViewerScreen { id: photos; anchors.fill: parent; visible: false }
    WebViewScreen { id: web; anchors.fill: parent; visible: false }
    ContentNotAvailableScreen { id: notAvailable; anchors.fill: parent; visible: false }
}
