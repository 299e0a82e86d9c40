#include "library/screens/LibraryTexts.h"

#include "frame/localization/Language.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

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

QString LibraryTexts::countOf(const QString& oneKey, const QString& manyKey, int number, int) const
{
    return count(number == 1 ? oneKey : manyKey, number);
}

QVariantList LibraryTexts::paragraphs(const QString& key, int) const
{
    QVariantList out;
    for (const QString& paragraph : get(key).split(QStringLiteral("\n\n"))) {
        const bool heading = paragraph.size() < 60 && !paragraph.contains(QLatin1Char('.'));
        out << QVariantMap{{QStringLiteral("text"), paragraph}, {QStringLiteral("heading"), heading}};
    }
    return out;
}

int LibraryTexts::runningPercent(double progress)
{
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return std::max(1, static_cast<int>(std::lround(p * 100.0)));
}

}  // namespace folivo::library
