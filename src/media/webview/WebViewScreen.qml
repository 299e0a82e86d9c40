import QtQuick
import Folivo.Library
import Folivo.Media

// The web view screen: an optional header over the page with close and rotate buttons, and for a GeoGebra task
// its task and help texts; the page stays hidden behind the spinner until it has loaded.
Rectangle {
    id: screen
    objectName: "webViewScreen"
    property alias controller: web
    color: theme.background

    // A header button with a word on it: the texts are the task's, and a word says more than a glyph.
    component TextButton: Item {
        id: button
        property string label
        signal clicked
        width: pill.width
        height: theme.target
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: button.clicked()
        Keys.onSpacePressed: button.clicked()
        Keys.onReturnPressed: button.clicked()

        Rectangle {
            id: pill
            anchors.verticalCenter: parent.verticalCenter
            width: caption.implicitWidth + theme.spacing * 4
            height: theme.target - theme.spacing
            radius: height / 2
            color: area.pressed ? "#40ffffff" : (button.activeFocus ? "#26ffffff" : "transparent")
            border.width: button.activeFocus ? 2 : 1
            border.color: button.activeFocus ? theme.accent : theme.track
        }
        Text {
            id: caption
            anchors.centerIn: pill
            text: button.label
            textFormat: Text.PlainText
            color: theme.text
            font.pixelSize: theme.body
            font.weight: Font.DemiBold
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    PlayerTheme { id: theme }
    WebViewController {
        id: web
        _webViewHolder: holder
        _loadingWheel: wheel.spinner
    }
    ContentPlayerScreen { id: contentScreen }

    PlayerHeader {
        id: header
        visible: web.showCloseButton || web.showTaskTextButtons
        showClose: web.showCloseButton
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        onCloseClicked: web.BackButtonPressed()
        TextButton {
            objectName: "hideTextButton"
            visible: web.showTaskTextButtons && web.overlayTextVisible
            anchors.left: parent.left
            anchors.leftMargin: theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            label: LibraryTexts.get("mediaHideText", LibraryTexts.revision)
            onClicked: web.HideGeoGebraOverlayText()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: theme.spacing
            TextButton {
                objectName: "taskTextButton"
                visible: web.showTaskTextButtons && !web.overlayTextVisible
                label: LibraryTexts.get("mediaTaskText", LibraryTexts.revision)
                onClicked: web.ShowGeoGebraTask()
            }
            TextButton {
                objectName: "helpTextButton"
                visible: web.showTaskTextButtons && !web.overlayTextVisible
                label: LibraryTexts.get("mediaHelpText", LibraryTexts.revision)
                onClicked: web.ShowGeoGebraHelp()
            }
            PlayerButton {
                objectName: "rotateButton"
                visible: web.showRotateButton
                glyph: "\u21bb"
                label: LibraryTexts.get("mediaRotate", LibraryTexts.revision)
                onClicked: web.OnClickButtonRotateScreen()
            }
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
    PlayerSpinner {
        id: wheel
        objectName: "loadingWheel"
        anchors.centerIn: parent
        visible: false  // the controller shows it while a page loads
    }
}
