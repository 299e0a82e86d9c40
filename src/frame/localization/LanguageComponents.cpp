/*
 * Passes scene settings on to Language as the components are created, and copies the text of one
 * label to another on request.
 */
#include "frame/localization/LanguageComponents.h"

#include "frame/localization/Language.h"
#include "frame/settings/IOConfig.h"

namespace folivo {

void LanguageInitializer::OnCreate()
{
    // An empty setting leaves Language's own value alone. Fallback and paths come before the calls
    // that load, because loading reads them.
    if (!_fallbackLanguage.isEmpty()) {
        Language::SetFallbackLanguage(_fallbackLanguage);
    }
    if (!_languageXmlResourcesPath.isEmpty()) {
        Language::SetResourcesXmlPath(_languageXmlResourcesPath);
    }
    if (!_languageXmlPersistentPath.isEmpty()) {
        Language::SetPersistantXmlPath(_languageXmlPersistentPath);
    }
    if (!_defaultLanguage.isEmpty()) {
        Language::SetLanguage(_defaultLanguage);
    }
    Language::Initialize();
}

void LanguageInitializer::OnReady()
{
    if (Object() != nullptr) {
        Object()->deleteLater();
    }
}

QString LanguagePathConfigurator::DownloadedCopyPath()
{
    return IOConfig::Join(IOConfig::LANGUAGE_PATH(), QStringLiteral("Language.xml"));
}

void LanguagePathConfigurator::OnCreate()
{
    Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
    if (_enablePersistantDataPath) {
        Language::SetPersistantXmlPath(DownloadedCopyPath());
    }
    Language::SetLanguage(Language::GetSelectedLanguage());
    // SetLanguage returns early for the language already selected, so this call is what reads the
    // files from the new paths if Language was initialised before.
    Language::Update();
}

void MultilanguageTextSynchronizer::SynchronizeTextFields(const QString& /*text*/)
{
    // Does nothing unless both labels are set and still alive; the text is read from the original
    // label, not from the argument.
    if (_textFieldOriginal && _textFieldToSynchronize) {
        _textFieldToSynchronize->setProperty("text", _textFieldOriginal->property("text"));
    }
}

}  // namespace folivo
