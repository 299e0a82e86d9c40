// A downloaded language file as the app loads it beside its built-in copy, and the look-ups of its texts.
#include "FuzzSupport.h"

#include "frame/localization/Language.h"
#include "frame/util/BuiltInResources.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"

using namespace folivo;

namespace {

// The lambda initialises a static, so the whole set-up runs once, on the first input. Start goes
// first, and both XML paths are given before Initialize.
const QString& DownloadedPath()
{
    static const QString path = [] {
        fuzz::Start();
        PreferenceStore::Instance().Open(fuzz::Scratch(QStringLiteral("prefs.json")));
        Device::SetCurrent(new FakeDevice);
        const QString builtIn = fuzz::Scratch(QStringLiteral("builtin.xml"));
        // In this raw string the "\n" of "Two\nlines" stays a backslash and an n, so the file
        // holds an escape and not a line break.
        fuzz::WriteFile(builtIn, R"(<languages><language id="en" displayName="English">
<string id="hello">Hello</string><string id="two">Two\nlines</string></language></languages>)");
        BuiltInResources::Register(QStringLiteral("Language/Language"), builtIn);
        Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
        const QString downloaded = fuzz::Scratch(QStringLiteral("Language.xml"));
        Language::SetPersistantXmlPath(downloaded);
        Language::Initialize();
        return downloaded;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString& downloaded = DownloadedPath();
    // The file is replaced before Update, so that the update finds this input and not the previous
    // one.
    fuzz::WriteFile(downloaded, fuzz::Bytes(data, size));
    Language::Update();
    volatile qsizetype sink = 0;
    // Each language the file offers is selected once, as the language menu does.
    const QList<LanguageInfo> languages = Language::GetAvailableLanguages();
    // The cap bounds the time of a run: of ten languages offered, only indexes 0 to 3 are
    // selected.
    for (qsizetype i = 0; i < languages.size() && i < 4; ++i) {
        Language::SetLanguage(languages[i].id);
        sink = sink + Language::Text(QStringLiteral("hello")).size() + Language::Text(QStringLiteral("two")).size();
    }
    // The selection is static and outlives the run, so it goes back to the built-in "en" before
    // the next input.
    Language::SetLanguage(QStringLiteral("en"));
    return 0;
}
