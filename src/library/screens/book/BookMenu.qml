import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The cover cards' menus, shown by the app's context menus below the card's menu button and in its colour.
// A card hands over its entries ({key, icon, text}; null ones are left out) and hears the chosen key through
// its callback and the triggered signal.
Item {
    id: root

    property color tint: Theme.text
    property var chosen: null

    signal triggered(string key)

    function show(anchor, list, callback) {
        root.chosen = callback === undefined ? null : callback;
        const entries = [];
        for (const item of list) {
            if (item)
                entries.push(entryTemplate.createObject(menuModel, {
                    "objectName": "menu_" + item.key,
                    "key": item.key,
                    "_icon": item.icon,
                    "_title": item.text
                }));
        }
        const old = menuModel.entries;
        menuModel.entries = entries;
        for (const entry of old)
            entry.destroy();
        if (entries.length === 0 || !anchor)
            return;
        anchorPoint.parent = anchor;
        anchorPoint.x = anchor.width;
        anchorPoint.y = anchor.height;
        controller.OnClick();
    }
    function choose(key) {
        const callback = root.chosen;
        if (callback)
            callback(key);
        root.triggered(key);
    }

    Item {
        id: anchorPoint
    }
    ContextMenuButtonController {
        id: controller

        _contextMenuRoot: anchorPoint
        _contextMenuViewModel: ContextMenuViewModel {
            id: menuModel

            property var entries: []

            _iconAndTextColor: root.tint
            _buttonViewModels: menuModel.entries
        }
    }
    Component {
        id: entryTemplate

        ContextMenuButtonViewModel {
            property string key

            _buttonClickedEvent.onRaised: root.choose(key)
        }
    }
}
