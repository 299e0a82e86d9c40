import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform

// About the app, with the ways to reach the publisher's support.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "About"
    required property NavigationController navigation
    // Empty: the support page and mail address of the deployment's settings.
    property string supportMail: ""
    property url supportPage: ""
    readonly property alias screen: navigationScreen

    NavigationScreen {
        id: navigationScreen

        objectName: "aboutScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "About"
    }
    AboutScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
        _scrollRect: body.scrollView
    }
    ButtonSupport {
        id: support

        url: root.supportPage
    }
    ButtonSupportLink {
        id: supportMail

        url: root.supportMail
    }
    InfoTextScreen {
        id: body

        anchors.fill: parent
        title: LibraryTexts.get("aboutTitle", LibraryTexts.revision)
        textKey: "aboutText"
        onBackClicked: root.navigation.NavigateBack(true)
        extra: [
            Flow {
                width: parent ? parent.width : 0
                spacing: Theme.spacingS

                ActionButton {
                    objectName: "supportPage"
                    visible: support.available
                    kind: ActionButton.Secondary
                    icon: "open_in_new"
                    text: LibraryTexts.get("buttonSupportPage", LibraryTexts.revision)
                    onClicked: support.OnClick()
                }
                ActionButton {
                    objectName: "supportMail"
                    visible: supportMail.available
                    kind: ActionButton.Secondary
                    icon: "mail_outline"
                    text: LibraryTexts.get("buttonSupportMail", LibraryTexts.revision)
                    onClicked: supportMail.OnClick()
                }
            }
        ]
    }
}
