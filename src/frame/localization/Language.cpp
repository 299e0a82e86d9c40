/*
 * Loads the texts of the selected language from an XML file and serves them by key. Work runs
 * through one shared State: Initialize picks the language and calls SetLanguage, which calls
 * Update, which parses the downloaded or built-in copy, replaces the table and refreshes the bound
 * labels. Most reads initialise on demand, so the paths and the fallback should be set before the
 * first read. The events are raised after loading, so listeners already see the new texts.
 */
#include "frame/localization/Language.h"

#include "frame/localization/MultiLanguageTextObject.h"
#include "frame/util/BuiltInResources.h"
#include "frame/util/MUFileManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDomDocument>
#include <QFile>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

namespace folivo {

namespace {

const QString kLanguageSetByUser = QStringLiteral("LanguageSetByUser");
const QString kLastUsedVersion = QStringLiteral("LastUsedLanguageResourcesAppVersion");

struct State {
    QString persistentPath;
    QString resourcesPath;
    bool initialized = false;
    // True only while Initialize selects its language, so that OnTextsChanged can tell that change
    // from a later one.
    bool initializing = false;
    // Without a value until a copy with texts has been loaded, which GetText reports differently
    // from a missing key.
    std::optional<QHash<QString, QString>> strings;
    std::optional<QList<LanguageInfo>> languages;
    // The language asked for, until Update replaces it with the one actually found in the file.
    QString selected;
    QString fallback = QStringLiteral("en");
    QString source;
    Event<> initializedEvent;
    Event<> changedEvent;
    QList<MultiLanguageTextObject*> labels;
};

State& S()
{
    // Built at the first call, so code that runs during static initialisation elsewhere can
    // already use it.
    static State state;
    return state;
}

// Turns the two characters backslash and n, as written in the file, into one newline. It works on
// its own copy, so the table keeps the raw text.
QString Unescaped(QString text)
{
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

// What one file says for the selected language. Nothing of the state changes until the file has been read whole.
struct Parsed {
    QList<LanguageInfo> languages;
    QString selected;                                // the language used: the requested one or the fallback
    std::optional<QHash<QString, QString>> strings;  // none: the language is missing or has no texts
};

std::optional<Parsed> ParseFile(const QString& text, const QString& selected, const QString& fallback, QString& error)
{
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &message, &line, &column)) {
        error = QStringLiteral("not well-formed XML at line %1, column %2: %3").arg(line).arg(column).arg(message);
        return std::nullopt;
    }
    Parsed parsed;
    parsed.selected = selected;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("languages")) {
        error = QStringLiteral("the root element is <%1>, not <languages>").arg(root.tagName());
        return std::nullopt;
    }
    QList<QDomElement> nodes;
    for (QDomElement e = root.firstChildElement(QStringLiteral("language")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("language"))) {
        nodes << e;
        parsed.languages << LanguageInfo{e.attribute(QStringLiteral("id")), e.attribute(QStringLiteral("displayName"))};
    }
    auto find = [&nodes](const QString& id) -> QDomElement {
        for (const QDomElement& e : nodes) {
            if (e.attribute(QStringLiteral("id")) == id) {
                return e;
            }
        }
        return {};
    };
    QDomElement chosen = find(selected);
    // With "fr" selected, "en" as fallback and a file that holds only "de" and "en", the result
    // carries "en" and its texts.
    if (chosen.isNull()) {
        parsed.selected = fallback;
        chosen = find(fallback);
    }
    if (chosen.isNull()) {
        // Neither language is there: this is not an error, but a result without texts, which makes
        // Update try the next copy.
        return parsed;
    }
    QHash<QString, QString> strings;
    for (QDomElement e = chosen.firstChildElement(QStringLiteral("string")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("string"))) {
        if (!e.hasAttribute(QStringLiteral("id"))) {
            continue;  // a text without a key cannot be asked for
        }
        const QString key = e.attribute(QStringLiteral("id"));
        // One repeated key rejects the whole file. Only the chosen language is checked, so a
        // repeat in another one shows up when that language is selected.
        if (strings.contains(key)) {
            error = QStringLiteral("the key '%1' occurs twice in language '%2'").arg(key, parsed.selected);
            return std::nullopt;
        }
        QString value = e.text();
        strings.insert(key, value.isNull() ? QStringLiteral("") : value);
    }
    if (!strings.isEmpty()) {
        parsed.strings = std::move(strings);
    }
    return parsed;
}

void RefreshLabels()
{
    // SetText can run listeners that bind or unbind labels, so the loop walks a copy and checks
    // each label against the live list before touching it.
    const auto labels = S().labels;
    for (MultiLanguageTextObject* label : labels) {
        if (!S().labels.contains(label)) {
            continue;  // removed by an earlier label's listener
        }
        const QString key = label->Id();
        // The table must be loaded before this runs; Update sets it just before the call. A label
        // whose key is missing keeps the text it has.
        if (!key.isEmpty() && S().strings->contains(key)) {
            label->SetText(Unescaped(S().strings->value(key)), true);
        }
    }
}

}  // namespace

void Language::Initialize()
{
    State& s = S();
    if (s.initialized) {
        return;
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    const QString appVersion = Device::Current().AppVersion();
    // The default "-1" makes a first run count as a new version too. With "1.4" stored and "1.5"
    // running, the download is deleted and "1.5" saved, so the next start keeps a newer download.
    if (prefs.GetString(kLastUsedVersion, QStringLiteral("-1")) != appVersion) {
        // A new app version brings its own texts; an older download would hide them until the next sync.
        if (!s.persistentPath.isEmpty() && QFile::exists(s.persistentPath)) {
            QFile::remove(s.persistentPath);
        }
        prefs.SetString(kLastUsedVersion, appVersion);
        prefs.Save();
    }
    QString id;
    if (prefs.HasKey(kLanguageSetByUser)) {
        id = prefs.GetString(kLanguageSetByUser);
    } else {
        id = Device::Current().SystemLanguage() == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en");
    }
    // Has to be set before SetLanguage, which would otherwise call Initialize again without end.
    s.initialized = true;
    {
        // Put back at the end of the block, also when an exception leaves it, and before the
        // initialised event goes out.
        const QScopedValueRollback initializing(s.initializing, true);
        SetLanguage(id);
    }
    s.initializedEvent.Raise();
}

bool Language::IsInitialized()
{
    return S().initialized;
}

void Language::SetLanguage(const QString& languageId)
{
    State& s = S();
    if (!s.initialized) {
        Initialize();
        return;
    }
    // Choosing the current language loads nothing and raises nothing; to read the files again,
    // call Update.
    if (languageId == s.selected) {
        return;
    }
    s.selected = languageId;
    // Stores the language asked for. If the files lack "fr", Update sets the selection to the
    // fallback "en", but "fr" stays stored and is tried again at the next start.
    PreferenceStore::Instance().SetString(kLanguageSetByUser, languageId);
    Update();
    s.changedEvent.Raise();
}

void Language::Update()
{
    State& s = S();
    if (!s.initialized) {
        // Initialize comes back here through SetLanguage with the flag already set, so the nesting
        // ends after one level.
        Initialize();
    }
    struct Copy {
        QString name;
        std::optional<QString> text;
    };
    // Order is priority: the first copy with texts for the selected or the fallback language wins.
    // If none has any, the table, the language list and the source stay as they were.
    QList<Copy> copies;
    if (!s.persistentPath.isEmpty()) {
        const auto downloaded = MUFileManager::ReadTextFile(s.persistentPath);
        if (downloaded && !downloaded->isEmpty()) {
            copies << Copy{QStringLiteral("downloaded"), downloaded};
        }
    }
    copies << Copy{QStringLiteral("built-in"), BuiltInResources::LoadText(s.resourcesPath)};

    for (const Copy& copy : copies) {
        if (!copy.text || copy.text->isEmpty()) {
            continue;
        }
        QString error;
        const auto parsed = ParseFile(*copy.text, s.selected, s.fallback, error);
        if (!parsed) {
            Log::Error(QStringLiteral("The %1 language file is not used: %2").arg(copy.name, error));
            continue;
        }
        // A copy without texts for the language (the sample shelf's names the languages only) leaves the texts
        // to the next copy.
        if (!parsed->strings) {
            continue;
        }
        // List, selection and texts are taken from the same copy, so they fit together.
        s.languages = parsed->languages;
        s.selected = parsed->selected;
        if (parsed->strings) {
            s.strings = parsed->strings;
            s.source = copy.name;
            RefreshLabels();
        }
        return;
    }
}

std::optional<QString> Language::GetText(const QString& key)
{
    State& s = S();
    if (!s.initialized) {
        Initialize();
    }
    if (!s.strings) {
        return std::nullopt;
    }
    const auto it = s.strings->constFind(key);
    if (it == s.strings->constEnd()) {
        return QStringLiteral("");
    }
    return Unescaped(*it);
}

QString Language::Text(const QString& key, const QString& fallback)
{
    // The fallback does not cover a missing key: once a table is loaded, an unknown key gives an
    // empty text.
    return GetText(key).value_or(fallback);
}

QString Language::GetSelectedLanguage()
{
    if (!S().initialized) {
        Initialize();
    }
    return S().selected;
}

QList<LanguageInfo> Language::GetAvailableLanguages()
{
    if (!S().initialized) {
        Initialize();
    }
    return S().languages.value_or(QList<LanguageInfo>{});
}

void Language::SetResourcesXmlPath(const QString& path)
{
    // Only stores the path; a table that is already loaded stays until the next Update.
    S().resourcesPath = path;
}

void Language::SetPersistantXmlPath(const QString& path)
{
    S().persistentPath = path;
}

QString Language::FallbackLanguage()
{
    return S().fallback;
}

void Language::SetFallbackLanguage(const QString& id)
{
    S().fallback = id;
}

Event<>& Language::LanguageInitialized()
{
    return S().initializedEvent;
}

Event<>& Language::LanguageChanged()
{
    return S().changedEvent;
}

void Language::OnTextsChanged(const QObject* owner, const std::function<void()>& refresh)
{
    // The change that the initialisation raises is left to the initialisation's own, deferred refresh.
    LanguageChanged().AddListener(owner, [refresh] {
        if (!S().initializing) {
            refresh();
        }
    });
    // The owner is also the timer's context, so a refresh still waiting is dropped when the owner
    // is destroyed.
    LanguageInitialized().AddListener(owner, [owner, refresh] { QTimer::singleShot(0, owner, refresh); });
}

QString Language::LoadedSource()
{
    return S().source;
}

// Bound labels and stored preferences are kept, but listeners are removed and have to be added
// again.
void Language::Reset()
{
    State& s = S();
    s.persistentPath.clear();
    s.resourcesPath.clear();
    s.initialized = false;
    s.strings.reset();
    s.languages.reset();
    s.selected.clear();
    s.fallback = QStringLiteral("en");
    s.source.clear();
    s.initializedEvent.RemoveAllListeners();
    s.changedEvent.RemoveAllListeners();
}

void Language::Bind(MultiLanguageTextObject* label)
{
    // The list holds plain pointers and owns nothing, so a label must be unbound before it is
    // destroyed.
    S().labels << label;
}

void Language::Unbind(MultiLanguageTextObject* label)
{
    S().labels.removeAll(label);
}

}  // namespace folivo
