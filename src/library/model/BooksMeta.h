#pragma once

#include "library/model/ContentDefinitions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace folivo::library {

// The catalogue "meta.json" and each book's content description "content.json", as the content sync mirrors
// them. Records are plain data with the JSON member names as field names. A text member that the file sets to
// null is a null QString (isNull), one that it leaves out keeps the default below; a list set to null reads as
// empty, and a null entry of a list of records stays in the list as a null pointer, so that callers can tell
// the file was damaged there. Every look-up skips null entries.

// A text that is not JSON, or that does not fit the records (a number where a text belongs, a null boolean,
// a "type" written as a number).
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
struct Vector2 {
    float x = 0;
    float y = 0;
};

// Maps target ids to other ids: book directories in the cover mapping, content ids in a content description.
struct TargetMappingObject {
    QStringList targetIds;
    QStringList associatedIds;
};

struct Picture {
    QString filename;
    QString previewImage;
    QString title;
    QString subtitle;
};
using PicturePtr = std::shared_ptr<Picture>;

// One media item of a chapter.
struct Content {
    ContentType type = ContentType::Unknown;
    QString typeIconImageOverride = QStringLiteral("");
    QString contentId;
    QString title;
    QString filename;
    QString previewImage;
    QString subtitlesFilename;
    QString androidExternalAppId;
    QString androidExternaAppClassName;  // sic: the member is spelled so in the files
    ScreenOrientation screenOrientation = ScreenOrientation::Unknown;
    QList<PicturePtr> pictures;

    // The mark that the pupil has used this item, kept per book in the preference store.
    bool WasContentUsed(const QString& publicationId) const;
    void SaveContentUsedState(bool used, const QString& publicationId, bool savePreferences = true) const;
    QString ContentUsedKey(const QString& publicationId) const;
};
using ContentPtr = std::shared_ptr<Content>;

struct Chapter {
    QString chaptername;
    QString foldername;
    float downloadSize = 0;  // megabytes
    QList<ContentPtr> contents;

    ContentPtr GetContentById(const QString& id) const;
    bool ChapterContentNeedsMarkerTextsEngine() const;
    bool ChapterContentNeedsAvallainEngine() const;
};
using ChapterPtr = std::shared_ptr<Chapter>;

struct ArContent {
    QString contentId;
    std::optional<Vector3> position;
    std::optional<Vector2> size;
};
using ArContentPtr = std::shared_ptr<ArContent>;

struct ArTarget {
    QString targetId;
    QList<ArContentPtr> arContents;

    // The content ids of the target's items in order; nothing when it has none.
    std::optional<QStringList> GetContentIds() const;
};
using ArTargetPtr = std::shared_ptr<ArTarget>;

struct ArContentActivatorTextInfo {
    QString languageId;
    QString customText;
    QString page;
};
using ArContentActivatorTextInfoPtr = std::shared_ptr<ArContentActivatorTextInfo>;

struct ArContentActivator {
    QString targetId;
    QList<ArContentActivatorTextInfoPtr> textInfos;
};
using ArContentActivatorPtr = std::shared_ptr<ArContentActivator>;
using TargetMappingPtr = std::shared_ptr<TargetMappingObject>;

// The root of "content.json".
struct BookContentData {
    QList<ArContentActivatorPtr> arContentActivators;
    QList<ChapterPtr> chapters;
    QList<ArTargetPtr> arTargets;
    QList<TargetMappingPtr> arTargetsContentMappings;

    // Null for an empty text; throws JsonReadError for a text that is not a fitting description.
    static std::shared_ptr<BookContentData> CreateFromString(const QString& text);
    // Null when the file is missing or empty; otherwise as CreateFromString (also throws for an unreadable file).
    static std::shared_ptr<BookContentData> CreateFromFile(const QString& filePath);

    ArTargetPtr GetArTargetById(const QString& id) const;
    ContentPtr GetContentById(const QString& id) const;
    // The mapping's own list, or null when no mapping names the target.
    const QStringList* GetContentIdsForTargetId(const QString& id) const;
};
using BookContentDataPtr = std::shared_ptr<BookContentData>;

// One book of the catalogue.
struct Publication {
    QString title = QStringLiteral("");
    QString subtitle = QStringLiteral("");
    QString scannedMultipleBooksTitle = QStringLiteral("");
    QString scannedMultipleBooksButton = QStringLiteral("");
    QString isbn = QStringLiteral("");
    QString subject = QStringLiteral("");
    QString color = QStringLiteral("000000");
    QString image = QStringLiteral("");
    QString directory = QStringLiteral("");
    QString categoryTitle = QStringLiteral("");
    QStringList schoolTypes;
    QStringList federalStates;
    bool authorityRequired = false;
    QString analyticsId = QStringLiteral("");
    QString minAppVersion = QStringLiteral("0.0.0");

    static bool IsPublicationInLibrary(const Publication& publication);
    static void SetPublicationInLibrary(const Publication& publication, bool isInLibrary);

    // The ISBN's digits alone, worked out once.
    QString GetIsbnAsNumber() const;

    // The content description set last, or an empty one made (and kept) on the first read.
    const BookContentDataPtr& BookContentData() const;
    void SetBookContentData(BookContentDataPtr data) { _bookContentData = std::move(data); }

private:
    mutable QString _isbnAsNumber;
    mutable BookContentDataPtr _bookContentData;
};
using PublicationPtr = std::shared_ptr<Publication>;

// The root of "meta.json".
struct BooksMetaData {
    QList<PublicationPtr> publications;

    // Null for an empty text; throws JsonReadError for a text that is not a fitting catalogue.
    static std::shared_ptr<BooksMetaData> CreateFromString(const QString& text);
};
using BooksMetaDataPtr = std::shared_ptr<BooksMetaData>;

}  // namespace folivo::library
