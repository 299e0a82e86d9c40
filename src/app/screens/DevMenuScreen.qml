import QtQuick
import Folivo.App
import Folivo.Frame
import Folivo.Library
import Folivo.Media
import Folivo.Platform

// The developer menu: frame rate, typed addresses in the web view, the selected book's missing files and the
// app's log. Where the language file has no text, the developers' English stands.
Item {
    id: root

    required property NavigationController navigationController
    property alias screen: navigationScreen

    NavigationScreen {
        id: navigationScreen

        objectName: "devMenuScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    DevelopmentSreenView {
        _navigationController: root.navigationController
        _viewModel: ViewModelBase {}
    }
    DevMenuSetFramerate {
        id: framerate

        _textFramerateIs: framerateIs
        _textFramerateNew: framerateNew
    }
    DevMenuOpenUrl {
        id: openUrl
    }
    WebPreviewMenuOpenUrl {
        id: preview

        _allowedOrientation: 5
    }
    BookContentChecker {
        id: checker
    }
    LogConsole {
        id: console

        _debugLogsGO: logPanel
        _debugLogsHolder: logRows
        _debugLogTextGO: logRow
        _maxLogMessagesCount: 100
    }
    LogConsoleFeed {}

    Component {
        id: logRow

        Item {
            width: parent ? parent.width : 0
            height: Math.max(Theme.touchTarget, rowText.implicitHeight + Theme.spacingS)

            LogMessage {
                id: message

                _textfieldGO: rowText
            }
            TextLabel {
                id: rowText

                anchors.left: parent.left
                anchors.right: deleteRow.left
                anchors.verticalCenter: parent.verticalCenter
                size: TextLabel.Caption
                wrapMode: Text.WrapAnywhere
            }
            IconButton {
                id: deleteRow

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                text: "Delete entry"
                onClicked: message.OnClickDelete()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        title: LibraryTexts.get("devmenu_title", LibraryTexts.revision)
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: root.navigationController.NavigateBack(true)
    }
    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 2 * Theme.spacingM
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content

            x: (parent.width - width) / 2
            y: Theme.spacingM
            width: Math.min(parent.width - 2 * Theme.margin, Theme.maxContentWidth)
            spacing: Theme.spacingM

            DevMenuSection {
                width: parent.width
                title: LibraryTexts.get("devmenu_framerate", LibraryTexts.revision)

                TextLabel {
                    width: parent.width
                    quiet: true
                    text: "Target frames per second (1 to 60): " + framerateIs.text
                }
                TextLabel {
                    id: framerateIs

                    visible: false
                }
                Row {
                    width: parent.width
                    spacing: Theme.spacingS

                    InputField {
                        id: framerateNew

                        objectName: "devFramerate"
                        width: parent.width - setFramerate.width - parent.spacing
                        placeholder: "Frames per second"
                        input.inputMethodHints: Qt.ImhDigitsOnly
                        onAccepted: framerate.SetFramerate()
                    }
                    ActionButton {
                        id: setFramerate

                        objectName: "devSetFramerate"
                        text: "Set"
                        onClicked: framerate.SetFramerate()
                    }
                }
            }
            DevMenuSection {
                width: parent.width
                title: "Open an address"

                InputField {
                    objectName: "devUrl"
                    width: parent.width
                    placeholder: "https://…"
                    icon: "link"
                    input.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextChanged: openUrl.SetUrl(text)
                    onAccepted: openUrl.OpenUrl()
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spacingS

                    ActionButton {
                        objectName: "devOpenUrl"
                        text: "Open"
                        icon: "open_in_browser"
                        onClicked: openUrl.OpenUrl()
                    }
                    ActionButton {
                        objectName: "devOpenUrlRotation"
                        kind: ActionButton.Secondary
                        text: "Open with rotation"
                        icon: "screen_rotation"
                        onClicked: openUrl.OpenUrlRotationTest()
                    }
                }
                TextLabel {
                    width: parent.width
                    quiet: true
                    text: preview._baseUrl.length > 0 ? "Web task preview: " + preview._baseUrl
                                                       : "Web task preview: no preview address in the settings"
                }
                Row {
                    width: parent.width
                    spacing: Theme.spacingS

                    InputField {
                        objectName: "devPreviewCode"
                        width: parent.width - openPreview.width - parent.spacing
                        placeholder: "Preview code"
                        enabled: preview._baseUrl.length > 0
                        onTextChanged: preview.SetCode(text)
                        onAccepted: preview.OpenUrl()
                    }
                    ActionButton {
                        id: openPreview

                        objectName: "devOpenPreview"
                        text: "Preview"
                        enabled: preview._baseUrl.length > 0
                        onClicked: preview.OpenUrl()
                    }
                }
            }
            DevMenuSection {
                width: parent.width
                title: "Book content"

                TextLabel {
                    width: parent.width
                    quiet: true
                    text: "Lists the files of the selected book that are missing on this device."
                }
                ActionButton {
                    objectName: "devCheckContent"
                    width: Math.min(parent.width, implicitWidth)
                    text: checker.checkButtonText.length > 0 ? checker.checkButtonText : "Check"
                    enabled: checker.checkButtonEnabled
                    onClicked: checker.CheckContent()
                }
                TextLabel {
                    width: parent.width
                    strong: true
                    visible: checker.listVisible && checker.headlineVisible
                    text: "Fehlende Inhalte"
                }
                RichTextLabel {
                    objectName: "devCheckedContent"
                    width: parent.width
                    visible: checker.listVisible
                    markup: checker.checkedContentList
                }
            }
            DevMenuSection {
                width: parent.width
                title: LibraryTexts.get("devmenu_log", LibraryTexts.revision)

                Flow {
                    width: parent.width
                    spacing: Theme.spacingS

                    ActionButton {
                        objectName: "devShowLog"
                        kind: ActionButton.Secondary
                        text: logPanel.visible ? "Hide log" : "Show log"
                        onClicked: logPanel.visible ? console.HideLogs() : console.ShowLogs()
                    }
                    ActionButton {
                        objectName: "devClearLog"
                        kind: ActionButton.Quiet
                        text: LibraryTexts.get("devmenu_log_clear", LibraryTexts.revision)
                        onClicked: console.ClearLogs()
                    }
                }
                Item {
                    id: logPanel

                    objectName: "devLogPanel"
                    width: parent.width
                    height: logRows.implicitHeight

                    Column {
                        id: logRows

                        width: parent.width
                    }
                }
            }
        }
    }
}
