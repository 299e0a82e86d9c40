pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The book detail screen: the cover as the hero on the book's colour, the download-all and scan buttons, and
// one row per chapter. On a tablet the book stands on the left and its chapters scroll on the right.
Item {
    id: root

    // The screen's name in the usage events.
    objectName: "BookDetail"
    required property NavigationController navigation
    property BookUpdateScreenController updateScreen: null
    property BookSourcesController sourcesController: null
    // The page scan's entry, a button component of the scan screen's layer that the app sets.
    property QtObject scanPagesButton: null
    property alias screen: navigationScreen
    readonly property alias view: view
    readonly property alias controller: controller
    readonly property bool wide: width >= 900
    readonly property PublicationViewModel book: view.publication
    readonly property color tint: book ? view.color : Theme.accent
    readonly property color tintForeground: Theme.onColor(tint)

    function texts(key) {
        return LibraryTexts.get(key, LibraryTexts.revision);
    }
    NavigationScreen {
        id: navigationScreen

        objectName: "bookDetailScreen"
        _closePanelOnNavigateFrom: true
    }
    PanelSlideToSide {}
    FolivoScreenTracker {
        _id: "BookDetail"
    }
    BookDownloadMenuScreenView {
        id: view

        _navigationController: root.navigation
        _bookSourcesController: root.sourcesController
        _downloadAllTextKey: "buttonDownloadAllChapters"
        _scanPagesButtonView: scanPages.view
        _downloadAllButtonView: downloadAll.view
        _requiredDownloadsProgressBarView: requiredDataProgress.view
    }
    BookDownloadMenuScreenController {
        id: controller

        _downloadBookContentView: view
        _bookUpdateScreenController: root.updateScreen
        _scanPagesButton: root.scanPagesButton
        _scrollRect: scroll
        _contextMenuButtonController: menuController
        _requiredDownloadsProgressBarView: requiredDataProgress.view
        _chapterButtonsPool: chapterRowsPool
        _chapterButtonsHolder: chapterRows
    }
    // The spare chapter rows wait here, hidden.
    Item {
        visible: false

        SceneObjectPool {
            id: chapterRowsPool

            _template: Component {
                ChapterRow {
                    width: parent ? parent.width : 0
                }
            }
        }
    }
    // The screen's menu; its entries are the controller's.
    ContextMenuButtonController {
        id: menuController

        objectName: "bookMenu"
        _contextMenuRoot: menuAnchor
        _contextMenuViewModel: ContextMenuViewModel {}
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    BookHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        z: 2
        tint: root.tint
        title: view.titleText
        shortcutIcon: controller.headerShortcutIcon
        shortcutText: controller.headerShortcutText
        shortcutName: controller.headerShortcutName
        onBackClicked: view.onBackClicked()
        onShortcutClicked: controller.OnClickHeaderShortcut()
        onMenuClicked: controller.OnClickMenuButton()
    }
    // The menu opens below the header, at its right end.
    Item {
        id: menuAnchor

        anchors.right: header.right
        anchors.top: header.bottom
    }

    // The book: cover, titles and its buttons. It sits above the chapters on a phone, beside them on a tablet.
    Column {
        id: bookBlock

        parent: root.wide ? sidePane : narrowSlot
        width: parent ? parent.width : 0

        Rectangle {
            id: hero

            width: parent.width
            height: heroContent.height + 2 * Theme.spacingL
            color: root.tint

            Item {
                id: heroContent

                readonly property real coverWidth: root.wide ? Math.min(220, width * 0.62) : Math.min(148, width * 0.36)

                x: Theme.margin
                y: Theme.spacingL
                width: parent.width - 2 * Theme.margin
                height: root.wide ? coverFrame.height + Theme.spacingM + titles.height : Math.max(coverFrame.height, titles.height)

                Rectangle {
                    id: coverFrame

                    x: root.wide ? (parent.width - width) / 2 : 0
                    width: heroContent.coverWidth
                    height: width * 850 / 600
                    radius: Theme.radiusSmall
                    color: Theme.withAlpha(root.tintForeground, 0.16)
                    border.width: Theme.lineWidth
                    border.color: Theme.withAlpha(Theme.text, 0.12)

                    CoverImage {
                        objectName: "bookCover"
                        anchors.fill: parent
                        anchors.margins: Theme.lineWidth
                        publication: root.book
                        Accessible.role: Accessible.Graphic
                        Accessible.name: view.titleText
                    }
                    Icon {
                        anchors.centerIn: parent
                        name: "menu_book"
                        size: 40
                        color: root.tintForeground
                        opacity: 0.6
                        visible: !view.hasCover
                    }
                }
                Column {
                    id: titles

                    x: root.wide ? 0 : coverFrame.width + Theme.spacingM
                    y: root.wide ? coverFrame.height + Theme.spacingM : Math.max(0, (coverFrame.height - height) / 2)
                    width: root.wide ? parent.width : parent.width - coverFrame.width - Theme.spacingM
                    spacing: Theme.spacingXS

                    TextLabel {
                        objectName: "bookTitle"
                        width: parent.width
                        size: TextLabel.Title
                        color: root.tintForeground
                        text: view.titleText
                        horizontalAlignment: root.wide ? Text.AlignHCenter : Text.AlignLeft
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                    TextLabel {
                        objectName: "bookSubtitle"
                        width: parent.width
                        color: Theme.withAlpha(root.tintForeground, 0.82)
                        text: view.subtitleText
                        visible: text.length > 0
                        horizontalAlignment: root.wide ? Text.AlignHCenter : Text.AlignLeft
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: actions.height + 2 * Theme.spacingM

            Column {
                id: actions

                x: Theme.margin
                y: Theme.spacingM
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacingS

                Column {
                    width: parent.width
                    spacing: Theme.spacingXS
                    visible: view.progressBarRequiredDataVisible

                    TextLabel {
                        width: parent.width
                        size: TextLabel.Caption
                        quiet: true
                        text: root.texts("bookPreparing")
                    }
                    ProgressBar {
                        id: requiredDataProgress

                        objectName: "requiredDataProgress"
                        width: parent.width
                        tint: root.tint
                        trackColor: Theme.withAlpha(root.tint, 0.18)
                        viewModel: RectMaskedProgressBarViewModel {}
                    }
                }
                Column {
                    objectName: "specialButtons"
                    width: parent.width
                    spacing: Theme.spacingS
                    visible: view.specialButtonsVisible

                    FilledColoredButton {
                        id: downloadAll

                        objectName: "downloadAll"
                        width: parent.width
                        icon: "download"
                        text: view.downloadAllText
                        visible: view.downloadAllVisible
                        viewModel: FilledColoredButtonViewModel {
                            _textColor: root.tintForeground
                        }
                        onClicked: controller.OnClickButtonDownloadAll()
                    }
                }
                FilledColoredButton {
                    id: scanPages

                    objectName: "scanPages"
                    width: parent.width
                    icon: "document_scanner"
                    text: root.texts("buttonScanPages")
                    interactable: view.scanInteractable
                    viewModel: FilledColoredButtonViewModel {}
                    onClicked: controller.OnClickButtonScanPages()
                }
                ActionButton {
                    objectName: "bookSources"
                    width: parent.width
                    kind: ActionButton.Quiet
                    icon: "info"
                    text: root.texts("buttonBookSources")
                    tint: root.tint
                    onClicked: controller.OnClickButtonShowBookSources()
                }
            }
        }
    }

    Rectangle {
        id: sidePane

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: root.wide ? Math.min(400, root.width * 0.38) : 0
        visible: root.wide
        color: Theme.surface

        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: Theme.lineWidth
            color: Theme.line
        }
    }
    ScrollView {
        id: scroll

        objectName: "chapterList"
        anchors.top: header.bottom
        anchors.left: sidePane.visible ? sidePane.right : parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        vertical: true
        horizontal: false
        clip: true
        content: body

        // Brings an unfolded chapter into view.
        ScrollRectFocusSetter {
            _scrollRect: scroll
            _visibleArea: scroll
            _animated: true
        }

        Column {
            id: body

            width: scroll.width

            Item {
                id: narrowSlot

                width: parent.width
                height: root.wide ? 0 : bookBlock.height
            }
            Item {
                width: parent.width
                height: chaptersHeading.height + Theme.spacingS

                TextLabel {
                    id: chaptersHeading

                    x: Theme.margin
                    y: Theme.spacingM
                    width: parent.width - 2 * Theme.margin
                    size: TextLabel.Title
                    text: root.texts("chaptersHeading")
                }
            }
            // The chapter rows: taken from the pool and kept here across visits, one for each chapter.
            Column {
                id: chapterRows

                width: parent.width
            }
            Item {
                width: parent.width
                height: visible ? listState.height + 2 * Theme.spacingXL : 0
                visible: controller.chapterRowCount === 0

                BookListState {
                    id: listState

                    objectName: "chaptersState"
                    x: Theme.margin
                    y: Theme.spacingXL
                    width: parent.width - 2 * Theme.margin
                    tint: root.tint
                    busy: controller.listStateBusy
                    icon: controller.listStateIcon
                    title: controller.listStateTitle
                    text: controller.listStateText
                }
            }
            Item {
                width: parent.width
                height: Theme.spacingXL
            }
        }
    }
}
