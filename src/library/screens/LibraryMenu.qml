import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The library's menu, opened by the app's context menus where this item stands (below the header's menu
// button): adding books, the information screens, the language and the two clean-ups.
Item {
    id: root

    property string languageName
    // The library's own entries: adding books and the two clean-ups.
    property bool libraryEntries: true

    signal addBook
    signal deleteDownloads
    signal removeBooks
    signal help
    signal about
    signal dataProtection
    signal switchLanguage

    function open() {
        controller.OnClick();
    }
    function texts(key) {
        return LibraryTexts.get(key, LibraryTexts.revision);
    }

    ContextMenuButtonController {
        id: controller

        _contextMenuRoot: root
        _contextMenuViewModel: ContextMenuViewModel {
            id: entries

            readonly property ContextMenuButtonViewModel addBookEntry: ContextMenuButtonViewModel {
                objectName: "menuAddBook"
                _icon: "add"
                _title: root.texts("buttonAddBook")
                _buttonClickedEvent.onRaised: root.addBook()
            }

            readonly property ContextMenuButtonViewModel helpEntry: ContextMenuButtonViewModel {
                objectName: "menuHelp"
                _icon: "help_outline"
                _title: root.texts("menuHelp")
                _buttonClickedEvent.onRaised: root.help()
            }

            readonly property ContextMenuButtonViewModel aboutEntry: ContextMenuButtonViewModel {
                objectName: "menuAbout"
                _icon: "info_outline"
                _title: root.texts("menuAbout")
                _buttonClickedEvent.onRaised: root.about()
            }

            readonly property ContextMenuButtonViewModel dataProtectionEntry: ContextMenuButtonViewModel {
                objectName: "menuDataProtection"
                _icon: "privacy_tip"
                _title: root.texts("menuDataProtection")
                _buttonClickedEvent.onRaised: root.dataProtection()
            }

            readonly property ContextMenuButtonViewModel languageEntry: ContextMenuButtonViewModel {
                objectName: "menuLanguage"
                _icon: "translate"
                _title: root.texts("menuLanguage").replace("XX", root.languageName)
                _buttonClickedEvent.onRaised: root.switchLanguage()
            }

            readonly property ContextMenuButtonViewModel deleteDownloadsEntry: ContextMenuButtonViewModel {
                objectName: "menuDeleteDownloads"
                _icon: "delete_sweep"
                _title: root.texts("menuDeleteAllDownloads")
                _buttonClickedEvent.onRaised: root.deleteDownloads()
            }

            readonly property ContextMenuButtonViewModel removeBooksEntry: ContextMenuButtonViewModel {
                objectName: "menuRemoveBooks"
                _icon: "delete_forever"
                _title: root.texts("menuRemoveAllBooks")
                _buttonClickedEvent.onRaised: root.removeBooks()
            }

            _iconAndTextColor: Theme.text
            _buttonViewModels: root.libraryEntries ? [entries.addBookEntry, entries.helpEntry, entries.aboutEntry, entries.dataProtectionEntry, entries.languageEntry, entries.deleteDownloadsEntry, entries.removeBooksEntry] : [entries.helpEntry, entries.aboutEntry, entries.dataProtectionEntry, entries.languageEntry]
        }
    }
}
