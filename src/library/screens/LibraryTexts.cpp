/*
 * Gives QML the language texts through one shared object. Each change of texts raises a revision
 * number, and bindings that pass it as an argument are evaluated again; the methods themselves
 * ignore its value.
 */
#include "library/screens/LibraryTexts.h"

#include "frame/localization/Language.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace folivo::library {

LibraryTexts::LibraryTexts(QObject* parent) : QObject(parent)
{
    auto bump = [this] {
        ++_revision;
        emit revisionChanged();
    };
    Language::OnTextsChanged(this, bump);
}

LibraryTexts* LibraryTexts::create(QQmlEngine*, QJSEngine*)
{
    static LibraryTexts* instance = new LibraryTexts();
    // Without this the engine would own the static instance and delete it on its own shutdown.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QString LibraryTexts::LanguageId() const
{
    return Language::GetSelectedLanguage();
}

QString LibraryTexts::Text(const QString& key)
{
    const QString text = Language::Text(key);
    return text.isEmpty() ? key : text;
}

QString LibraryTexts::count(const QString& key, int number, int) const
{
    QString text = get(key);
    return text.replace(QStringLiteral("XX"), QString::number(number));
}

QVariantList LibraryTexts::paragraphs(const QString& key, int) const
{
    QVariantList out;
    for (const QString& paragraph : get(key).split(QStringLiteral("\n\n"))) {
        // At most 59 characters and no full stop make a heading: "Your data" is one, "See below."
        // is not.
        const bool heading = paragraph.size() < 60 && !paragraph.contains(QLatin1Char('.'));
        out << QVariantMap{{QStringLiteral("text"), paragraph}, {QStringLiteral("heading"), heading}};
    }
    return out;
}

}  // namespace folivo::library
