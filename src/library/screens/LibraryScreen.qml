import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform

// The pupil's library: the cards of the books added, their number, the button that adds books and the menu
// with the information screens, the language and the two clean-ups.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "Library"
    required property NavigationController navigation
    readonly property alias screen: navigationScreen
    readonly property alias controller: controller
    readonly property alias rateApp: rateApp

    NavigationScreen {
        id: navigationScreen

        objectName: "libraryScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "Library"
    }
    LibraryScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
    }
    LibraryScreenController {
        id: controller

        objectName: "libraryController"
        _scrollRect: grid
        _rectInnerContentAsyncLoader: grid.loader
        _rateApp: rateApp
        _bookCountTextId: "libraryBookCount"
    }
    RateApp {
        id: rateApp
    }
    PublicOverlayScreensController {
        id: overlayScreens

        objectName: "overlayScreens"
    }
    LanguageController {
        id: language
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        title: LibraryTexts.get("libraryTitle", LibraryTexts.revision)
        showBack: false
        showMenu: true
        menuText: LibraryTexts.get("header_menu", LibraryTexts.revision)
        onMenuClicked: menu.open()
    }
    BookGrid {
        id: grid

        objectName: "libraryGrid"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        source: controller
        count: controller.cardCount
        footerHeight: addButton.height + 2 * Theme.spacingL
        header: Item {
            width: grid.width
            height: countLabel.implicitHeight + Theme.spacingL + Theme.spacingS

            TextLabel {
                id: countLabel

                objectName: "libraryBookCount"
                x: Theme.margin
                y: Theme.spacingM
                width: parent.width - 2 * Theme.margin
                quiet: true
                text: LibraryTexts.revision >= 0 ? controller.bookCountText : ""
            }
        }
    }
    Connections {
        target: controller

        function onCardsChanged() {
            grid.revision++;
        }
    }
    ScreenState {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 400)
        visible: controller.cardCount === 0
        icon: "auto_stories"
        title: LibraryTexts.get("libraryEmptyTitle", LibraryTexts.revision)
        text: LibraryTexts.get("libraryEmptyText", LibraryTexts.revision)
    }
    ActionButton {
        id: addButton

        objectName: "addBook"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingL
        width: Math.min(parent.width - 2 * Theme.margin, Math.max(implicitWidth, 240))
        icon: "add"
        text: LibraryTexts.get("buttonAddBook", LibraryTexts.revision)
        busy: controller.busy
        onClicked: controller.OnClickButtonAddBook()
    }
    LibraryMenu {
        id: menu

        anchors.right: header.right
        anchors.top: header.bottom
        libraryController: controller
        infoScreens: overlayScreens
        languageSwitch: language
    }
}
