import QtQuick
import Folivo.App
import Folivo.Frame
import Folivo.Library
import Folivo.Media
import Folivo.Platform
import Folivo.Scan
import Folivo.Ui

// The main scene: the registry, the navigation stack and its screens, and the app's overlays above them.
Item {
    id: root

    // Escape is the desktop's back key.
    Shortcut {
        sequence: "Escape"
        onActivated: back.OnBackButtonClicked()
    }

    IocController {
        _instances: [navigation, overlays.popUps, overlays.toasts, overlays.menus]
    }
    NavigationController {
        id: navigation

        objectName: "navigation"
        // The catalogue owner opens the first real screen, the library or the add-books screen, over this one.
        _startScreen: initialUpdate.screen
        _autoRegisterNavigationScreens: true
    }
    // The one bridge to the content service, kept across scene loads.
    Item {
        FilesController {}
    }
    // The catalogue owner: it chooses the first screen and runs the catalogue and cover updates.
    AvailableBooksController {
        id: books

        _bookSelectionController: allBooks.controller
        _publicationsImagesAsyncLoader: allBooks.coverLoader
    }
    // The app's usage events, with the screen path, through the run's tracker controller; sent while the pupil
    // has opted in. One facade only: each would add the last screen view to the pause and quit flushes again.
    FolivoTracker {
        _navigationController: navigation
    }
    // The pop-ups' confirm icons, by the icon font's names; the content types take the font's glyphs.
    SpritesContainer {
        _confirmSprite: "check"
        _downloadIcon: "download"
        _trashCanIcon: "delete"
        _starIcon: "star"
    }
    BackButtonController {
        id: back

        _nc: navigation
        _rateAppPopUp: library.rateApp
        _feedbackPopUps: overlays.popUps
        _contextMenus: overlays.menus
        _bookDownloadMenuNaviScreen: bookDetail.screen
        _bookUpdateNaviScreen: bookUpdateScreen.screen
        _bookUpdateScreenController: bookUpdateScreen.controller
        _contentPlayers: media.players
    }
    // Records this scene for a restorer.
    SceneSaver {}
    ContentButtonsPool {}

    // The screens fit the display's safe area, so that no notch or system bar covers a header or a bottom bar;
    // the screens' background reaches into the strips above and below it.
    Item {
        id: screens

        objectName: "screens"
        width: parent.width
        height: parent.height

        SafeAreaHelper {
            id: safeArea

            objectName: "safeArea"
            _calculateUnsafePaddings: true
        }

        InitialUpdateScreen {
            id: initialUpdate

            anchors.fill: parent
            navigation: navigation
            catalogue: books
        }
        AddBooksScreen {
            id: addBooks

            anchors.fill: parent
            navigation: navigation
            catalogue: books
            scanCoverButton: NavigateToScanScreenButton {
                _scanMode: 1
            }
        }
        LibraryScreen {
            id: library

            anchors.fill: parent
            navigation: navigation
        }
        AllBooksScreen {
            id: allBooks

            anchors.fill: parent
            navigation: navigation
        }
        FiltersScreen {
            anchors.fill: parent
            navigation: navigation
            filter: allBooks.filter
            filterInfo: allBooks.filterInfo
        }
        HelpScreen {
            anchors.fill: parent
            navigation: navigation
        }
        AboutScreen {
            anchors.fill: parent
            navigation: navigation
        }
        DataProtectionScreen {
            anchors.fill: parent
            navigation: navigation
        }
        BookDetailScreen {
            id: bookDetail

            anchors.fill: parent
            navigation: navigation
            updateScreen: bookUpdateScreen.controller
            sourcesController: bookSourcesScreen.controller
            scanPagesButton: NavigateToScanScreenButton {
                _scanMode: 2
            }
        }
        BookUpdateScreen {
            id: bookUpdateScreen

            anchors.fill: parent
            navigation: navigation
        }
        BookSourcesScreen {
            id: bookSourcesScreen

            anchors.fill: parent
            navigation: navigation
        }
        ScanScreen {
            id: scanScreen

            anchors.fill: parent
            navigation: navigation
            canvasUIScaler: canvasScaler
        }
        Rectangle {
            id: topStrip

            objectName: "unsafeTopStrip"
            anchors.top: parent.top
            anchors.bottom: parent.top
            color: Theme.background

            AdoptRectTransformSizeFromUnsafeArea {
                _safeAreaHelper: safeArea
                _safeAreaRectTransform: screens
                _unsafeAreaRectTransform: root
                _getTopSize: true
            }
        }
        Rectangle {
            id: bottomStrip

            objectName: "unsafeBottomStrip"
            anchors.top: parent.bottom
            anchors.bottom: parent.bottom
            color: Theme.background

            AdoptRectTransformSizeFromUnsafeArea {
                _safeAreaHelper: safeArea
                _safeAreaRectTransform: screens
                _unsafeAreaRectTransform: root
                _getBottomSize: true
            }
        }
        RectTransformWidthSetter {
            _controlledRT: topStrip
        }
        RectTransformWidthSetter {
            _controlledRT: bottomStrip
        }
    }

    // A media button's tap opens its content on the players.
    Connections {
        target: ContentButtonDispatch

        function onOpenRequested(content: ContentViewModel) {
            media.players.OpenViewModel(content);
        }
    }
    // The secret tap on a screen's title (the header between its back and menu buttons): five taps within two
    // seconds open the developer menu. It only watches, so the screen below still gets every tap.
    Item {
        objectName: "secretMenuTap"
        x: Theme.touchTarget + Theme.spacingXS
        width: parent.width - 2 * x
        height: Theme.headerHeight
        visible: devMenu.available
        enabled: !media.players.isOpen

        TapHandler {
            gesturePolicy: TapHandler.DragThreshold
            onTapped: secret.OnClick()
        }
    }
    SecretMenuButton {
        id: secret

        _clickCountToMake: 5
        _maxTime: 2
        _secretUnlocked.onRaised: devMenu.Open()
    }
    // Every build mode but RELEASE has the developer menu's screen; RELEASE never makes it.
    DeveloperMenu {
        id: devMenu

        _navigationController: navigation
        _screenParent: screens
        _screenTemplate: Component {
            DevMenuScreen {
                anchors.fill: parent
            }
        }
    }

    // The content screens, over the book screens.
    MediaScreens {
        id: media

        objectName: "media"
        anchors.fill: parent
        scanScreen: scanScreen
    }
    // A content that fails to load shows its pop-up; every opened content is tracked.
    MediaFeedback {
        _contentPlayers: media.players
    }

    // The app-wide pop-ups, toasts and context menus above the screens, on a canvas of constant physical size.
    UiCanvas {
        id: canvas

        CanvasUIScaler {
            id: canvasScaler

            scalerMode: CanvasUIScaler.ConstantPhysicalSize
        }
        Overlays {
            id: overlays
        }
    }
}
