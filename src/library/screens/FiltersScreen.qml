import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform

// The filter screen of all books: the themes, a reset while anything is selected, and the button that shows
// the results.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "Filters"
    required property NavigationController navigation
    required property PublicationsFilter filter
    required property FilterInfoController filterInfo
    readonly property alias screen: navigationScreen

    NavigationScreen {
        id: navigationScreen

        objectName: "filtersScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "Filters"
    }
    FiltersScreenView {
        id: view

        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
        _scrollRect: list
        _filterThemesView: root.filter.filterThemes
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        title: LibraryTexts.get("filterTitle", LibraryTexts.revision)
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: view.OnClickShowResults()
    }
    ActionButton {
        objectName: "resetFilters"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: header.verticalCenter
        kind: ActionButton.Quiet
        text: LibraryTexts.get("buttonReset", LibraryTexts.revision)
        visible: root.filter.filterThemes.resetVisible
        onClicked: root.filter.ResetFilters()
    }
    ScrollView {
        id: list

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        vertical: true
        horizontal: false
        clip: true
        content: themes

        Column {
            id: themes

            width: list.width

            Repeater {
                model: root.filter.filterThemes.filters

                FilterThemeRow {
                    required property FilterThemeButtonViewModel modelData

                    width: themes.width
                    theme: modelData
                    onOpened: row => Qt.callLater(() => list.EnsureVisible(row, Theme.spacingS))
                }
            }
        }
    }
    Rectangle {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: showResults.height + 2 * Theme.spacingM
        color: Theme.background

        Rectangle {
            width: parent.width
            height: Theme.lineWidth
            color: Theme.line
        }
        ActionButton {
            id: showResults

            objectName: "showResults"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.margin, 480)
            icon: "done"
            text: LibraryTexts.countOf("buttonShowResultSingle", "buttonShowResults", root.filterInfo.info.resultCount, LibraryTexts.revision)
            onClicked: view.OnClickShowResults()
        }
    }
}
