#pragma once

#include "media/player/MediaContent.h"

#include <QString>

namespace folivo {

// Where a book's media lie in the data folder: the mirrored tree under "files" and the extracted archives
// under "unzippedFiles". A name that is absolute or leads out of its book's folder gives no path at all, so
// that content data can never make the app open, share, write or delete a file elsewhere.
class MediaPaths {
public:
    static void SetDataRoot(const QString& root);  // the folder "data" under the app's data folder
    static QString DataRoot();

    static QString BookFolder(const QString& book);          // <data>/files/books/<book>
    static QString UnzippedBookFolder(const QString& book);  // <data>/unzippedFiles/books/<book>
    static QString ChapterFolder(const QString& book, const QString& chapter);
    static QString UnzippedChapterFolder(const QString& book, const QString& chapter);

    // folder / name when it stays inside `limit`; empty otherwise.
    static QString Inside(const QString& limit, const QString& folder, const QString& name);
    // Whether an existing or future path lies inside the folder, links followed.
    static bool IsInside(const QString& path, const QString& folder);

    // The chapter's file of that name: the mirrored one when it exists, else the extracted one.
    static QString ContentFile(const MediaContent& content, const QString& name);
};

}  // namespace folivo
