/*
 * Checks how catalogues and content descriptions are read from JSON, and the preferences and name
 * checks around them. The parsing tests pass a fixture or an inline text to CreateFromString and
 * inspect the records. Damaged text surfaces there as JsonReadError, while the file readers turn
 * the same damage into a log line and return null or the value already held. The file tests write
 * their own input, sometimes repeatedly, so the order of writes and time changes within a test
 * matters.
 */
#include "LibraryTestSupport.h"
#include "frame/settings/IOConfig.h"
#include "library/model/BooksMeta.h"
#include "library/model/MirrorFiles.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QThread>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;
using folivo::test::Fixture;
using folivo::test::WriteFile;

namespace {

class Records : public test::LibraryTest {};

}  // namespace

TEST_F(Records, CatalogueBindsMembersKeepsDefaultsAndIgnoresTheUnknown)
{
    const auto meta = BooksMetaData::CreateFromString(Fixture(QStringLiteral("meta.json")));
    ASSERT_TRUE(meta);
    // ASSERT rather than EXPECT, because the lines below index and dereference the entries; a
    // shorter list has to end the test here.
    ASSERT_EQ(meta->publications.size(), 3);
    const Publication& a = *meta->publications[0];
    EXPECT_EQ(a.title, "Zahlenwege 5");
    EXPECT_EQ(a.color, "1A2B3C");
    EXPECT_EQ(a.schoolTypes, QStringList({"Gymnasium", "Gesamtschule"}));
    EXPECT_TRUE(a.authorityRequired);
    EXPECT_EQ(a.minAppVersion, "3.2.0");
    EXPECT_EQ(a.GetIsbnAsNumber(), "9783123456789");

    // A null entry stays as null so that its reader can report it.
    EXPECT_EQ(meta->publications[1], nullptr);

    // Names that differ only in letter case still bind; a null text is null, an absent one keeps its default.
    const Publication& b = *meta->publications[2];
    EXPECT_EQ(b.title, "Lesefreunde 3");
    EXPECT_EQ(b.directory, "lesefreunde3");
    // isNull tells a null text from an empty one, which a comparison with "" would not, as QString
    // treats both as equal to it.
    EXPECT_TRUE(b.subject.isNull());
    EXPECT_TRUE(b.schoolTypes.isEmpty());
    EXPECT_EQ(b.color, "000000");
    EXPECT_EQ(b.minAppVersion, "0.0.0");
    EXPECT_FALSE(b.authorityRequired);
    // Without an ISBN the result is an empty text rather than an error.
    EXPECT_EQ(b.GetIsbnAsNumber(), "");
}

TEST_F(Records, BadCataloguesFailTheReadOrGiveNothing)
{
    // A null text is no error but "no catalogue": the result is null, where the non-null texts
    // below have to throw, even the one of blanks.
    EXPECT_EQ(BooksMetaData::CreateFromString(QString()), nullptr);
    // One kind of damage per entry: a cut-off text, a wrong root, blanks, zero characters, a wrong
    // kind of value for a list, record, flag or text, text after the end, and a number out of
    // range. 1e300 is far beyond the roughly 3.4e38 that a float can hold.
    const QStringList bad = {
        QStringLiteral("{\"publications\": ["),
        QStringLiteral("[]"),
        QStringLiteral("   "),
        QString(16, QChar(0)),
        QStringLiteral("{\"publications\": {\"title\": \"x\"}}"),
        QStringLiteral("{\"publications\": [42]}"),
        QStringLiteral("{\"publications\": [{\"authorityRequired\": null}]}"),
        QStringLiteral("{\"publications\": [{\"title\": {\"de\": \"x\"}}]}"),
        QStringLiteral("{\"publications\": [{\"schoolTypes\": \"Gymnasium\"}]}"),
        QStringLiteral("{} trailing"),
        QStringLiteral("{\"chapters\": [{\"downloadSize\": 1e300}]}"),
    };
    for (const QString& text : bad) {
        // The text itself picks the reader: an entry containing "chapters" goes to the content
        // description, the others to the catalogue. A new entry has to keep to that, or it is
        // tried on the wrong type.
        if (text.contains(QLatin1String("chapters"))) {
            EXPECT_THROW(BookContentData::CreateFromString(text), JsonReadError) << text.toStdString();
        } else {
            EXPECT_THROW(BooksMetaData::CreateFromString(text), JsonReadError) << text.toStdString();
        }
    }
    // A byte-order mark and a number where a text belongs are what a lenient reader accepts.
    const auto meta = BooksMetaData::CreateFromString(QStringLiteral("\xFEFF{\"publications\": [{\"isbn\": 123}]}"));
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->publications[0]->isbn, "123");
}

TEST_F(Records, ContentDescriptionReadsEnumsAndLooksUp)
{
    // The capture has to exist before the read, because the unknown type is logged while parsing.
    test::LogCapture log;
    const auto data = BookContentData::CreateFromString(Fixture(QStringLiteral("content.json")));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->chapters.size(), 3);
    const Chapter& k1 = *data->chapters[0];
    EXPECT_FLOAT_EQ(k1.downloadSize, 2.5f);
    EXPECT_EQ(k1.contents[0]->type, ContentType::Audio);
    EXPECT_EQ(k1.contents[0]->screenOrientation, ScreenOrientation::Portrait);
    EXPECT_TRUE(k1.ChapterContentNeedsMarkerTextsEngine());
    EXPECT_FALSE(k1.ChapterContentNeedsAvallainEngine());
    EXPECT_FALSE(data->chapters[2]->ChapterContentNeedsMarkerTextsEngine());

    const Chapter& k2 = *data->chapters[1];
    // An unknown type name is tolerated: the content stays in the list as Unknown, and one log
    // line tells of it. A type that is not a text fails the whole read instead, as
    // TypeWrittenAsNumberFailsTheRead shows.
    EXPECT_EQ(k2.contents[0]->type, ContentType::Unknown);
    EXPECT_EQ(
        log.Count(QStringLiteral("Enum Parse of value NoSuchType failed-- > return ContentDefinitions.Type.Unkown")),
        1);
    EXPECT_EQ(k2.contents[1]->type, ContentType::Picture);
    EXPECT_EQ(k2.contents[1]->pictures.size(), 2);

    // The search runs across chapters (x1 sits in the second one) and gives the held record
    // itself, not a copy with equal values.
    EXPECT_EQ(data->GetContentById("x1"), k2.contents[0]);
    EXPECT_EQ(data->GetContentById("nope"), nullptr);
    EXPECT_EQ(k1.GetContentById("A1"), nullptr);  // ids compare exactly

    ASSERT_TRUE(data->GetArTargetById("page7"));
    EXPECT_EQ(data->GetArTargetById("page7")->GetContentIds(), QStringList{"a1"});
    // No value is different from an empty list: page8 is a known target for which no content ids
    // are given.
    EXPECT_FALSE(data->GetArTargetById("page8")->GetContentIds().has_value());
    ASSERT_TRUE(data->GetArTargetById("page7")->arContents[0]->size.has_value());

    // The first mapping that names the target wins, and it is the record's own list.
    const QStringList* ids = data->GetContentIdsForTargetId("page10");
    // Stops the test before the null pointer would be dereferenced.
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(*ids, QStringList({"m1", "a1"}));
    EXPECT_EQ(ids, &data->arTargetsContentMappings[0]->associatedIds);
    // page7 exists as a target, but no mapping names it, so this lookup gives null. Callers have
    // to test the pointer before using it.
    EXPECT_EQ(data->GetContentIdsForTargetId("page7"), nullptr);
    EXPECT_EQ(data->arContentActivators[0]->textInfos[0]->customText, "Hallo");
}

TEST_F(Records, TypeWrittenAsNumberFailsTheRead)
{
    // The 3 is not taken as the position of an enum value; types are read by name.
    EXPECT_THROW(BookContentData::CreateFromString(QStringLiteral("{\"chapters\": [{\"contents\": [{\"type\": 3}]}]}")),
                 JsonReadError);
    EXPECT_THROW(BookContentData::CreateFromString(QStringLiteral("{\"chapters\": [{\"downloadSize\": null}]}")),
                 JsonReadError);
}

TEST_F(Records, PreferencesOfTheLibraryAndOfUsedContents)
{
    Publication p;
    p.directory = QStringLiteral("b1");
    EXPECT_FALSE(Publication::IsPublicationInLibrary(p));
    Publication::SetPublicationInLibrary(p, true);
    EXPECT_TRUE(Publication::IsPublicationInLibrary(p));
    // The flag is kept as the integer 1 under the directory plus "_IsInLibrary". Changing the key
    // or the directory would lose the stored choice.
    EXPECT_EQ(PreferenceStore::Instance().GetInt("b1_IsInLibrary"), 1);

    Content c;
    c.contentId = QStringLiteral("c7");
    c.SaveContentUsedState(true, "b1");
    EXPECT_TRUE(c.WasContentUsed("b1"));
    // The key joins directory and content id, so the same id in two books is tracked separately.
    EXPECT_TRUE(PreferenceStore::Instance().HasKey("contentUsed_b1_c7"));
    c.SaveContentUsedState(false, "b1");
    EXPECT_FALSE(c.WasContentUsed("b1"));
    // Clearing the state removes the key instead of storing a "no".
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("contentUsed_b1_c7"));
}

TEST_F(Records, ContentDataOfAPublicationIsMadeOnceAndReplacedWhenSet)
{
    Publication p;
    // Asking for the data creates an empty description when none was set. The address is
    // remembered to show that the second call returns the same object and not another empty one.
    const BookContentData* first = p.BookContentData().get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->chapters.isEmpty());
    EXPECT_EQ(p.BookContentData().get(), first);
    auto other = std::make_shared<BookContentData>();
    p.SetBookContentData(other);
    EXPECT_EQ(p.BookContentData(), other);
}

TEST_F(Records, CatalogueFileThatCannotBeReadLogsAndGivesNothing)
{
    const QString path = Root() + "/meta.json";
    for (const QByteArray& bytes : {QByteArray(), QByteArray(64, '\0'), QByteArray("{\"publications\": [")}) {
        WriteFile(path, bytes);
        // A fresh capture per round, so that the list compared below holds this round's line
        // alone.
        test::LogCapture log;
        EXPECT_EQ(ReadCatalogueFile(path), nullptr);
        EXPECT_EQ(log.Lines(LogLevel::Error), QStringList{"booksMetaData could not be generated! --> set to null"});
        EXPECT_TRUE(QFileInfo::exists(path));  // nothing is deleted
    }
    test::LogCapture log;
    // A missing file ends like a damaged one: null and the same log line, without an exception.
    EXPECT_EQ(ReadCatalogueFile(Root() + "/none.json"), nullptr);
    EXPECT_EQ(log.Count("booksMetaData could not be generated! --> set to null"), 1);
}

TEST_F(Records, NewerReadableCopyOfTheContentDescriptionWins)
{
    const QString a = IOConfig::GetLocalBookContentJSONFilePath("b1", true);
    const QString b = IOConfig::GetLocalBookContentJSONFilePath("b1", false);
    EXPECT_TRUE(a.endsWith("/data/files/meta/b1/content.json"));
    EXPECT_TRUE(b.endsWith("/data/files/books/b1/meta/content.json"));
    const QByteArray one = R"({"chapters": [{"foldername": "catalogue"}]})";
    const QByteArray two = R"({"chapters": [{"foldername": "book"}]})";
    // The fallback that the reader hands back when it has nothing better; the tests compare the
    // pointer, so an equal copy would not pass.
    auto held = std::make_shared<BookContentData>();
    // value(0) yields null for an empty chapter list, which gives "-" instead of an access past
    // the end.
    auto folder = [](const BookContentDataPtr& d) { return d->chapters.value(0) ? d->chapters[0]->foldername : "-"; };
    // Moves a file's modification time relative to now, so that no test has to wait for two files
    // to differ in age. setFileTime needs an open file, and ReadWrite opens it without cutting its
    // content.
    auto age = [](const QString& path, int seconds) {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(seconds), QFileDevice::FileModificationTime);
    };

    // Only the book's own copy: nothing is read.
    WriteFile(b, two);
    EXPECT_EQ(ReadBookContentData(a, b, held), held);

    WriteFile(a, one);
    age(a, -100);
    // The catalogue's copy is 100 seconds old and the book's was just written, so the book's wins;
    // with +100 the order turns round.
    EXPECT_EQ(folder(ReadBookContentData(a, b, held)), "book");
    age(a, +100);
    EXPECT_EQ(folder(ReadBookContentData(a, b, held)), "catalogue");

    // The newer copy broken: the other is used; both broken: the one held stays. Both files stay.
    WriteFile(a, QByteArray(32, '\0'));
    // Rewriting the file renewed its time, so it is moved ahead again to make the broken copy the
    // newer one.
    age(a, +100);
    test::LogCapture log;
    EXPECT_EQ(folder(ReadBookContentData(a, b, held)), "book");
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1);
    // Well-formed JSON of the wrong shape counts as broken too.
    WriteFile(b, "{\"chapters\": 5}");
    EXPECT_EQ(ReadBookContentData(a, b, held), held);
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
}

TEST(SafeNames, FolderNamesAndRelativePaths)
{
    // Backslashes and drive prefixes are refused whatever the platform, not just the separator of
    // the system running the test.
    for (const char* bad : {"", " ", ".", "..", "a/b", "/abs", "a\\b", "C:x"}) {
        EXPECT_FALSE(IsSafeFolderName(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_TRUE(IsSafeFolderName("kapitel-1"));
    // "a/../../x" goes down one folder and up two, so it ends above its start although it does not
    // begin with "..".
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "\\\\host\\x", "C:/x"}) {
        EXPECT_FALSE(IsSafeRelativePath(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_TRUE(IsSafeRelativePath("task/index.html"));
    // Two dots inside a name are no step to the parent folder, so a plain search for ".." would
    // refuse too much.
    EXPECT_TRUE(IsSafeRelativePath("a..b.mp3"));
}
