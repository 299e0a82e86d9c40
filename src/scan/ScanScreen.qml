import QtQuick
import QtMultimedia
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Scan
import Folivo.Ui

// The camera screen: the live picture, the scan frame, the mode's header and hint, the how-to animation, the
// cover-update progress, and the two sub-menus over the frozen picture after a recognition.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "Scan"
    required property NavigationController navigation
    // The app's canvas scaler: it tells the media list whether the screen stands upright or lies on its side.
    property CanvasUIScaler canvasUIScaler: null
    property alias screen: navigationScreen
    property alias controller: scan
    readonly property bool sideways: width > height

    NavigationScreen {
        id: navigationScreen

        objectName: "scanScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "Scan"
    }
    ScanScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
    }
    ScanScreenController {
        id: scan

        _scanGfxPanel: scanGfxPanel
        _headerTextFieldScanModeCover: headerCover
        _headerTextFieldScanModePage: headerPage
        _scanCoverTextfieldGO: hintCover
        _scanPageTextfieldGO: hintPage
        _howToScanObjectsHolder: howToHolder
        _coversUpdatingObjectsHolder: coversUpdating
        _progressCoversUpdatedTextField: coversProgress
        _progressCoversUpdatedTextFieldShadow: coversProgressShadow
        _howToScanCoverAnimationController: howToCover.controller
        _howToScanPageAnimationController: howToPage.controller
        _loadingPanel: loadingPanel
        _subMenusGO: subMenus
        _submenuFoundDifferentBooksController: foundBooks.controller
        _submenuMediaListController: mediaList.controller
        _timeUntilShowScanAnimation: 10
        _feedbackCameraInitErrorVM: FeedbackPopUpViewModel {}
        _cameraImage: placeholder
        _cameraView: cameraView.item
        _scanFeedbackAudioSource: success.item
    }
    // The camera's picture and the success sound are made on the first visit: until then the app pays nothing for
    // the media back end. (The navigation hides every screen but the first at start; only a later showing counts.)
    property bool visited: false
    onVisibleChanged: if (visible) visited = true

    Loader {
        id: success

        active: root.visited
        sourceComponent: SoundEffect {
            source: "sounds/scan-success.wav"
            volume: 0.8
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.dark
    }
    Loader {
        id: cameraView

        anchors.fill: parent
        active: root.visited
        sourceComponent: VideoOutput {
            objectName: "cameraView"
            fillMode: VideoOutput.PreserveAspectCrop
        }
    }
    // A tap on the picture itself (the controls lie above) may focus the camera.
    MouseArea {
        anchors.fill: parent
        onClicked: scan.OnCameraPictureTapped()
    }
    // Covers the picture while the camera restarts on a repeated visit.
    Rectangle {
        id: placeholder

        anchors.fill: parent
        color: "black"
        visible: false
    }
    // Darkens the edges so that the white texts stay readable over any picture.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.headerHeight * 2.5
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#b0000000"
            }
            GradientStop {
                position: 1
                color: "#00000000"
            }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.3
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#00000000"
            }
            GradientStop {
                position: 1
                color: "#c0000000"
            }
        }
    }

    Item {
        id: scanGfx

        anchors.fill: parent

        PanelFadeAlpha {
            id: scanGfxPanel

            _keepObjectActiveAfterClose: true
        }
        OpacityGroup {}
        ScanFrame {
            id: frame

            objectName: "scanFrame"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Theme.spacingM
            // A cover is upright; a page, sideways, is a double page.
            // Room is left for the header above and the hint below.
            readonly property real room: parent.height - 2 * Theme.headerHeight - 2 * Theme.spacingXL
            width: scan.scanMode === 2 && root.sideways ? Math.min(parent.width * 0.7, room * 1.4) : Math.min(parent.width * 0.72, room / 1.38)
            height: scan.scanMode === 2 && root.sideways ? width / 1.4 : width * 1.38
        }
    }

    Item {
        id: howToHolder

        anchors.fill: parent

        HowToScanHint {
            id: howToCover

            objectName: "howToCover"
            x: frame.x + (frame.width - width) / 2
            y: frame.y + (frame.height - height) / 2
            width: frame.width * 0.9
            height: frame.height * 0.6
        }
        HowToScanHint {
            id: howToPage

            objectName: "howToPage"
            page: true
            x: frame.x + (frame.width - width) / 2
            y: frame.y + (frame.height - height) / 2
            width: frame.width * 0.9
            height: frame.height * 0.6
        }
    }

    // The mode's hint, in a pill below the frame.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXL
        width: Math.min(parent.width - 2 * Theme.margin, hints.implicitWidth + 2 * Theme.spacingL)
        height: hints.implicitHeight + 2 * Theme.spacingS
        radius: height / 2
        color: "#99000000"
        // Not under a sub-menu's scrim, where the sheet would cut it.
        visible: (scan.scanMode === 1 || scan.scanMode === 2) && !subMenus.visible

        Column {
            id: hints

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Theme.spacingL)

            TextLabel {
                id: hintCover

                objectName: "scanHintCover"
                width: Math.min(implicitWidth, root.width - 2 * Theme.margin - 2 * Theme.spacingL)
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                text: "Hold the camera over the cover of your book."
                visible: false

                MultiLanguageTextObject {
                    _id: "scanHintCover"
                }
            }
            TextLabel {
                id: hintPage

                objectName: "scanHintPage"
                width: Math.min(implicitWidth, root.width - 2 * Theme.margin - 2 * Theme.spacingL)
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                text: "Hold the camera over a page with the media symbol."
                visible: false

                MultiLanguageTextObject {
                    _id: "scanHintPage"
                }
            }
            // The cover update's progress, white over a dark copy a point lower.
            Item {
                id: coversUpdating

                width: coversUpdatingText.width
                height: coversUpdatingText.height + 1
                visible: false

                TextLabel {
                    id: coversUpdatingShadow

                    y: 1
                    width: coversUpdatingText.width
                    horizontalAlignment: Text.AlignHCenter
                    color: "#80000000"
                }
                TextLabel {
                    id: coversUpdatingText

                    objectName: "scanCoversUpdating"
                    width: Math.min(implicitWidth, root.width - 2 * Theme.margin - 2 * Theme.spacingL)
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                }
                TextfieldProgressInPercentView {
                    id: coversProgress

                    _viewModel: ProgressViewModel {
                        id: coversModel

                        _progress: 0
                    }
                    _textfield: coversUpdatingText
                    _localizedTextGivertextfield: coversUpdatingTemplate
                }
                TextfieldProgressInPercentView {
                    id: coversProgressShadow

                    _viewModel: ProgressViewModel {
                        id: coversShadowModel

                        _progress: 0
                    }
                    _textfield: coversUpdatingShadow
                    _localizedTextGivertextfield: coversUpdatingTemplate
                }
                // The language's text of the progress, with XX for the number; a new language redraws both.
                TextLabel {
                    id: coversUpdatingTemplate

                    visible: false
                    onTextChanged: {
                        coversModel.SetProgress(coversModel._progress);
                        coversShadowModel.SetProgress(coversShadowModel._progress);
                    }

                    MultiLanguageTextObject {
                        _id: "scanCoversUpdating"
                    }
                }
            }
        }
    }

    // Header: back and the mode's title, white over the picture.
    Item {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.headerHeight

        IconButton {
            id: back

            objectName: "scanBack"
            x: Theme.spacingXS
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            text: qsTr("Back")
            color: "white"
            onClicked: root.navigation.NavigateBack(true)
        }
        TextLabel {
            id: headerCover

            anchors.left: back.right
            anchors.leftMargin: Theme.spacingXS
            anchors.verticalCenter: parent.verticalCenter
            size: TextLabel.Title
            color: "white"
            text: "Scan a book"
            visible: false

            MultiLanguageTextObject {
                _id: "scanHeaderCover"
            }
        }
        TextLabel {
            id: headerPage

            anchors.left: back.right
            anchors.leftMargin: Theme.spacingXS
            anchors.verticalCenter: parent.verticalCenter
            size: TextLabel.Title
            color: "white"
            text: "Scan a page"
            visible: false

            MultiLanguageTextObject {
                _id: "scanHeaderPage"
            }
        }
    }

    // Until the targets are ready.
    Rectangle {
        id: loading

        objectName: "scanLoading"
        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        color: "transparent"

        PanelFadeAlpha {
            id: loadingPanel
        }
        OpacityGroup {}
        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingM

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 40

                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    color: "transparent"
                    border.width: 4
                    border.color: "#40ffffff"
                }
                Rectangle {
                    width: 10
                    height: 10
                    radius: 5
                    color: "white"
                    x: 15 + 15 * Math.cos(spin.angle)
                    y: 15 + 15 * Math.sin(spin.angle)
                }
                QtObject {
                    id: spin

                    property real angle: 0
                }
                NumberAnimation {
                    target: spin
                    property: "angle"
                    from: 0
                    to: Math.PI * 2
                    duration: 1000
                    loops: Animation.Infinite
                    running: loading.visible
                }
            }
            TextLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                text: "Getting the camera ready …"

                MultiLanguageTextObject {
                    _id: "scanLoading"
                }
            }
        }
    }

    Item {
        id: subMenus

        objectName: "scanSubMenus"
        anchors.fill: parent
        visible: false

        SubMenusController {
            id: subMenusController

            _submenuFoundDifferentBooksController: foundBooks.controller
            _submenuMediaListController: mediaList.controller
        }
        FoundBooksMenu {
            id: foundBooks

            anchors.fill: parent
            onCloseRequested: subMenusController.CloseCurrentSubmenuAnimated()
        }
        MediaListMenu {
            id: mediaList

            anchors.fill: parent
            canvasUIScaler: root.canvasUIScaler
            onCloseRequested: subMenusController.CloseCurrentSubmenuAnimated()
        }
    }
}
