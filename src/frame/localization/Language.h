#pragma once

#include "platform/scene/Event.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace folivo {

class MultiLanguageTextObject;

// One language of the language file.
struct LanguageInfo {
    QString id;           // such as "de"
    QString displayName;  // such as "Deutsch"
    bool operator==(const LanguageInfo&) const = default;
};

// The app's texts in the user's language, from one XML file: <languages><language id displayName><string id>.
// A downloaded copy in the mirror wins over the built-in one when it is there and not empty; a downloaded copy
// that is malformed or repeats a key is logged and the built-in copy is used. The first use initialises it:
// the stored choice ("LanguageSetByUser"), else "de" on a German system and "en" otherwise.
class Language {
public:
    // The text of `key` in the selected language, each "\n" pair turned into a newline; empty when the key is
    // missing; no text at all (nullopt) while no language file could be loaded.
    static std::optional<QString> GetText(const QString& key);
    // GetText, or `fallback` while there is no text at all.
    static QString Text(const QString& key, const QString& fallback = {});
    static QString GetSelectedLanguage();
    static QList<LanguageInfo> GetAvailableLanguages();
    // Selects a language, stores the choice, reloads and raises LanguageChanged. Before initialisation it
    // only initialises.
    static void SetLanguage(const QString& languageId);
    // Reloads the file and refreshes every bound label.
    static void Update();
    static void Initialize();
    static bool IsInitialized();

    static void SetResourcesXmlPath(const QString& path);
    static void SetPersistantXmlPath(const QString& path);
    static QString FallbackLanguage();
    static void SetFallbackLanguage(const QString& id);

    static Event<>& LanguageInitialized();
    static Event<>& LanguageChanged();
    // Calls `refresh` (for as long as `owner` lives) whenever the texts may read differently: at once on a change
    // of language, and on the next turn of the event loop after the initialisation. The first read of a text
    // initialises the language, often inside a QML binding that would otherwise see its own input change.
    static void OnTextsChanged(const QObject* owner, const std::function<void()>& refresh);

    // Back to the state before the first use (paths, table, selection); the app itself never needs it.
    static void Reset();

    // Which copy the last successful load read: "downloaded", "built-in" or empty.
    static QString LoadedSource();

private:
    friend class MultiLanguageTextObject;
    static void Bind(MultiLanguageTextObject* label);
    static void Unbind(MultiLanguageTextObject* label);
};

}  // namespace folivo
