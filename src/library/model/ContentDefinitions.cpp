/*
 * Translates between enumeration values and their names by position in three tables. ParseName
 * does the tolerant reading of types and orientations; ReadType and ReadOrientation sit on top of
 * it and turn a failed parse into Unknown plus a warning, so one odd value does not stop a whole
 * file from being read. Icons go another way, through an exact comparison.
 */
#include "library/model/ContentDefinitions.h"

#include "platform/core/Log.h"

#include <array>

namespace folivo::library::ContentDefinitions {

namespace {

// The index is the enum value: "HTML_Local_Marker" stands at 8, as in ContentType. A new value
// needs its name at the same position and the array size raised, or names and numbers drift apart.
constexpr std::array<const char*, 17> kTypeNames = {
    "Unknown",
    "Audio",
    "PDF",
    "Video",
    "HTML_Local",
    "HTML_Local_Avallain",
    "HTML_Local_ExternalView",
    "HTML_Local_GeoGebra",
    "HTML_Local_Marker",
    "HTML_Local_With_Close_Call",
    "Weblink",
    "Weblink_ExternalView",
    "Weblink_With_Close_Call",
    "Weblink_SteamingAssets",
    "PDF_PLUGIN_LOCAL",
    "Picture",
    "NativeShare",
};
constexpr std::array<const char*, 4> kOrientationNames = {"Unknown", "Portrait", "Landscape", "All"};
constexpr std::array<const char*, 14> kIconNames = {
    "Undefined", "Audio",         "Video", "Interactive", "ExternalLink", "Weblink",      "PDF",
    "Picture",   "PictureGalery", "EMail", "Newspaper1",  "Newspaper2",   "TextAndImage", "GeoGebra",
};

// Trims, then tries a number, then the names without regard to case. With kTypeNames, " 4 " and
// "html_local" both give 4; "17" gives nothing, because the 17 names cover 0 to 16.
template <size_t N>
std::optional<int> ParseName(const std::array<const char*, N>& names, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    if (isNumber) {
        // Only numbers that stand for a value: anything else would reach the players as a type nobody knows.
        if (number >= 0 && number < static_cast<int>(N)) {
            return number;
        }
        return std::nullopt;
    }
    for (size_t i = 0; i < N; ++i) {
        if (trimmed.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

QString Name(ContentType type)
{
    // A negative value becomes a huge size_t, so the one comparison guards both ends; a value
    // outside the table is written as its number.
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? QString::fromLatin1(kTypeNames[i]) : QString::number(static_cast<int>(type));
}

QString Name(ScreenOrientation orientation)
{
    const auto i = static_cast<size_t>(orientation);
    return i < kOrientationNames.size() ? QString::fromLatin1(kOrientationNames[i])
                                        : QString::number(static_cast<int>(orientation));
}

QString Name(TypeIconImage icon)
{
    const auto i = static_cast<size_t>(icon);
    return i < kIconNames.size() ? QString::fromLatin1(kIconNames[i]) : QString::number(static_cast<int>(icon));
}

std::optional<ContentType> ParseType(const QString& text)
{
    const auto v = ParseName(kTypeNames, text);
    return v ? std::optional(static_cast<ContentType>(*v)) : std::nullopt;
}

std::optional<ScreenOrientation> ParseOrientation(const QString& text)
{
    const auto v = ParseName(kOrientationNames, text);
    return v ? std::optional(static_cast<ScreenOrientation>(*v)) : std::nullopt;
}

std::optional<TypeIconImage> IconByExactName(const QString& text)
{
    // No trimming and no numbers: "Audio" gives the icon, "audio" and "1" give nothing.
    for (size_t i = 0; i < kIconNames.size(); ++i) {
        if (text == QLatin1String(kIconNames[i])) {
            return static_cast<TypeIconImage>(i);
        }
    }
    return std::nullopt;
}

ContentType ReadType(const QString& text)
{
    // The texts "Unknown" and "0" parse like the others, so they give Unknown without a warning.
    if (const auto type = ParseType(text)) {
        return *type;
    }
    Log::Warning(QStringLiteral("Enum Parse of value ") + text +
                 QStringLiteral(" failed-- > return ContentDefinitions.Type.Unkown"));
    return ContentType::Unknown;
}

ScreenOrientation ReadOrientation(const QString& text)
{
    if (const auto orientation = ParseOrientation(text)) {
        return *orientation;
    }
    Log::Warning(QStringLiteral("Enum Parse of value ") + text +
                 QStringLiteral(" failed-- > return ContentDefinitions.ScreenOrientation.Unkown"));
    return ScreenOrientation::Unknown;
}

}  // namespace folivo::library::ContentDefinitions
