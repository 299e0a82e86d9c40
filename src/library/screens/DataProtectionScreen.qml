import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform

// Data protection: the text, and the pupil's opt-in to usage tracking, which is off until switched on here.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "DataProtection"
    required property NavigationController navigation
    readonly property alias screen: navigationScreen

    NavigationScreen {
        id: navigationScreen

        objectName: "dataProtectionScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "DataProtection"
    }
    DataProtectionScreenView {
        id: view

        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
        _scrollRect: body.scrollView
    }
    InfoTextScreen {
        id: body

        anchors.fill: parent
        title: LibraryTexts.get("dataProtectionTitle", LibraryTexts.revision)
        textKey: "dataProtectionText"
        onBackClicked: root.navigation.NavigateBack(true)
        extra: [
            Rectangle {
                width: parent ? parent.width : 0
                height: optIn.height + 2 * Theme.spacingS
                radius: Theme.radius
                color: Theme.surface
                border.width: Theme.lineWidth
                border.color: Theme.line

                ToggleSwitch {
                    id: optIn

                    objectName: "trackingOptIn"
                    x: Theme.spacingM
                    y: Theme.spacingS
                    width: parent.width - 2 * Theme.spacingM
                    text: LibraryTexts.get("trackingOptIn", LibraryTexts.revision)
                    checked: view.trackingEnabled
                    onToggled: on => view.trackingEnabled = on
                }
                Connections {
                    target: view

                    function onTrackingEnabledChanged() {
                        optIn.checked = view.trackingEnabled;
                    }
                }
            }
        ]
    }
}
