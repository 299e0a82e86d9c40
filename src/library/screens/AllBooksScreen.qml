import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// All books of the catalogue: search, filters, the update banner and the cover grid. `useNewFilter` picks the
// filter screen with chips, or the subject and category buttons.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "AllBooks"
    required property NavigationController navigation
    property bool useNewFilter: true
    readonly property alias screen: navigationScreen
    readonly property alias controller: controller
    readonly property alias filter: filter
    readonly property alias filterInfo: filterInfo
    readonly property RectInnerContentAsyncLoader coverLoader: grid.loader

    NavigationScreen {
        id: navigationScreen

        objectName: "allBooksScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "AllBooks"
    }
    BookSelectionScreenView {
        id: view

        _navigationController: root.navigation
        _viewModel: BookSelectioScreenViewModel {
            id: screenModel
        }
        _predefinedFiltersController: predefined
        _searchField: search
    }
    BookSelectionScreenController {
        id: controller

        objectName: "allBooksController"
        _view: view
        _screen: navigationScreen
        _scrollRect: grid
        _rectInnerContentAsyncLoader: grid.loader
        _predefinedFiltersController: predefined
        _publicationsFilter: filter
        _progressCoversUpdatedTextField: banner.progressView
        _useNewFilter: root.useNewFilter
        onClearSearchField: search.text = ""
    }
    PublicationsFilter {
        id: filter

        objectName: "publicationsFilter"
        _filterProperties: [
            FilterProperty {
                title: "Subject"
                languageId: "filterThemeSubject"
                propertyName: "subject"
                filterType: FilterProperty.SelectionAndTextSearch
            },
            FilterProperty {
                title: "Kind of book"
                languageId: "filterThemeCategory"
                propertyName: "categoryTitle"
                filterType: FilterProperty.Selection
            },
            FilterProperty {
                title: "School type"
                languageId: "filterThemeSchoolType"
                propertyName: "schoolTypes"
                propertyType: FilterProperty.StringList
                filterType: FilterProperty.Selection
            },
            FilterProperty {
                title: "Federal state"
                languageId: "filterThemeFederalState"
                propertyName: "federalStates"
                propertyType: FilterProperty.StringList
                filterType: FilterProperty.Selection
            },
            TextSearchProperty {
                propertyName: "title"
            },
            TextSearchProperty {
                propertyName: "subtitle"
            },
            TextSearchProperty {
                propertyName: "isbn"
                searchNumbersOnly: true
            }
        ]
    }
    ActiveFiltersView {
        _viewModel: filter.activeFilters
        _selectablesHolder: chips
        _filtersPool: SimpleSceneObjectPool {
            _template: Component {
                FilterChip {
                    id: chip

                    onClicked: chipView.OnClickRemove()

                    SelectedFilterButtonView {
                        id: chipView

                        _titleText: chip
                    }
                }
            }
            _instancesHolder: chips
        }
    }
    FilterInfoController {
        id: filterInfo

        _filter: filter
    }
    FilterResultsInfoView {
        _viewModel: filterInfo.info
        _textfieldFilterResultsMLTO: resultText
        _textfieldFilterCountMLTO: filterCaption
        _singleResultLanguageId: "resultSingle"
        _multipleResultsLanguageId: "resultMultiple"
    }
    PredefinedFiltersController {
        id: predefined

        _predefinedFilterButtonsPool: predefinedButtonsPool
        _selectedPredefinedFilterButtonsPool: predefinedChipsPool
        _predefinedFilterButtonsSubject: predefinedPanel.subjectButtons
        _predefinedFilterButtonsCategories: predefinedPanel.categoryButtons
        _selectedPredefinedFilterButtonsHolder: predefinedBar.chipsRow
        _filterMenuButtons: [
            FilterMenuButtonViewModel {
                id: subjectMenu

                type: PredefinedFiltersViewModel.Subject
            },
            FilterMenuButtonViewModel {
                id: categoryMenu

                type: PredefinedFiltersViewModel.Category
            }
        ]
    }
    // The spare predefined filter buttons and chips wait here, hidden.
    Item {
        visible: false

        SceneObjectPool {
            id: predefinedButtonsPool

            _template: Component {
                PredefinedFilterButton {}
            }
        }
        SceneObjectPool {
            id: predefinedChipsPool

            _template: Component {
                PredefinedFilterChip {}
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
        title: LibraryTexts.get("allBooksTitle", LibraryTexts.revision)
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: controller.OnHeaderBackButtonPressed()
    }
    Column {
        id: bars

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        topPadding: Theme.spacingS
        bottomPadding: Theme.spacingS
        spacing: Theme.spacingS

        Row {
            x: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.spacingS

            InputField {
                id: search

                objectName: "searchField"
                width: parent.width - (filterButton.visible ? filterButton.width + parent.spacing : 0)
                icon: "search"
                placeholder: LibraryTexts.get("searchPlaceholder", LibraryTexts.revision)
                clearText: LibraryTexts.get("searchClear", LibraryTexts.revision)
                input.objectName: "searchInput"
                onTextChanged: controller.OnSearchTextChanged(text)
                onEditingChanged: editing ? controller.OnSearchTextSelected() : controller.OnSearchTextDeselected()
            }
            ActionButton {
                id: filterButton

                objectName: "filterButton"
                visible: root.useNewFilter
                kind: filterInfo.info.filtersCount > 0 ? ActionButton.Primary : ActionButton.Secondary
                icon: "tune"
                onClicked: controller.OnClickFilterMenuButton()

                MultiLanguageTextObject {
                    id: filterCaption

                    _id: "filterButton"
                }
            }
        }
        PredefinedFilterBar {
            id: predefinedBar

            width: parent.width
            visible: !root.useNewFilter
            controller: predefined
            subjectMenu: subjectMenu
            categoryMenu: categoryMenu
        }
        Flow {
            id: chips

            x: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.spacingS
            visible: false
        }
        UpdateBanner {
            id: banner

            width: parent.width
            visible: screenModel.showUpdatingBooksInfo
            showButton: screenModel.showUpdatedBooksButton
            onShowClicked: controller.OnClickShowNewBooksList()
        }
        TextLabel {
            objectName: "resultCount"
            x: Theme.margin
            width: parent.width - 2 * Theme.margin
            quiet: true
            size: TextLabel.Caption
            // The generic filter counts its results; the predefined one has no count.
            visible: root.useNewFilter && controller.totalCount > 0

            MultiLanguageTextObject {
                id: resultText
            }
        }
    }
    Rectangle {
        anchors.top: bars.bottom
        width: parent.width
        height: Theme.lineWidth
        color: Theme.line
        visible: !grid.atYBeginning
    }
    BookGrid {
        id: grid

        objectName: "allBooksGrid"
        anchors.top: bars.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        source: controller
        count: controller.cardCount
    }
    Connections {
        target: controller

        function onCardsChanged() {
            grid.revision++;
        }
    }
    ScreenState {
        anchors.top: bars.bottom
        anchors.topMargin: Theme.spacingXL
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, 400)
        visible: controller.cardCount === 0
        busy: controller.emptyBusy
        icon: controller.emptyIcon
        title: controller.emptyTitle
        text: controller.emptyText
        actionName: "resetSearchAndFilters"
        actionText: controller.emptyActionText
        onActionClicked: controller.OnClickResetSearchAndFilters()
    }
    PredefinedFilterPanel {
        id: predefinedPanel

        anchors.top: bars.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        controller: predefined
    }
}
