#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace folivo {

// Content types and orientations as the book's content description numbers them.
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

struct MediaPicture {
    QString filename;
    QString previewImage;
    QString title;
    QString subtitle;
};

// What a player needs of one media item: plain values that the opener fills from the item's view model.
struct MediaContent {
    ContentType type = ContentType::Unknown;
    QString contentId;
    QString title;
    QString bookDirectory;
    QString chapterFolder;
    QString contentFilename;
    QString subtitlesFilename;
    QString bookColor;          // "RRGGBB" of the book, as the catalogue gives it
    int screenOrientation = 0;  // of the content: Unknown 0, Portrait 1, Landscape 2, All 3
    QString androidExternalAppId;
    QString androidExternalAppClassName;
    QList<MediaPicture> pictures;
    // Called once the item counts as used; empty when nobody records it.
    std::function<void()> markUsed;
    // Called when the item's downloaded files turn out broken (a task without its configuration): the files are
    // checked against the disk and the chapter's download is offered again. Empty outside the library.
    std::function<void()> repairChapter;
};

}  // namespace folivo
