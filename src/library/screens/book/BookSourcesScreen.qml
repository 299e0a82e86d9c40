import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform

// The sources of a book: its list of sources and credits as the service delivers it, under a header in the
// book's colour. A book without one shows the designed empty state.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "BookSources"
    required property NavigationController navigation
    property alias screen: navigationScreen
    readonly property alias controller: controller
    readonly property color tint: controller.hasBook ? controller.color : Theme.accent

    function texts(key) {
        return LibraryTexts.get(key, LibraryTexts.revision);
    }

    NavigationScreen {
        id: navigationScreen

        objectName: "bookSourcesScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {
        id: panel
    }
    FolivoScreenTracker {
        _id: "BookSources"
    }
    BookSourcesScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
    }
    BookSourcesController {
        id: controller

        _panel: panel
        _scrollRect: scroll
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    BookHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        tint: root.tint
        showMenu: false
        title: root.texts("sourcesTitle")
        onBackClicked: root.navigation.NavigateBack(true)
    }
    ScrollView {
        id: scroll

        objectName: "sourcesScroll"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        vertical: true
        horizontal: false
        clip: true
        content: body

        Column {
            id: body

            x: Math.max(Theme.margin, (scroll.width - Theme.maxContentWidth) / 2)
            width: Math.min(scroll.width - 2 * Theme.margin, Theme.maxContentWidth)
            spacing: Theme.spacingM
            topPadding: Theme.spacingL
            bottomPadding: Theme.spacingXL

            TextLabel {
                objectName: "sourcesBookTitle"
                width: parent.width
                size: TextLabel.Title
                color: root.tint
                text: controller.headerSubtitleText
                visible: text.length > 0
            }
            RichTextLabel {
                objectName: "sourcesText"
                width: parent.width
                markup: controller.sourcesText
                visible: controller.sourcesText.length > 0
            }
            BookListState {
                objectName: "sourcesEmpty"
                width: parent.width
                topPadding: Theme.spacingXL
                visible: controller.sourcesText.length === 0
                icon: "info"
                tint: root.tint
                title: root.texts("sourcesEmptyTitle")
                text: root.texts("sourcesEmptyText")
            }
        }
    }
}
