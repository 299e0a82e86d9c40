import QtQuick
import Folivo.Platform
import Folivo.Ui

// The app-wide overlay services above the screens: context menus, then toasts, then modal pop-ups on top.
// Register `popUps`, `toasts` and `menus` in the scene's registry.
Item {
    id: root

    readonly property alias popUps: popUpService
    readonly property alias toasts: toastService
    readonly property alias menus: menuService

    anchors.fill: parent

    // A tap outside an open menu closes it.
    MouseArea {
        anchors.fill: parent
        enabled: menuService.isContextMenuOpen
        onPressed: menuService.CloseCurrentContextMenu()
    }
    Item {
        id: menusHolder

        objectName: "menusHolder"
        anchors.fill: parent
    }
    // Toasts stand inside the display's safe area, clear of a notch and of the system bars.
    Item {
        id: toastsHolder

        objectName: "toastsHolder"
        width: parent.width
        height: parent.height

        SafeAreaHelper_FV {
            objectName: "toastsSafeArea"
        }
    }
    Item {
        id: popUpsHolder

        objectName: "popUpsHolder"
        anchors.fill: parent
    }
    ContextMenusController {
        id: menuService

        objectName: "contextMenus"
        _menusHolder: menusHolder
        _edgeMargin: Theme.spacingS
        _contextMenuTemplate: Component {
            ContextMenu {}
        }
    }
    ToastMessagesController {
        id: toastService

        objectName: "toasts"
        _instancesHolder: toastsHolder
        _template: Component {
            ToastMessage {}
        }
    }
    FeedbackPopUpsController {
        id: popUpService

        objectName: "popUps"
        _menusHolder: popUpsHolder
        _feedbackPopUpTemplate: Component {
            FeedbackPopUp {}
        }
    }
}
