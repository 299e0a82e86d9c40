pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// Help: pictures in the selected language, one page at a time, with the page dots below.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "Help"
    required property NavigationController navigation
    readonly property alias screen: navigationScreen

    NavigationScreen {
        id: navigationScreen

        objectName: "helpScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "Help"
    }
    HelpScreenView {
        _navigationController: root.navigation
        _viewModel: ViewModelBase {}
    }
    HelpScreenController {
        id: controller

        _scrollRectGrid: grid
        _viewport: pager
        _pager: pageIcons
        _pageCount: 4
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }
    ScreenHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        title: LibraryTexts.get("helpTitle", LibraryTexts.revision)
        backText: LibraryTexts.get("header_back", LibraryTexts.revision)
        onBackClicked: root.navigation.NavigateBack(true)
    }
    ScrollRectExtended {
        id: pager

        objectName: "helpPager"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: dots.top
        horizontal: true
        vertical: false
        clip: true

        Row {
            Repeater {
                model: controller.pages

                Item {
                    id: page

                    required property string modelData
                    required property int index

                    width: controller.cellSize.width
                    height: pager.height

                    Image {
                        anchors.centerIn: parent
                        // A cell wider than the view (a tall phone) centres its picture in the view.
                        anchors.horizontalCenterOffset: Math.min(0, (pager.width - page.width) / 2)
                        width: Math.min(parent.width - 2 * Theme.margin, (parent.height - 2 * Theme.spacingM) * 9 / 16)
                        height: width * 16 / 9
                        source: page.modelData
                        sourceSize.width: width
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        Accessible.role: Accessible.Graphic
                        Accessible.name: LibraryTexts.count("helpPage", page.index + 1, LibraryTexts.revision)
                    }
                }
            }
        }
        ScrollRectGrid {
            id: grid

            snapToGrid: true
        }
    }
    Row {
        id: dots

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: Theme.touchTarget

        Pager {
            id: pageIcons

            idleColor: Theme.line
            selectedColor: Theme.accent
            _pagerIconClicked.onRaised: value => grid.MoveTo(value, true)
            _pageIconTemplate: Component {
                Pressable {
                    id: dot

                    width: 32
                    height: Theme.touchTarget
                    Accessible.role: Accessible.Button
                    Accessible.name: LibraryTexts.count("helpPage", icon.pageNumber, LibraryTexts.revision)
                    Accessible.onPressAction: dot.click()
                    onClicked: icon.OnClick()

                    PagerIcon {
                        id: icon

                        selectorImage: mark
                    }
                    Rectangle {
                        id: mark

                        anchors.centerIn: parent
                        // The current page's mark is a bar, the others dots.
                        width: icon.selected ? 20 : 8
                        height: 8
                        radius: 4
                    }
                }
            }
        }
    }
}
