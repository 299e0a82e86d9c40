#include "tracking/TrackerHelpers.h"

#include "platform/device/Device.h"
#include "tracking/CryptoExtensions.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <array>
#include <utility>

namespace folivo::tracking {

namespace {

struct LanguageCode {
    const char* name;
    const char* iso;  // the ISO 639-1 code that names the language on this platform
    const char* locale;
};

// The tracking services' locale codes. Afrikaans, Greek, Korean, Vietnamese and simplified Chinese carry their
// standard codes.
constexpr std::array<LanguageCode, 46> kLanguages{{
    {"Afrikaans", "af", "af"},
    {"Arabic", "ar", "ar"},
    {"Basque", "eu", "eu"},
    {"Belarusian", "be", "be"},
    {"Bulgarian", "bg", "bg"},
    {"Catalan", "ca", "ca"},
    {"Chinese", "zh", "zh-cn"},
    {"ChineseSimplified", "zh-hans", "zh-cn"},
    {"ChineseTraditional", "zh-hant", "zh-tw"},
    {"Czech", "cs", "cs"},
    {"Danish", "da", "da"},
    {"Dutch", "nl", "nl-nl"},
    {"English", "en", "en-us"},
    {"Estonian", "et", "et"},
    {"Faroese", "fo", "fo"},
    {"Finnish", "fi", "fi"},
    {"French", "fr", "fr-fr"},
    {"German", "de", "de-de"},
    {"Greek", "el", "el"},
    {"Hebrew", "he", "he"},
    {"Hungarian", "hu", "hu"},
    {"Icelandic", "is", "is"},
    {"Indonesian", "id", "id"},
    {"Italian", "it", "it-it"},
    {"Japanese", "ja", "ja"},
    {"Korean", "ko", "ko"},
    {"Latvian", "lv", "lv"},
    {"Lithuanian", "lt", "lt"},
    {"Norwegian", "no", "no-no"},
    {"Polish", "pl", "pl"},
    {"Portuguese", "pt", "pt-pt"},
    {"Romanian", "ro", "ro"},
    {"Russian", "ru", "ru"},
    {"SerboCroatian", "sh", "sr-sp"},
    {"Slovak", "sk", "sk"},
    {"Slovenian", "sl", "sl"},
    {"Spanish", "es", "es-es"},
    {"Swedish", "sv", "sv-se"},
    {"Thai", "th", "th"},
    {"Turkish", "tr", "tr"},
    {"Ukrainian", "uk", "uk"},
    {"Vietnamese", "vi", "vi"},
    // Other codes by which platforms name the same languages.
    {"ChineseSimplified", "zh-cn", "zh-cn"},
    {"ChineseTraditional", "zh-tw", "zh-tw"},
    {"Norwegian", "nb", "no-no"},
    {"SerboCroatian", "sr", "sr-sp"},
}};

// The Android part of the user agent by API level.
QString AndroidPart(int level)
{
    static const QHash<int, QString> versions{
        {16, QStringLiteral("4.1")}, {17, QStringLiteral("4.2")},  {18, QStringLiteral("4.3")},
        {19, QStringLiteral("4.4")}, {20, QStringLiteral("4.4W")}, {21, QStringLiteral("5.0")},
        {22, QStringLiteral("5.1")}, {23, QStringLiteral("6.0")},  {24, QStringLiteral("7.0")},
        {25, QStringLiteral("7.1")}, {26, QStringLiteral("8.0")},  {27, QStringLiteral("8.1")},
        {28, QStringLiteral("9.0")}, {29, QStringLiteral("10.0")}, {30, QStringLiteral("11.0")},
    };
    QString version;
    if (level < 16) {
        version = QStringLiteral("<4.1");
    } else if (level > 30) {
        version = QStringLiteral(">11.0");
    } else {
        version = versions.value(level);
    }
    return QStringLiteral("(Linux; U; Android ") + version + QStringLiteral("; ");
}

}  // namespace

QString TrackerHelpers::RuntimeName()
{
    return QStringLiteral("Qt");
}

QString TrackerHelpers::RuntimeVersion()
{
    return QString::fromLatin1(qVersion());
}

QString TrackerHelpers::GetUserAgent()
{
    const Device& device = Device::Current();
    return UserAgentFor(device.OperatingSystem(), device.Model());
}

QString TrackerHelpers::UserAgentFor(const QString& operatingSystem, const QString& model)
{
    static const QRegularExpression apiLevel(QStringLiteral("API-(\\d\\d)"));
    QString agent = QStringLiteral("Mozilla 5.0 ");
    const QRegularExpressionMatch match = apiLevel.match(operatingSystem);
    if (match.hasMatch()) {
        agent += AndroidPart(match.captured(1).toInt()) + model + QStringLiteral(")");
    }
    agent += QStringLiteral(" ") + RuntimeName() + QStringLiteral(" ") + RuntimeVersion();
    while (agent.contains(QStringLiteral("  "))) {
        agent.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return agent;
}

QString TrackerHelpers::GetLocaleFromSystemLanguage()
{
    return LocaleFor(Device::Current().SystemLanguage());
}

QString TrackerHelpers::LocaleFor(const QString& language)
{
    const QString iso = language.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    for (const LanguageCode& entry : kLanguages) {
        if (language == QLatin1String(entry.name) || iso == QLatin1String(entry.iso)) {
            return QString::fromLatin1(entry.locale);
        }
    }
    return QStringLiteral("unknown");
}

QString TrackerHelpers::GetGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString TrackerHelpers::GetSha1Guid(int length)
{
    const QString sha = CryptoExtensions::ToSha1(QUuid::createUuid().toRfc4122());
    return sha.left(std::max(0, std::min(length, 40)));
}

QString TrackerHelpers::Base64Encode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString TrackerHelpers::Base64Decode(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

}  // namespace folivo::tracking
