import QtQuick
import Folivo.App
import Folivo.Frame
import Folivo.Library
import Folivo.Media
import Folivo.Platform

// The developer menu: frame rate, typed addresses in the web view, the selected book's missing files and the
// app's log. The checker's own texts are the content producers' German.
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
                text: LibraryTexts.get("devmenu_log_delete", LibraryTexts.revision)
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

                Flow {
                    width: parent.width
                    spacing: Theme.spacingXS

                    TextLabel {
                        width: Math.min(implicitWidth, parent.width)
                        quiet: true
                        text: LibraryTexts.get("devmenu_framerate_hint", LibraryTexts.revision)
                    }
                    TextLabel {
                        id: framerateIs

                        objectName: "devFramerateIs"
                        quiet: true
                    }
                }
                Row {
                    width: parent.width
                    spacing: Theme.spacingS

                    InputField {
                        id: framerateNew

                        objectName: "devFramerate"
                        width: parent.width - setFramerate.width - parent.spacing
                        placeholder: LibraryTexts.get("devmenu_framerate_placeholder", LibraryTexts.revision)
                        input.inputMethodHints: Qt.ImhDigitsOnly
                        onAccepted: framerate.SetFramerate()
                    }
                    ActionButton {
                        id: setFramerate

                        objectName: "devSetFramerate"
                        text: LibraryTexts.get("devmenu_framerate_set", LibraryTexts.revision)
                        onClicked: framerate.SetFramerate()
                    }
                }
            }
            DevMenuSection {
                width: parent.width
                title: LibraryTexts.get("devmenu_url", LibraryTexts.revision)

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
                        text: LibraryTexts.get("devmenu_url_open", LibraryTexts.revision)
                        icon: "open_in_browser"
                        onClicked: openUrl.OpenUrl()
                    }
                    ActionButton {
                        objectName: "devOpenUrlRotation"
                        kind: ActionButton.Secondary
                        text: LibraryTexts.get("devmenu_url_rotation", LibraryTexts.revision)
                        icon: "screen_rotation"
                        onClicked: openUrl.OpenUrlRotationTest()
                    }
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spacingXS

                    TextLabel {
                        width: Math.min(implicitWidth, parent.width)
                        quiet: true
                        text: LibraryTexts.get("devmenu_preview", LibraryTexts.revision)
                    }
                    TextLabel {
                        width: Math.min(implicitWidth, parent.width)
                        quiet: true
                        visible: preview._baseUrl.length > 0
                        text: preview._baseUrl
                        wrapMode: Text.WrapAnywhere
                    }
                    TextLabel {
                        quiet: true
                        visible: preview._baseUrl.length === 0
                        text: LibraryTexts.get("devmenu_preview_none", LibraryTexts.revision)
                    }
                }
                Row {
                    width: parent.width
                    spacing: Theme.spacingS

                    InputField {
                        objectName: "devPreviewCode"
                        width: parent.width - openPreview.width - parent.spacing
                        placeholder: LibraryTexts.get("devmenu_preview_code", LibraryTexts.revision)
                        enabled: preview._baseUrl.length > 0
                        onTextChanged: preview.SetCode(text)
                        onAccepted: preview.OpenUrl()
                    }
                    ActionButton {
                        id: openPreview

                        objectName: "devOpenPreview"
                        text: LibraryTexts.get("devmenu_preview_open", LibraryTexts.revision)
                        enabled: preview._baseUrl.length > 0
                        onClicked: preview.OpenUrl()
                    }
                }
            }
            DevMenuSection {
                width: parent.width
                title: LibraryTexts.get("devmenu_content", LibraryTexts.revision)

                TextLabel {
                    width: parent.width
                    quiet: true
                    text: LibraryTexts.get("devmenu_content_hint", LibraryTexts.revision)
                }
                ActionButton {
                    objectName: "devCheckContent"
                    width: Math.min(parent.width, implicitWidth)
                    text: checker.checkButtonText
                    enabled: checker.checkButtonEnabled
                    onClicked: checker.CheckContent()
                }
                TextLabel {
                    width: parent.width
                    strong: true
                    visible: checker.listVisible && checker.headlineVisible
                    text: LibraryTexts.get("devmenu_content_headline", LibraryTexts.revision)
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
                        visible: !logPanel.visible
                        text: LibraryTexts.get("devmenu_log_show", LibraryTexts.revision)
                        onClicked: console.ShowLogs()
                    }
                    ActionButton {
                        objectName: "devHideLog"
                        kind: ActionButton.Secondary
                        visible: logPanel.visible
                        text: LibraryTexts.get("devmenu_log_hide", LibraryTexts.revision)
                        onClicked: console.HideLogs()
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
