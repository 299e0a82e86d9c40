#pragma once

#include "library/model/BooksMeta.h"

#include <QString>

namespace folivo::library {

// Names that come from the catalogue or a content description end up in paths that are deleted or synced. A
// folder name must be one plain level; a file name may have levels but must stay below its folder.
bool IsSafeFolderName(const QString& name);
bool IsSafeRelativePath(const QString& path);

// The catalogue file read for use: null, with a log line, when it is missing, empty or unreadable.
BooksMetaDataPtr ReadCatalogueFile(const QString& filePath);

// A book's content description from its two copies: the book's own copy when it is newer than the catalogue's,
// else the catalogue's; nothing is read without the catalogue's copy. A copy that is empty or unreadable is
// logged and the other one is tried; when neither can be read, `held` stays.
BookContentDataPtr ReadBookContentData(const QString& catalogueCopy, const QString& bookCopy, BookContentDataPtr held);

}  // namespace folivo::library
