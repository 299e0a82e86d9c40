import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The first screen, while the app chooses between the library and the add-books screen: the app's name and,
// while a catalogue update runs, its progress. When that update ends it opens the library when it holds a
// book, else the add-books screen.
Item {
    id: root

    required property NavigationController navigation
    property AvailableBooksController catalogue
    readonly property alias screen: navigationScreen
    readonly property alias view: view

    NavigationScreen {
        id: navigationScreen

        objectName: "initialUpdateScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    InitialUpdateScreenView {
        id: view

        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
        _availableBooksController: root.catalogue
        _progressBarView: progressView
    }
    InitialLoadingProgressBarView {
        id: progressView

        _viewModel: ProgressViewModel {}
        _progressBar: progressBar
        _currentProgressCounterTextField: percent
    }
    // The percentage the progress view writes, read out as the bar's name.
    TextLabel {
        id: percent

        visible: false
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 360)
        spacing: Theme.spacingL

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: width / 2
            color: Theme.accentSoft

            Icon {
                anchors.centerIn: parent
                name: "library_books"
                size: 48
                color: Theme.accent
            }
        }
        TextLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            size: TextLabel.Title
            text: LibraryTexts.get("app_name", LibraryTexts.revision)
            Accessible.role: Accessible.Heading
        }
        // The update's progress, as its progress view writes it: at least its minimum, at most 1.
        Rectangle {
            id: progressBar

            property real value: 0

            objectName: "initialUpdateProgress"
            width: parent.width
            height: 8
            radius: 4
            color: Theme.surfaceStrong
            // Only while an update runs: the bar's own minimum would show a start otherwise.
            visible: root.catalogue !== null && root.catalogue.isMakingCoverUpdates
            Accessible.role: Accessible.ProgressBar
            Accessible.name: percent.text

            Rectangle {
                width: parent.width * progressBar.value
                height: parent.height
                radius: 4
                color: Theme.accent
            }
        }
    }
}
