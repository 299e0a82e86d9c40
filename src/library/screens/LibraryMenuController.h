#pragma once

#include "platform/scene/Component.h"
#include "ui/dialogs/ContextMenus.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>

Q_MOC_INCLUDE("library/screens/LanguageController.h")
Q_MOC_INCLUDE("library/screens/LibraryScreenController.h")
Q_MOC_INCLUDE("library/screens/NavigationButtons.h")

namespace folivo::library {

class LanguageController;
class LibraryScreenController;
class PublicOverlayScreensController;

// The menu of the library and of the add-books screen: the information screens and the language switch, and
// on the library (when `_library` is set) adding books and the two clean-ups. Titles are read at each opening,
// so that they follow the language.
class LibraryMenuController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ContextMenuButtonController* _contextMenuButtonController MEMBER _button)
    Q_PROPERTY(folivo::library::LibraryScreenController* _library MEMBER _library)
    Q_PROPERTY(folivo::library::PublicOverlayScreensController* _overlayScreens MEMBER _overlayScreens)
    Q_PROPERTY(folivo::library::LanguageController* _language MEMBER _language)
public:
    explicit LibraryMenuController(QObject* parent = nullptr);

    Q_INVOKABLE void Open();
    // The entries that the next opening shows, in order, with their titles.
    QList<ContextMenuButtonViewModel*> Entries();

private:
    struct Entry {
        ContextMenuButtonViewModel* viewModel;
        QString textId;
        bool libraryOnly;
    };
    void Add(const QString& name, const QString& icon, const QString& textId, bool libraryOnly,
             const std::function<void()>& action);

    QPointer<ContextMenuButtonController> _button;
    QPointer<LibraryScreenController> _library;
    QPointer<PublicOverlayScreensController> _overlayScreens;
    QPointer<LanguageController> _language;
    QList<Entry> _entries;
    ContextMenuButtonViewModel* _languageEntry = nullptr;
};

}  // namespace folivo::library
