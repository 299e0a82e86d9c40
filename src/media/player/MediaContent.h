#pragma once

#include "library/model/ContentDefinitions.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace folivo {

// The players open a content by the type that its book's content description gives it.
using library::ContentType;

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
