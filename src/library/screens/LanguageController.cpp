/*
 * Toggles the app between German and English and passes each language change on as its own signal,
 * so bound texts also follow a change made elsewhere.
 */
#include "library/screens/LanguageController.h"

#include "frame/localization/Language.h"
#include "library/analytics/FolivoTracker.h"
#include "platform/core/Log.h"

namespace folivo::library {

LanguageController::LanguageController(QObject* parent) : Component(parent)
{
    Language::LanguageChanged().AddListener(this, [this] { emit languageChanged(); });
}

QString LanguageController::SelectedLanguage() const
{
    return Language::GetSelectedLanguage();
}

namespace {
// The name on offer and the switch itself both use this, so they agree on the target.
QString NextLanguage()
{
    return Language::GetSelectedLanguage() == QStringLiteral("en") ? QStringLiteral("de") : QStringLiteral("en");
}
}  // namespace

QString LanguageController::OtherLanguageName() const
{
    return NextLanguage() == QStringLiteral("de") ? QStringLiteral("Deutsch") : QStringLiteral("English");
}

void LanguageController::SwitchLanguage()
{
    Language::SetLanguage(NextLanguage());
    // The language is read back after the switch, so the event reports the one then selected, in
    // upper case, such as DE.
    FolivoTracker::TrackEvent(FolivoTracker::UserSettingsUpdateLanguage, {Language::GetSelectedLanguage().toUpper()});
}

void LanguageController::OnReady()
{
    if (_analyticsTrackingOfInitialLanguage) {
        Log::Info(QStringLiteral("TRACK INITIAL LANGUAGE"));
    }
}

}  // namespace folivo::library
