/*
 * Turns catalogue and content description texts into records and answers look-ups on them.
 * CreateFromString parses the whole text to a root object, then pairs each list with the Bind
 * function that copies the members of its records. The look-ups by id walk the lists in order and
 * take the first match. The marks for used items and for books in the library are not part of the
 * records: they live in the preference store under keys built from ids and directories.
 */
#include "library/model/BooksMeta.h"

#include "frame/util/StringUtil.h"
#include "library/model/JsonFields.h"
#include "platform/prefs/PreferenceStore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace folivo::library {

namespace {

void BindPicture(const JsonFields& f, Picture& p)
{
    f.Text("filename", p.filename);
    f.Text("previewImage", p.previewImage);
    f.Text("title", p.title);
    f.Text("subtitle", p.subtitle);
}

void BindContent(const JsonFields& f, Content& c)
{
    f.Enum("type", c.type, &ContentDefinitions::ReadType);
    f.Text("typeIconImageOverride", c.typeIconImageOverride);
    f.Text("contentId", c.contentId);
    f.Text("title", c.title);
    f.Text("filename", c.filename);
    f.Text("previewImage", c.previewImage);
    f.Text("subtitlesFilename", c.subtitlesFilename);
    f.Text("androidExternalAppId", c.androidExternalAppId);
    f.Text("androidExternaAppClassName", c.androidExternaAppClassName);
    f.Enum("screenOrientation", c.screenOrientation, &ContentDefinitions::ReadOrientation);
    f.RecordList<Picture>("pictures", c.pictures, BindPicture);
}

void BindChapter(const JsonFields& f, Chapter& c)
{
    f.Text("chaptername", c.chaptername);
    f.Text("foldername", c.foldername);
    f.Number("downloadSize", c.downloadSize);
    f.RecordList<Content>("contents", c.contents, BindContent);
}

void BindArContent(const JsonFields& f, ArContent& c)
{
    f.Text("contentId", c.contentId);
    // Read into a local first, so the optional is filled only when the file has an object here: a
    // missing or null position stays unset, while {"x": 1} gives (1, 0, 0).
    Vector3 position;
    if (f.Object("position", [&](const JsonFields& p) {
            p.Number("x", position.x);
            p.Number("y", position.y);
            p.Number("z", position.z);
        })) {
        c.position = position;
    }
    Vector2 size;
    if (f.Object("size", [&](const JsonFields& s) {
            s.Number("x", size.x);
            s.Number("y", size.y);
        })) {
        c.size = size;
    }
}

void BindArTarget(const JsonFields& f, ArTarget& t)
{
    f.Text("targetId", t.targetId);
    f.RecordList<ArContent>("arContents", t.arContents, BindArContent);
}

void BindTextInfo(const JsonFields& f, ArContentActivatorTextInfo& t)
{
    f.Text("languageId", t.languageId);
    f.Text("customText", t.customText);
    f.Text("page", t.page);
}

void BindActivator(const JsonFields& f, ArContentActivator& a)
{
    f.Text("targetId", a.targetId);
    f.RecordList<ArContentActivatorTextInfo>("textInfos", a.textInfos, BindTextInfo);
}

void BindMapping(const JsonFields& f, TargetMappingObject& m)
{
    f.TextList("targetIds", m.targetIds);
    f.TextList("associatedIds", m.associatedIds);
}

void BindPublication(const JsonFields& f, Publication& p)
{
    f.Text("title", p.title);
    f.Text("subtitle", p.subtitle);
    f.Text("scannedMultipleBooksTitle", p.scannedMultipleBooksTitle);
    f.Text("scannedMultipleBooksButton", p.scannedMultipleBooksButton);
    f.Text("isbn", p.isbn);
    f.Text("subject", p.subject);
    f.Text("color", p.color);
    f.Text("image", p.image);
    f.Text("directory", p.directory);
    f.Text("categoryTitle", p.categoryTitle);
    f.TextList("schoolTypes", p.schoolTypes);
    f.TextList("federalStates", p.federalStates);
    f.Boolean("authorityRequired", p.authorityRequired);
    f.Text("analyticsId", p.analyticsId);
    f.Text("minAppVersion", p.minAppVersion);
}

PreferenceStore& Prefs()
{
    return PreferenceStore::Instance();
}

}  // namespace

// Joins book and item, since the mark is kept per book: "bio5" and item "12" give
// "contentUsed_bio5_12". With another format the marks already stored would no longer be found.
QString Content::ContentUsedKey(const QString& publicationId) const
{
    return QStringLiteral("contentUsed_") + publicationId + QLatin1Char('_') + contentId;
}

bool Content::WasContentUsed(const QString& publicationId) const
{
    return Prefs().GetInt(ContentUsedKey(publicationId), 0) == 1;
}

void Content::SaveContentUsedState(bool used, const QString& publicationId, bool savePreferences) const
{
    if (used) {
        Prefs().SetInt(ContentUsedKey(publicationId), 1);
    } else {
        // Deleting is enough to unmark, because WasContentUsed reads a missing key as 0.
        Prefs().DeleteKey(ContentUsedKey(publicationId));
    }
    if (savePreferences) {
        Prefs().Save();
    }
}

ContentPtr Chapter::GetContentById(const QString& id) const
{
    for (const ContentPtr& c : contents) {
        // A null QString compares equal to an empty one, so without the isNull test an item with
        // no id would be found when asked for an empty id.
        if (c && !c->contentId.isNull() && c->contentId == id) {
            return c;
        }
    }
    return nullptr;
}

namespace {
bool AnyContentOfType(const QList<ContentPtr>& contents, ContentType type)
{
    return std::any_of(contents.begin(), contents.end(), [type](const ContentPtr& c) { return c && c->type == type; });
}
}  // namespace

bool Chapter::ChapterContentNeedsMarkerTextsEngine() const
{
    return AnyContentOfType(contents, ContentType::HTML_Local_Marker);
}

bool Chapter::ChapterContentNeedsAvallainEngine() const
{
    return AnyContentOfType(contents, ContentType::HTML_Local_Avallain);
}

std::optional<QStringList> ArTarget::GetContentIds() const
{
    if (arContents.isEmpty()) {
        return std::nullopt;
    }
    QStringList ids;
    ids.reserve(arContents.size());
    for (const ArContentPtr& c : arContents) {
        // A null entry has no id; the list keeps its place so that the order of the others is the file's.
        ids.append(c ? c->contentId : QString());
    }
    return ids;
}

std::shared_ptr<BookContentData> BookContentData::CreateFromString(const QString& text)
{
    if (text.isEmpty()) {
        return nullptr;
    }
    // The path starts empty, so error messages begin with the member name. ParseObject throws
    // before any record exists, and a throw from a later list drops the half-filled data with it.
    const JsonFields root(JsonFields::ParseObject(text), QString());
    auto data = std::make_shared<BookContentData>();
    root.RecordList<ArContentActivator>("arContentActivators", data->arContentActivators, BindActivator);
    root.RecordList<Chapter>("chapters", data->chapters, BindChapter);
    root.RecordList<ArTarget>("arTargets", data->arTargets, BindArTarget);
    root.RecordList<TargetMappingObject>("arTargetsContentMappings", data->arTargetsContentMappings, BindMapping);
    return data;
}

std::shared_ptr<BookContentData> BookContentData::CreateFromFile(const QString& filePath)
{
    QFile file(filePath);
    // A file that exists but cannot be opened passes this test and goes on to the throw, so
    // callers can tell it from a book without a description.
    if (!QFileInfo(filePath).isFile()) {
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw JsonReadError(
            QStringLiteral("%1 could not be opened: %2").arg(filePath, file.errorString()).toStdString());
    }
    return CreateFromString(QString::fromUtf8(file.readAll()));
}

ArTargetPtr BookContentData::GetArTargetById(const QString& id) const
{
    for (const ArTargetPtr& t : arTargets) {
        if (t && !t->targetId.isNull() && t->targetId == id) {
            return t;
        }
    }
    return nullptr;
}

ContentPtr BookContentData::GetContentById(const QString& id) const
{
    for (const ChapterPtr& chapter : chapters) {
        if (chapter) {
            if (ContentPtr c = chapter->GetContentById(id)) {
                return c;
            }
        }
    }
    return nullptr;
}

// Points into the mapping itself, so the result is valid only while this object lives and its
// mappings stay unchanged. If two mappings name the target, the first one counts and their lists
// are not merged.
const QStringList* BookContentData::GetContentIdsForTargetId(const QString& id) const
{
    for (const TargetMappingPtr& m : arTargetsContentMappings) {
        if (m && m->targetIds.contains(id)) {
            return &m->associatedIds;
        }
    }
    return nullptr;
}

namespace {
// The flag hangs on the directory alone: "bio5" gives "bio5_IsInLibrary", and two records with the
// same directory share it.
QString LibraryKey(const Publication& publication)
{
    return publication.directory + QStringLiteral("_IsInLibrary");
}
}  // namespace

bool Publication::IsPublicationInLibrary(const Publication& publication)
{
    return Prefs().GetInt(LibraryKey(publication), 0) == 1;
}

void Publication::SetPublicationInLibrary(const Publication& publication, bool isInLibrary)
{
    Prefs().SetInt(LibraryKey(publication), isInLibrary ? 1 : 0);
    Prefs().Save();
}

// Caches the digits on first use, so isbn must be set before the first call; "978-3-12" gives
// "978312". With no digits nothing is cached and the work is repeated on the next call.
QString Publication::GetIsbnAsNumber() const
{
    if (_isbnAsNumber.isEmpty()) {
        const QString digits = StringUtil::RemoveAllSignsExceptNumbers(isbn);
        if (!digits.isEmpty()) {
            _isbnAsNumber = digits;
        }
    }
    // A cache that was never filled is a null QString; callers get a non-null empty text instead.
    return _isbnAsNumber.isNull() ? QStringLiteral("") : _isbnAsNumber;
}

// Returns a reference to the stored pointer, so it shows whatever SetBookContentData puts there
// later; copy the shared_ptr to hold on to the present data. After null has been set, the next
// call creates a fresh empty description.
const BookContentDataPtr& Publication::BookContentData() const
{
    if (!_bookContentData) {
        // Inside Publication the bare name means this method, so the type needs its namespace.
        _bookContentData = std::make_shared<library::BookContentData>();
    }
    return _bookContentData;
}

std::shared_ptr<BooksMetaData> BooksMetaData::CreateFromString(const QString& text)
{
    if (text.isEmpty()) {
        return nullptr;
    }
    // An object without "publications" gives a catalogue with an empty list, not null, so null
    // stands for an empty text alone.
    const JsonFields root(JsonFields::ParseObject(text), QString());
    auto data = std::make_shared<BooksMetaData>();
    root.RecordList<Publication>("publications", data->publications, BindPublication);
    return data;
}

}  // namespace folivo::library
