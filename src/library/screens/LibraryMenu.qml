import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The library's menu, opened by the app's context menus where this item stands (below the header's menu
// button). Its entries and what they do are the controller's; `libraryController` adds the library's own.
Item {
    id: root

    property alias libraryController: menu._library
    property alias infoScreens: menu._overlayScreens
    property alias languageSwitch: menu._language

    function open() {
        menu.Open();
    }

    LibraryMenuController {
        id: menu

        _contextMenuButtonController: button
    }
    ContextMenuButtonController {
        id: button

        _contextMenuRoot: root
        _contextMenuViewModel: ContextMenuViewModel {
            _iconAndTextColor: Theme.text
        }
    }
}
