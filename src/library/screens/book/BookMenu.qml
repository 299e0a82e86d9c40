pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform

// A small menu over the screen, opened at a button: one entry per action, in the book's colour. A tap
// outside closes it; an entry closes it and raises triggered with its key. Null entries are left out.
Item {
    id: root

    property color tint: Theme.text
    property var entries: []
    property Item anchorItem: null
    // Open through the screen menus' state, so that the back key closes it first.
    readonly property bool open: menuState.isOpen
    property var chosen: null

    signal triggered(string key)

    // `callback`, when given, hears the chosen key instead of the triggered signal's listeners alone.
    function show(anchor, list, callback) {
        root.anchorItem = anchor;
        root.entries = list;
        root.chosen = callback === undefined ? null : callback;
        if (list.length > 0)
            menuState.Open();
    }
    function close() {
        menuState.Close();
    }

    anchors.fill: parent
    visible: open
    z: 100

    ScreenMenu {
        id: menuState
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.close()
    }
    Rectangle {
        id: card

        readonly property point anchorPoint: root.anchorItem ? root.anchorItem.mapToItem(root, root.anchorItem.width, root.anchorItem.height) : Qt.point(root.width, 0)

        objectName: "bookMenu"
        width: Math.min(root.width - 2 * Theme.margin, 320)
        height: entriesColumn.height + 2 * Theme.spacingS
        x: Math.max(Theme.margin, Math.min(anchorPoint.x - width, root.width - width - Theme.margin))
        y: Math.max(Theme.spacingS, Math.min(anchorPoint.y, root.height - height - Theme.margin))
        radius: Theme.radius
        color: Theme.background
        border.width: Theme.lineWidth
        border.color: Theme.line

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.leftMargin: -1
            anchors.rightMargin: -1
            anchors.bottomMargin: -4
            z: -1
            radius: parent.radius + 2
            color: Theme.withAlpha(Theme.text, 0.08)
        }
        Column {
            id: entriesColumn

            y: Theme.spacingS
            width: parent.width

            Repeater {
                model: root.entries

                Pressable {
                    id: entry

                    required property var modelData

                    readonly property bool present: modelData !== null && modelData !== undefined

                    objectName: present ? "menu_" + modelData.key : "menu_none"
                    width: entriesColumn.width
                    height: present ? Math.max(Theme.touchTarget, label.implicitHeight + 2 * Theme.spacingS) : 0
                    visible: present
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: present ? modelData.text : ""
                    Accessible.onPressAction: entry.click()
                    onClicked: {
                        const callback = root.chosen;
                        root.close();
                        if (callback)
                            callback(modelData.key);
                        root.triggered(modelData.key);
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: entry.pressed ? Theme.withAlpha(root.tint, 0.14) : entry.hovered ? Theme.withAlpha(root.tint, 0.07) : "transparent"
                    }
                    FocusRing {
                        cornerRadius: 0
                    }
                    Icon {
                        id: glyph

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        name: entry.present ? entry.modelData.icon : ""
                        color: root.tint
                    }
                    TextLabel {
                        id: label

                        anchors.left: glyph.right
                        anchors.leftMargin: Theme.spacingM
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.present ? entry.modelData.text : ""
                        color: root.tint
                    }
                }
            }
        }
    }
}
