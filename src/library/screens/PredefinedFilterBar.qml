pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// The subject and category menu buttons of the predefined filters, and the chips of the selected buttons
// while no panel is open.
Column {
    id: root

    required property PredefinedFiltersController controller
    required property FilterMenuButtonViewModel subjectMenu
    required property FilterMenuButtonViewModel categoryMenu
    readonly property alias chipsRow: chips

    spacing: Theme.spacingS

    Row {
        x: Theme.margin
        spacing: Theme.spacingS

        FilterMenuButton {
            objectName: "menuSubjects"
            menu: root.subjectMenu
            text: LibraryTexts.get("filterSubjects", LibraryTexts.revision)
            onClicked: root.controller.OnClickFilterMenu(root.subjectMenu)
        }
        FilterMenuButton {
            objectName: "menuCategories"
            menu: root.categoryMenu
            text: LibraryTexts.get("filterCategories", LibraryTexts.revision)
            onClicked: root.controller.OnClickFilterMenu(root.categoryMenu)
        }
    }
    // The chips row of the pooled chips.
    Flow {
        id: chips

        x: Theme.margin
        width: parent.width - 2 * Theme.margin
        spacing: Theme.spacingS
        visible: root.controller.chipsRowVisible
    }
}
