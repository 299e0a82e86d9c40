import QtQuick
import Folivo.App
import Folivo.Frame
import Folivo.Platform

// The loading screen that scene changes behind a loading screen show; its loader runs the change.
Item {
    id: root

    SceneLoader {
        _panel: loadingPanel
    }

    Item {
        id: loadingScreen

        objectName: "loadingScreen"
        anchors.fill: parent

        PanelFadeAlpha {
            id: loadingPanel

            _isOpenOnStart: true
        }
        OpacityGroup {}

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }
        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingM

            BusyArc {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            TextLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                size: TextLabel.Caption
                quiet: true
                text: "Loading …"

                MultiLanguageTextObject {
                    _id: "splash_loading"
                }
            }
        }
    }
}
