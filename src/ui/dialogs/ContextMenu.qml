import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Ui

// One context menu: a white card of icon-and-title entries that opens at its anchor.
Rectangle {
    id: root

    width: Math.min(320, parent ? parent.width - 2 * Theme.spacingS : 320)
    height: entries.implicitHeight + 2 * Theme.spacingS
    radius: Theme.radius
    color: Theme.background
    border.width: Theme.lineWidth
    border.color: Theme.line

    Accessible.role: Accessible.PopupMenu
    Accessible.name: UiTexts.get("header_menu", UiTexts.revision, "Menu")

    ContextMenuView {
        id: view

        panel: panel
        _buttonsHolder: entries
        _contextMenuButtonTemplate: Component {
            ContextMenuEntry {
                width: parent ? parent.width : 240
            }
        }
    }
    PanelScale {
        id: panel

        _closeScale: 0.9
    }
    OpacityGroup {}
    Column {
        id: entries

        x: 0
        y: Theme.spacingS
        width: parent.width
    }
}
