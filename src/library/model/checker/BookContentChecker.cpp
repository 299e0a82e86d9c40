/*
 * Compares the content description of the selected book with the files on the device and builds a
 * text report from the result. OnEnable prepares the button and empties the last report;
 * CheckContent then walks the chapters, and each check below it appends its own lines to
 * _checkedContentList and returns whether something was missing. The order of calls is the order
 * of lines, so a chapter's headline must be added before its contents are checked. The changed
 * signal is raised once at the end of a run, when text and flags fit together.
 */
#include "library/model/checker/BookContentChecker.h"

#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"

#include <QFileInfo>

namespace folivo::library {

namespace {

const QString kAllPresent = QStringLiteral("Alle offline Inhalte sind vorhanden.");
const QString kButton = QStringLiteral("Fehlende Buchinhalte anzeigen");
const QChar kBreak = QLatin1Char('\n');

bool IsWeblink(ContentType type)
{
    return type == ContentType::Weblink || type == ContentType::Weblink_ExternalView ||
           type == ContentType::Weblink_With_Close_Call || type == ContentType::Weblink_SteamingAssets;
}

}  // namespace

BookContentChecker::BookContentChecker(QObject* parent) : Component(parent)
{
}

void BookContentChecker::OnEnable()
{
    // A report from an earlier book must not stay visible when the view is opened again.
    _checkedContentList.clear();
    _listVisible = false;
    const PublicationViewModel* book = AppState::CurrentSelectedPublicationViewModel();
    if (book != nullptr && book->PublicationData()) {
        const Publication& p = *book->PublicationData();
        _checkButtonText =
            kButton + kBreak + QLatin1Char('(') + p.title + QStringLiteral(" / ") + p.subtitle + QLatin1Char(')');
        _checkButtonEnabled = true;
    } else {
        _checkButtonText = kButton + kBreak + QStringLiteral("(kein Buch gewählt)");
        _checkButtonEnabled = false;
    }
    emit changed();
}

void BookContentChecker::CheckContent()
{
    // Shown even without a selected book; the list is then empty.
    _listVisible = true;
    _checkedContentList.clear();
    const PublicationViewModel* book = AppState::CurrentSelectedPublicationViewModel();
    if (book == nullptr || !book->PublicationData()) {
        emit changed();
        return;
    }
    const Publication& publication = *book->PublicationData();
    bool anyDownloaded = false;
    bool allDownloaded = true;
    bool anythingMissing = false;
    for (const ChapterViewModel* chapterViewModel : book->ChapterButtonsList()) {
        if (chapterViewModel == nullptr || !chapterViewModel->Chapter()) {
            continue;
        }
        const Chapter& chapter = *chapterViewModel->Chapter();
        // Added whatever the chapter's state, so that the "not loaded" line below also stands
        // under a headline.
        AddChapterHeaderline(chapter);
        if (chapterViewModel->CurrentState() == ChapterViewModel::State::Downloaded) {
            anyDownloaded = true;
            // The check stands left of the || because it also writes the report; the other way
            // round, chapters after the first one with a gap would be skipped.
            anythingMissing = CheckContentForChapter(publication, chapter) || anythingMissing;
        } else {
            allDownloaded = false;
            _checkedContentList += kBreak + QStringLiteral("Kapitelinhalte nicht geladen!");
        }
    }
    _headlineVisible = anyDownloaded;
    if (!anyDownloaded) {
        // Replaces the headlines and "not loaded" lines gathered so far with a single sentence.
        _checkedContentList = QStringLiteral("Es wurden noch keine Inhalte geladen!");
    } else if ((allDownloaded && !anythingMissing) || _checkedContentList.isEmpty()) {
        // One sentence replaces the chapter list only when every chapter is loaded and complete.
        // With one complete chapter and one not loaded, the detailed list stays.
        _checkedContentList = kAllPresent;
    }
    emit changed();
}

bool BookContentChecker::CheckContentForChapter(const Publication& publication, const Chapter& chapter)
{
    bool missing = false;
    for (const ContentPtr& content : chapter.contents) {
        // Web links point to no file in the chapter's folder, so there is nothing to look up.
        if (!content || IsWeblink(content->type)) {
            continue;
        }
        if (content->type == ContentType::Picture) {
            // A picture content is checked through its list of pictures. As above, the call comes
            // first so that it runs even when something is already missing.
            missing = IsPicturesContentFileMissing(publication, chapter, *content) || missing;
            continue;
        }
        // All three run, so that each missing file gets its own line.
        const bool file = IsContentFileOrFolderMissing(publication, chapter, content->filename);
        const bool preview =
            IsContentFileMissing(publication, chapter, content->previewImage, QStringLiteral("previewImage"));
        const bool subtitles =
            IsContentFileMissing(publication, chapter, content->subtitlesFilename, QStringLiteral("subtitlesFilename"));
        missing = file || preview || subtitles || missing;
    }
    if (!missing) {
        // Closes the chapter's section, so that a headline without gaps does not stand alone.
        _checkedContentList += kBreak + kAllPresent;
    }
    return missing;
}

bool BookContentChecker::IsPicturesContentFileMissing(const Publication& publication, const Chapter& chapter,
                                                      const Content& content)
{
    bool missing = false;
    for (const PicturePtr& picture : content.pictures) {
        if (!picture) {
            continue;
        }
        // Both results are fetched before they are combined, so a picture lacking its file and its
        // preview gets two lines.
        const bool file =
            IsContentFileMissing(publication, chapter, picture->filename, QStringLiteral("picture.filename"));
        const bool preview =
            IsContentFileMissing(publication, chapter, picture->previewImage, QStringLiteral("picture.previewImage"));
        missing = file || preview || missing;
    }
    return missing;
}

bool BookContentChecker::IsLookupSafe(const Publication& publication, const Chapter& chapter, const QString& name)
{
    // All three parts go into the path, so each is checked: the two folders as single levels, the
    // name as a path that may have levels, such as "images/a.png".
    return IsSafeFolderName(publication.directory) && IsSafeFolderName(chapter.foldername) && IsSafeRelativePath(name);
}

bool BookContentChecker::IsContentFileOrFolderMissing(const Publication& publication, const Chapter& chapter,
                                                      const QString& filename)
{
    // An empty name means that the description names no file here, which is no gap.
    if (filename.isEmpty()) {
        return false;
    }
    // An unsafe name skips the lookup and falls through to the report as missing.
    if (IsLookupSafe(publication, chapter, filename)) {
        const QFileInfo mirror(GetContentPath(publication, chapter, filename, false));
        const QFileInfo unzipped(GetContentPath(publication, chapter, filename, true));
        // The name may stand for a file or a folder, and either the mirror or the unzipped copy is
        // enough.
        if (mirror.isFile() || unzipped.isFile() || mirror.isDir() || unzipped.isDir()) {
            return false;
        }
    }
    AddMissingFile(chapter.chaptername + QLatin1Char('/') + filename, QString());
    return true;
}

bool BookContentChecker::IsContentFileMissing(const Publication& publication, const Chapter& chapter,
                                              const QString& filename, const QString& jsonProp)
{
    if (filename.isEmpty()) {
        return false;
    }
    // The order matters: no path is built from the names until they have passed the check. Unlike
    // the check above, a folder of this name does not count.
    if (IsLookupSafe(publication, chapter, filename) &&
        (QFileInfo(GetContentPath(publication, chapter, filename, false)).isFile() ||
         QFileInfo(GetContentPath(publication, chapter, filename, true)).isFile())) {
        return false;
    }
    AddMissingFile(chapter.chaptername + QLatin1Char('/') + filename, jsonProp);
    return true;
}

QString BookContentChecker::GetContentPath(const Publication& publication, const Chapter& chapter,
                                           const QString& contentName, bool checkUnzipPath)
{
    // The same chapter has two folders, one for the mirrored files and one for the unzipped ones;
    // the callers ask for both.
    const QString folder =
        checkUnzipPath ? IOConfig::GetLocalUnzippedBookChapterDirectory(publication.directory, chapter.foldername)
                       : IOConfig::GetLocalBookChapterDirectory(publication.directory, chapter.foldername);
    return IOConfig::Join(folder, contentName);
}

void BookContentChecker::AddChapterHeaderline(const Chapter& chapter)
{
    const QString header = QStringLiteral("<b><u>") + chapter.chaptername + QStringLiteral(" :</u></b>");
    if (_checkedContentList.isEmpty()) {
        // The first headline follows one line break, each later one two, which leaves a blank line
        // between chapters.
        _checkedContentList = kBreak + header;
    } else {
        _checkedContentList += kBreak;
        _checkedContentList += kBreak + header;
    }
}

void BookContentChecker::AddMissingFile(const QString& file, const QString& jsonProp)
{
    // With a property name the line reads like "previewImage : Chapter 1/cover.png", without one
    // just "Chapter 1/cover.png". The first part of the path is the chapter's display name, not
    // its folder.
    const QString line = jsonProp.isEmpty() ? file : jsonProp + QStringLiteral(" : ") + file;
    if (_checkedContentList.isEmpty()) {
        _checkedContentList = line;
    } else {
        _checkedContentList += kBreak + line;
    }
}

}  // namespace folivo::library
