/*
 * Builds the menu entries once, in the constructor, then picks and titles them anew for each
 * opening. An action looks up its target only when it runs, so the targets can be set after
 * construction, and an entry whose target is missing or gone does nothing. Opening hands the fresh
 * list to the button's menu before it clicks the button.
 */
#include "library/screens/LibraryMenuController.h"

#include "library/screens/LanguageController.h"
#include "library/screens/LibraryScreenController.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/NavigationButtons.h"

namespace folivo::library {

LibraryMenuController::LibraryMenuController(QObject* parent) : Component(parent)
{
    Add(QStringLiteral("menuAddBook"), QStringLiteral("add"), QStringLiteral("buttonAddBook"), true, [this] {
        if (_library) {
            _library->OnClickButtonAddBook();
        }
    });
    Add(QStringLiteral("menuHelp"), QStringLiteral("help_outline"), QStringLiteral("menuHelp"), false, [this] {
        if (_overlayScreens) {
            _overlayScreens->OpenScreenHelp();
        }
    });
    Add(QStringLiteral("menuAbout"), QStringLiteral("info_outline"), QStringLiteral("menuAbout"), false, [this] {
        if (_overlayScreens) {
            _overlayScreens->OpenScreenAbout();
        }
    });
    Add(QStringLiteral("menuDataProtection"), QStringLiteral("privacy_tip"), QStringLiteral("menuDataProtection"),
        false, [this] {
            if (_overlayScreens) {
                _overlayScreens->OpenScreenDataProtection();
            }
        });
    Add(QStringLiteral("menuLanguage"), QStringLiteral("translate"), QStringLiteral("menuLanguage"), false, [this] {
        if (_language) {
            _language->SwitchLanguage();
        }
    });
    // This must come right after the language entry is added, as it takes whichever entry is last;
    // the pointer later tells which title needs a language name.
    _languageEntry = _entries.last().viewModel;
    Add(QStringLiteral("menuDeleteDownloads"), QStringLiteral("delete_sweep"), QStringLiteral("menuDeleteAllDownloads"),
        true, [this] {
            if (_library) {
                _library->OnClickButtonDeleteAllBookDownloads();
            }
        });
    Add(QStringLiteral("menuRemoveBooks"), QStringLiteral("delete_forever"), QStringLiteral("menuRemoveAllBooks"), true,
        [this] {
            if (_library) {
                _library->OnClickButtonRemoveAllBooksFromLibrary();
            }
        });
}

void LibraryMenuController::Add(const QString& name, const QString& icon, const QString& textId, bool libraryOnly,
                                const std::function<void()>& action)
{
    // The id of the text is kept instead of the text itself, so the title can be looked up later;
    // the order of these calls is the order in the menu.
    _entries.append({MakeContextMenuEntry(this, name, icon, action), textId, libraryOnly});
}

QList<ContextMenuButtonViewModel*> LibraryMenuController::Entries()
{
    QList<ContextMenuButtonViewModel*> shown;
    for (const Entry& entry : std::as_const(_entries)) {
        // With no library set, the seven entries shrink to four: help, about, data protection and
        // language.
        if (entry.libraryOnly && !_library) {
            continue;
        }
        QString title = LibraryTexts::Text(entry.textId);
        // XX in the title marks the place of the language name: with German selected it becomes
        // English. Without a language controller the mark is simply removed.
        if (entry.viewModel == _languageEntry) {
            title.replace(QStringLiteral("XX"), _language ? _language->OtherLanguageName() : QString());
        }
        // The same view model objects serve every opening; only their titles are renewed.
        entry.viewModel->SetTitle(title);
        shown.append(entry.viewModel);
    }
    return shown;
}

void LibraryMenuController::Open()
{
    if (!_button || _button->GetContextMenuViewModel() == nullptr) {
        return;
    }
    _button->GetContextMenuViewModel()->SetButtonViewModels(Entries());
    _button->OnClick();
}

}  // namespace folivo::library
