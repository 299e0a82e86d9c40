import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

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
                height: Math.max(optInText.implicitHeight, Theme.touchTarget) + 2 * Theme.spacingS
                radius: Theme.radius
                color: Theme.surface
                border.width: Theme.lineWidth
                border.color: Theme.line

                TextLabel {
                    id: optInText

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacingM
                    anchors.right: switchRow.left
                    anchors.rightMargin: Theme.spacingM
                    anchors.verticalCenter: parent.verticalCenter
                    text: LibraryTexts.get("trackingOptIn", LibraryTexts.revision)
                }
                Row {
                    id: switchRow

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacingM
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingS

                    TextLabel {
                        id: labelNo

                        objectName: "trackingOffLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        size: TextLabel.Caption
                        strong: true
                        wrapMode: Text.NoWrap
                        text: LibraryTexts.get("trackingOff", LibraryTexts.revision)
                        Accessible.ignored: true
                    }
                    // The whole switch is the touch target; a tap or a drag of its thumb switches.
                    Pressable {
                        id: optIn

                        readonly property bool checked: optInSwitch.trackingAllowed

                        objectName: "trackingOptIn"
                        width: track.width
                        height: Theme.touchTarget
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: optInText.text
                        Accessible.checkable: true
                        Accessible.checked: optIn.checked
                        Accessible.onPressAction: optIn.click()
                        Accessible.onToggleAction: optIn.click()
                        onClicked: slider.OnClick()

                        ButtonSliderSwitch {
                            id: slider

                            thumbBehaviour: thumb
                            thumbImage: knob
                        }
                        ButtonSwitchTrackingAllowed {
                            id: optInSwitch

                            _labelYes: labelYes
                            _labelNo: labelNo
                            buttonSliderSwitch: slider
                        }
                        Rectangle {
                            id: track

                            anchors.centerIn: parent
                            width: 52
                            height: 32
                            radius: height / 2
                            color: optIn.checked ? Theme.accent : Theme.surfaceStrong
                            border.width: optIn.checked ? 0 : 2
                            border.color: Theme.textQuiet

                            FocusRing {
                                target: optIn
                                cornerRadius: track.radius
                            }
                            Rectangle {
                                id: knob

                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                radius: 12
                                color: optIn.checked ? Theme.onAccent : Theme.textQuiet

                                ButtonSliderSwitchThumb {
                                    id: thumb

                                    anchors.fill: parent
                                    anchors.margins: -8
                                    _buttonSliderSwitch: slider
                                    _moveBorderLeft: Qt.vector3d(-10, 0, 0)
                                    _moveBorderRight: Qt.vector3d(10, 0, 0)
                                }
                            }
                        }
                    }
                    TextLabel {
                        id: labelYes

                        objectName: "trackingOnLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        size: TextLabel.Caption
                        strong: true
                        wrapMode: Text.NoWrap
                        text: LibraryTexts.get("trackingOn", LibraryTexts.revision)
                        Accessible.ignored: true
                    }
                }
            }
        ]
    }
}
