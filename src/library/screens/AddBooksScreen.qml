import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// Adding books: scan a cover or choose from all books; before there is a catalogue, the offer of its first
// download with the size, and that download with its progress.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "AddBooks"
    required property NavigationController navigation
    // The catalogue owner, whose library books the way to the library waits for.
    property AvailableBooksController catalogue
    // The cover scan's entry, a button component of the scan screen's layer that the app sets.
    property QtObject scanCoverButton: null
    readonly property alias screen: navigationScreen
    readonly property alias controller: controller
    readonly property int mode: controller.uiMode

    NavigationScreen {
        id: navigationScreen

        objectName: "addBooksScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "AddBooks"
    }
    BookSelectionModeMenuScreenView {
        id: view

        _navigationController: root.navigation
        _viewModel: BookSelectionModeScreenViewModel {
            id: screenModel
        }
    }
    InitialUpdateViewController {
        id: initialUpdate

        _progressBarView: progressView
    }
    InitialLoadingProgressBarView {
        id: progressView

        _viewModel: ProgressViewModel {}
        _progressBar: progressBar
        _currentProgressCounterTextField: percent
    }
    PublicOverlayScreensController {
        id: overlayScreens
    }
    OpenLibraryButton {
        id: openLibrary
    }
    NavigateToBookSelectionScreenButton {
        id: showAllBooks
    }
    LanguageController {
        id: language
    }
    BookSelectionModeScreenController {
        id: controller

        objectName: "addBooksController"
        _initialUpdateViewController: initialUpdate
        _screenView: view
        _showPopUpDownloadSizeBeforeUpdate: true
        _makeInitialUpdateButtonTextId: "buttonStartInitialDownload"
        _showAvailableBooksButton: showAllBooks
        _scanCoverButton: root.scanCoverButton
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        showBack: screenModel.canNavigateBack
        showMenu: controller.menuShown
        menuText: LibraryTexts.get("header_menu", LibraryTexts.revision)
        onMenuClicked: menu.open()
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        title: LibraryTexts.get(root.mode === BookSelectionModeScreenController.InitialUpdateRunning ? "addBooksLoadingTitle" : screenModel.canNavigateBack ? "addBooksTitle" : "app_name", LibraryTexts.revision)
        onBackClicked: root.navigation.NavigateBack(true)
    }
    ScrollView {
        id: scroll

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        vertical: true
        horizontal: false
        clip: true
        content: body

        Item {
            id: body

            width: scroll.width
            height: Math.max(scroll.height, column.implicitHeight + 2 * Theme.spacingL)

            Column {
                id: column

                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.margin, 560)
                spacing: Theme.spacingM

                ScanAnimation {
                    anchors.horizontalCenter: parent.horizontalCenter
                    // Sideways on a phone the picture would push the offer below the fold.
                    visible: scroll.height >= 480
                    playing: controller.animationPlaying && root.visible
                    progress: progressBar.value
                    downloading: root.mode === BookSelectionModeScreenController.InitialUpdateRunning
                }
                TextLabel {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    size: TextLabel.Title
                    text: LibraryTexts.get(controller.headlineKey, LibraryTexts.revision)
                }
                TextLabel {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    quiet: true
                    text: LibraryTexts.get(controller.textKey, LibraryTexts.revision)
                }
                Item {
                    width: 1
                    height: Theme.spacingS
                }
                // Done: the two ways in.
                Flow {
                    width: parent.width
                    spacing: Theme.spacingM
                    visible: root.mode === BookSelectionModeScreenController.InitialUpdateDone

                    // Side by side, the two cards are as tall as the taller one.
                    ChoiceCard {
                        id: scanCoverCard

                        objectName: "scanCover"
                        width: parent.width >= 480 ? (parent.width - parent.spacing) / 2 : parent.width
                        height: parent.width >= 480 ? Math.max(implicitHeight, showAllBooksCard.implicitHeight) : implicitHeight
                        icon: "photo_camera"
                        title: LibraryTexts.get("buttonScanCover", LibraryTexts.revision)
                        text: LibraryTexts.get("buttonScanCoverText", LibraryTexts.revision)
                        onClicked: controller.OnClickScanCoverButton()
                    }
                    ChoiceCard {
                        id: showAllBooksCard

                        objectName: "showAllBooks"
                        width: parent.width >= 480 ? (parent.width - parent.spacing) / 2 : parent.width
                        height: parent.width >= 480 ? Math.max(implicitHeight, scanCoverCard.implicitHeight) : implicitHeight
                        icon: "library_books"
                        title: LibraryTexts.get("buttonShowAllBooks", LibraryTexts.revision)
                        text: LibraryTexts.get("buttonShowAllBooksText", LibraryTexts.revision)
                        onClicked: controller.OnClickShowAvailableBooksButton()
                    }
                    // As the first screen, the way to the books already in the library.
                    ChoiceCard {
                        objectName: "openLibrary"
                        width: parent.width
                        visible: !screenModel.canNavigateBack && root.catalogue !== null && root.catalogue.libraryPublications.length > 0
                        icon: "local_library"
                        title: LibraryTexts.get("libraryTitle", LibraryTexts.revision)
                        text: LibraryTexts.get("buttonOpenLibraryText", LibraryTexts.revision)
                        onClicked: openLibrary.OnClick()
                    }
                }
                // To do, and waiting for the size: the offer.
                ActionButton {
                    objectName: "startInitialDownload"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, Math.max(implicitWidth, 280))
                    icon: "cloud_download"
                    text: controller.startButtonText
                    busy: root.mode === BookSelectionModeScreenController.InitialUpdateGetSize
                    interactable: root.mode === BookSelectionModeScreenController.InitialUpdateToDo
                    visible: root.mode === BookSelectionModeScreenController.InitialUpdateToDo || root.mode === BookSelectionModeScreenController.InitialUpdateGetSize
                    onClicked: controller.OnClickStartInitialUpdate()
                }
                // Running: progress and cancel.
                Column {
                    width: parent.width
                    spacing: Theme.spacingM
                    visible: root.mode === BookSelectionModeScreenController.InitialUpdateRunning

                    // The first download's progress, as its progress view writes it: at least its minimum, at most 1.
                    Rectangle {
                        id: progressBar

                        property real value: 0

                        objectName: "initialDownloadProgress"
                        width: parent.width
                        height: 8
                        radius: 4
                        color: Theme.surfaceStrong
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: percent.text

                        Rectangle {
                            width: parent.width * progressBar.value
                            height: parent.height
                            radius: 4
                            color: Theme.accent
                        }
                    }
                    TextLabel {
                        id: percent

                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        size: TextLabel.Caption
                        quiet: true
                    }
                    ActionButton {
                        objectName: "cancelInitialDownload"
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: ActionButton.Secondary
                        text: LibraryTexts.get("button_cancel", LibraryTexts.revision)
                        onClicked: controller.OnClickCancelInitialUpdate()
                    }
                }
            }
        }
    }
    LibraryMenu {
        id: menu

        anchors.right: header.right
        anchors.top: header.bottom
        infoScreens: overlayScreens
        languageSwitch: language
    }
}
