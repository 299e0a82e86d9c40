import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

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
        _filterThemesView: themesView
    }
    FilterResultsInfoView {
        _viewModel: root.filterInfo.info
        _textfieldFilterResultsMLTO: showResultsText
        _singleResultLanguageId: "buttonShowResultSingle"
        _multipleResultsLanguageId: "buttonShowResults"
    }
    FilterThemesView {
        id: themesView

        _viewModel: root.filter.filterThemes
        _resetFiltersButtonGO: resetFilters
        _filtersPool: SimpleSceneObjectPool {
            _template: Component {
                FilterThemeRow {}
            }
            _instancesHolder: themes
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
        title: LibraryTexts.get("filterTitle", LibraryTexts.revision)
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: view.OnClickShowResults()
    }
    ActionButton {
        id: resetFilters

        objectName: "resetFilters"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: header.verticalCenter
        kind: ActionButton.Quiet
        text: LibraryTexts.get("buttonReset", LibraryTexts.revision)
        visible: false
        onClicked: root.filter.ResetFilters()
    }
    ScrollView {
        id: list

        objectName: "filterThemes"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        vertical: true
        horizontal: false
        clip: true
        content: themes

        // An opened theme comes into view as a whole.
        ScrollRectFocusSetter {
            _scrollRect: list
            _visibleArea: list
            _animated: true
            _bottomPadding: Theme.spacingS
        }
        Column {
            id: themes

            width: list.width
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
            onClicked: view.OnClickShowResults()

            MultiLanguageTextObject {
                id: showResultsText
            }
        }
    }
}
