pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// The cover grid of the library and the all-books screen: two across on a phone, more on a tablet. Only the
// rows in view (and one above and below) exist; a slot keeps its card while it stays in view, so scrolling
// only binds the row that comes in. `source` gives the count and the card at an index. The covers load
// through the grid's loader, a few at a time, as cards come into view.
ScrollView {
    id: root

    property var source
    property int count: 0
    // Raised by the source whenever its list is replaced, so that every slot binds afresh.
    property int revision: 0
    property Item header: null
    // The most covers held at once, besides those in view.
    property int coversInMemory: 2 * columns * slotRows
    readonly property alias loader: coverLoader
    property real footerHeight: Theme.spacingXL
    readonly property int columns: Math.max(2, Math.floor((width - 2 * Theme.margin + Theme.spacingM) / ((root.source && root.source.isTablet ? 176 : 152) + Theme.spacingM)))
    readonly property real cellWidth: Math.max(1, (width - 2 * Theme.margin - (columns - 1) * Theme.spacingM) / columns)
    readonly property real cellHeight: cellWidth * 850 / 600 + 112
    readonly property real rowHeight: cellHeight + Theme.spacingM
    readonly property real gridTop: header ? header.height : Theme.spacingM
    readonly property int rows: Math.ceil(count / columns)
    readonly property int slotRows: Math.max(1, Math.ceil(height / rowHeight) + 2)
    readonly property int firstRow: Math.max(0, Math.floor((contentY - gridTop) / rowHeight) - 1)

    function cardAt(index, revision) {
        return root.source && index < root.count ? root.source.CardAt(index) : null;
    }

    vertical: true
    horizontal: false
    onFirstRowChanged: coverLoader.ResetVisiblesLater()
    onRevisionChanged: coverLoader.ResetVisiblesLater()
    onHeaderChanged: {
        if (header) {
            header.parent = gridContent;
            header.y = 0;
        }
    }
    clip: true
    content: gridContent

    Item {
        id: gridContent

        width: root.width
        height: root.gridTop + root.rows * root.rowHeight + root.footerHeight

        Repeater {
            model: root.slotRows * root.columns

            Item {
                id: slot

                required property int index
                readonly property int slotRow: Math.floor(slot.index / root.columns)
                readonly property int column: slot.index % root.columns
                readonly property int row: root.firstRow + ((slot.slotRow - root.firstRow) % root.slotRows + root.slotRows) % root.slotRows
                readonly property int cardIndex: slot.row * root.columns + slot.column

                x: Theme.margin + slot.column * (root.cellWidth + Theme.spacingM)
                y: root.gridTop + slot.row * root.rowHeight
                width: root.cellWidth
                height: root.cellHeight
                visible: slot.cardIndex < root.count

                PublicationCard {
                    anchors.fill: parent
                    viewModel: slot.visible ? root.cardAt(slot.cardIndex, root.revision) : null
                }
            }
        }
    }
    // The loader's view: the grid and a row above and below, so that covers load before they come in.
    Item {
        id: prefetch

        y: -root.rowHeight
        width: root.width
        height: root.height + 2 * root.rowHeight
        visible: false
    }
    // The covers load as their cards come into view and go again far behind the scroll direction.
    RectInnerContentAsyncLoader {
        id: coverLoader

        _scrollRect: root
        _viewportRect: prefetch
        _contentsHolder: gridContent
        _maximumCountPreviewImagesInRAM: root.coversInMemory
    }
    onCountChanged: coverLoader.ResetVisiblesLater()
    onVisibleChanged: {
        if (visible)
            coverLoader.ResetVisiblesLater();
    }
    onWidthChanged: coverLoader.ResetVisiblesLater()
    onHeightChanged: coverLoader.ResetVisiblesLater()
}
