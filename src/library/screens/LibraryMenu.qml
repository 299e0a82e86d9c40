import QtQuick
import Folivo.Library
import Folivo.Platform

// The library's menu, a sheet over the screen: adding books, the information screens, the language and the
// two clean-ups, each a 48-point row. A tap outside or on an entry closes it.
Item {
    id: root

    property bool open: false
    property string languageName
    // The library's own entries: adding books and the two clean-ups.
    property bool libraryEntries: true

    signal closed
    signal addBook
    signal deleteDownloads
    signal removeBooks
    signal help
    signal about
    signal dataProtection
    signal switchLanguage

    visible: open

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim

        MouseArea {
            anchors.fill: parent
            onClicked: root.closed()
        }
    }
    Rectangle {
        id: sheet

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        y: Theme.spacingS
        width: Math.min(parent.width - 2 * Theme.spacingS, 340)
        height: entries.implicitHeight + 2 * Theme.spacingS
        radius: Theme.radius
        color: Theme.background
        border.width: Theme.lineWidth
        border.color: Theme.line

        Column {
            id: entries

            y: Theme.spacingS
            width: parent.width

            Repeater {
                model: [
                    { "name": "menuAddBook", "icon": "add", "key": "buttonAddBook", "danger": false },
                    { "name": "menuHelp", "icon": "help_outline", "key": "menuHelp", "danger": false },
                    { "name": "menuAbout", "icon": "info_outline", "key": "menuAbout", "danger": false },
                    { "name": "menuDataProtection", "icon": "privacy_tip", "key": "menuDataProtection", "danger": false },
                    { "name": "menuLanguage", "icon": "translate", "key": "menuLanguage", "danger": false },
                    { "name": "menuDeleteDownloads", "icon": "delete_sweep", "key": "menuDeleteAllDownloads", "danger": true },
                    { "name": "menuRemoveBooks", "icon": "delete_forever", "key": "menuRemoveAllBooks", "danger": true }
                ]

                Pressable {
                    id: entry

                    required property var modelData
                    required property int index
                    readonly property string label: LibraryTexts.get(entry.modelData.key, LibraryTexts.revision).replace("XX", root.languageName)

                    objectName: entry.modelData.name
                    visible: root.libraryEntries || ["menuAddBook", "menuDeleteDownloads", "menuRemoveBooks"].indexOf(entry.modelData.name) < 0
                    width: entries.width
                    height: Math.max(Theme.touchTarget, entryLabel.implicitHeight + Theme.spacingM)
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: label
                    Accessible.onPressAction: entry.click()
                    onClicked: {
                        root.closed();
                        switch (entry.modelData.name) {
                        case "menuAddBook":
                            root.addBook();
                            break;
                        case "menuHelp":
                            root.help();
                            break;
                        case "menuAbout":
                            root.about();
                            break;
                        case "menuDataProtection":
                            root.dataProtection();
                            break;
                        case "menuLanguage":
                            root.switchLanguage();
                            break;
                        case "menuDeleteDownloads":
                            root.deleteDownloads();
                            break;
                        case "menuRemoveBooks":
                            root.removeBooks();
                            break;
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: entry.pressed ? Theme.pressedOverlay : entry.hovered ? Theme.hoverOverlay : "transparent"
                    }
                    FocusRing {
                        anchors.margins: 2
                        cornerRadius: Theme.radiusSmall
                    }
                    Rectangle {
                        width: parent.width
                        height: Theme.lineWidth
                        color: Theme.line
                        visible: entry.modelData.name === "menuDeleteDownloads" || (!root.libraryEntries && entry.modelData.name === "menuHelp")
                    }
                    Icon {
                        id: entryIcon

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        name: entry.modelData.icon
                        color: entry.modelData.danger ? Theme.danger : Theme.textQuiet
                    }
                    TextLabel {
                        id: entryLabel

                        anchors.left: entryIcon.right
                        anchors.leftMargin: Theme.spacingM
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        color: entry.modelData.danger ? Theme.danger : Theme.text
                        text: entry.label
                    }
                }
            }
        }
    }
}
