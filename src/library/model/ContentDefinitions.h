#pragma once

#include <QString>

#include <optional>

namespace folivo::library {

// How a media item is opened. The numbers are those of the content descriptions.
enum class ContentType {
    Unknown = 0,
    Audio = 1,
    PDF = 2,
    Video = 3,
    HTML_Local = 4,
    HTML_Local_Avallain = 5,
    HTML_Local_ExternalView = 6,
    HTML_Local_GeoGebra = 7,
    HTML_Local_Marker = 8,
    HTML_Local_With_Close_Call = 9,
    Weblink = 10,
    Weblink_ExternalView = 11,
    Weblink_With_Close_Call = 12,
    Weblink_SteamingAssets = 13,
    PDF_PLUGIN_LOCAL = 14,
    Picture = 15,
    NativeShare = 16,
};

enum class ScreenOrientation { Unknown = 0, Portrait = 1, Landscape = 2, All = 3 };

// The names of the type icons; a content may name one to replace its type's icon.
enum class TypeIconImage {
    Undefined = 0,
    Audio = 1,
    Video = 2,
    Interactive = 3,
    ExternalLink = 4,
    Weblink = 5,
    PDF = 6,
    Picture = 7,
    PictureGalery = 8,
    EMail = 9,
    Newspaper1 = 10,
    Newspaper2 = 11,
    TextAndImage = 12,
    GeoGebra = 13,
};

namespace ContentDefinitions {

QString Name(ContentType type);
QString Name(ScreenOrientation orientation);
QString Name(TypeIconImage icon);

// A name (any letter case) or a whole number of the enumeration; nothing when the text is neither.
std::optional<ContentType> ParseType(const QString& text);
std::optional<ScreenOrientation> ParseOrientation(const QString& text);
// Exact names only, as the icon look-ups compare them.
std::optional<TypeIconImage> IconByExactName(const QString& text);

// The readers of "type" and "screenOrientation": a text that names no value gives Unknown and one log line.
ContentType ReadType(const QString& text);
ScreenOrientation ReadOrientation(const QString& text);

}  // namespace ContentDefinitions

}  // namespace folivo::library
