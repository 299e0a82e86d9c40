import QtQuick
import Folivo.Library
import Folivo.Media

// The web view screen: an optional header with close and rotate buttons over the page; the page stays hidden
// behind the loading wheel until it has loaded.
Rectangle {
    id: screen
    objectName: "webViewScreen"
    property alias controller: web
    color: theme.background

    PlayerTheme { id: theme }
    WebViewController {
        id: web
        _webViewHolder: holder
    }
    ContentPlayerScreen { id: contentScreen }

    PlayerHeader {
        id: header
        visible: web.showCloseButton
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        onCloseClicked: web.BackButtonPressed()
        PlayerButton {
            objectName: "rotateButton"
            visible: web.showRotateButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: "\u21bb"
            label: LibraryTexts.get("mediaRotate", LibraryTexts.revision)
            onClicked: web.OnClickButtonRotateScreen()
        }
    }
    Item {
        id: holder
        objectName: "webViewHolder"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.visible ? header.bottom : parent.top
        anchors.bottom: parent.bottom
    }
    LoadingWheel {
        objectName: "loadingWheel"
        anchors.centerIn: parent
        visible: web.loading
    }
}
