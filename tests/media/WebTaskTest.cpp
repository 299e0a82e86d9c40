/*
 * Follows a local web task from opening to saved work. The fixture builds a book folder with a
 * tiny engine page, and the tests either run that page in a web view and question it by script, or
 * check the generated script calls without any page. The order matters: the page loads, the engine
 * calls are sent, the page asks to save, its data is written to a user file, and the next opening
 * prefers that file to the default configuration. The data root and the preference store are
 * shared by the process, so SetUp points both into a fresh folder.
 */
#include "media/MediaFiles.h"
#include "media/SceneFixture.h"
#include "media/player/MediaPaths.h"
#include "media/webview/WebTaskBridge.h"
#include "media/webview/WebViewController.h"
#include "platform/prefs/PreferenceStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::WaitFor;
using test::WriteAll;

// A small marker-text engine of our own: it keeps what init gives it and hands its data back.
const char* const MarkerEngine = R"(<html><body><script>
var app = {
  calls: [],
  setDPI: function(d) { this.calls.push('dpi ' + d) },
  setDeviceWidth: function(w) { this.calls.push('width ' + w) },
  setThemeColor: function(c) { this.calls.push('color ' + c) },
  setI18nValues: function(v) { this.i18n = v },
  init: function(path, config, title) { this.path = path; this.data = config; this.title = title },
  prepareSave: function() { this.prepared = true },
  getDataRaw: function() { return JSON.stringify(this.data) }
};
</script></body></html>)";

class WebTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaPaths::SetDataRoot(data.path());
        // The preference file is new for each test, so the marker hint counts as not yet shown
        // when the first page opens.
        PreferenceStore::Instance().Open(data.filePath(QStringLiteral("prefs.json")));
        content.type = ContentType::HTML_Local_Marker;
        // The apostrophe is there to be escaped: the title ends up inside a single-quoted script
        // string. The colour below is stored without its leading #, which the script call has to
        // add.
        content.title = QStringLiteral("It's a leaf");
        content.bookDirectory = QStringLiteral("bio");
        content.chapterFolder = QStringLiteral("ch1");
        content.contentFilename = QStringLiteral("text1");
        content.bookColor = QStringLiteral("2a7f62");
        const QString unzipped = MediaPaths::UnzippedChapterFolder(content.bookDirectory, content.chapterFolder);
        ASSERT_TRUE(WriteAll(unzipped + QStringLiteral("/text1/config.json"), R"({"marks": []})"));
        ASSERT_TRUE(WriteAll(MediaPaths::UnzippedBookFolder(QStringLiteral("bio")) +
                                 QStringLiteral("/data/requiredData/contentEngines/markerTextsEngine/app/index.html"),
                             MarkerEngine));
        // A file that belongs to another book; the deletion test checks that it survives.
        ASSERT_TRUE(WriteAll(data.filePath(QStringLiteral("files/books/other/secret.txt")), "other book"));
    }

    // Turns the asynchronous answer into a return value by waiting for the callback. The status is
    // ignored, and a wait that runs out is recorded as a failure and gives an empty string. EXPECT
    // is used because ASSERT only works in functions that return nothing.
    QString Run(WebViewController& web, const QString& script)
    {
        std::optional<QString> answer;
        web.EvaluateJavaScript(script, [&](const QString&, const QString& d) { answer = d; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }, 15000));
        return answer.value_or(QString());
    }

    void OpenMarkerText(WebViewController& web)
    {
        const QString url = QStringLiteral("file://") + WebTaskBridge::MarkerTextEnginePath(content);
        bool loaded = false;
        // The engine calls go out from the load callback, since the page's app object does not
        // exist earlier. The 5 cuts the engine page's address back to the book's data folder,
        // which holds both the engine and the content, so the page may read both.
        web.OpenLink(
            url, {}, 0,
            [&] {
                WebTaskBridge::OnLoadingCompleteMarkerText(
                    web, content, {420, 1080, WebTaskBridge::WasWebViewMarkerHintShown()},
                    [](const QString& key) {
                        // The quotes in this heading test the escaping of translated values; every
                        // other key gives a null string.
                        return key == QStringLiteral("markerToastHeading") ? QStringLiteral("Well \"done\"")
                                                                           : QString();
                    },
                    {});
                loaded = true;
            },
            5, true, MediaPaths::UnzippedBookFolder(content.bookDirectory));
        ASSERT_TRUE(WaitFor([&] { return loaded; }, 20000));
    }

    QTemporaryDir data;
    MediaContent content;
};

TEST_F(WebTaskTest, MarkerTextSavedAndReopenedShowsThePupilsWork)
{
    test::SceneFixture scene("import QtQuick\nimport Folivo.Media\nWebViewScreen {}");
    ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
    auto* web = scene.Find<WebViewController>();
    ASSERT_TRUE(web);
    // Saving hangs on this listener: it fetches the page's data and writes it once the page has
    // asked to save and close.
    web->CloseAndSaveEvent.AddListener([&](const QString&) { WebTaskBridge::OnCloseAndSaveMarkerText(*web, content); });
    int closed = 0;
    web->CloseRequested.AddListener([&] { ++closed; });

    OpenMarkerText(*web);
    EXPECT_FALSE(web->IsLoading());
    // The setup calls arrive in this order, with the number 420 written without decimals and the #
    // put before the stored colour.
    EXPECT_EQ(Run(*web, QStringLiteral("app.calls.join('|')")), QStringLiteral("dpi 420|width 1080|color #2a7f62"));
    EXPECT_EQ(Run(*web, QStringLiteral("app.title")), QStringLiteral("It's a leaf"));
    // The path is relative to the engine's app folder: four steps up lead past markerTextsEngine,
    // contentEngines and requiredData to data, and from there down into the content.
    EXPECT_EQ(Run(*web, QStringLiteral("app.path")), QStringLiteral("../../../../content/ch1/text1/"));
    EXPECT_EQ(Run(*web, QStringLiteral("String(app.showTooltip)")), QStringLiteral("true"));
    EXPECT_EQ(Run(*web, QStringLiteral("app.i18n.toast.heading")), QStringLiteral("Well \"done\""));
    // The page reads its book's engine and content, and nothing of another book.
    EXPECT_EQ(
        web->View()->ReadAccessFolder(),
        QFileInfo(MediaPaths::UnzippedBookFolder(QStringLiteral("bio")) + QStringLiteral("/data")).canonicalFilePath());

    // The pupil marks something; the page asks to save and close.
    Run(*web, QStringLiteral("app.data.marks.push('leaf'); 1"));
    web->EvaluateJavaScript(QStringLiteral("location.href = 'folivo://save-and-close'"));
    const QString saved = WebTaskBridge::MarkerTextUserDefinedConfigJsonPath(content);
    // The data has to come back from the page by script before it can be written, so the file
    // appears some time after the request.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(saved); }, 15000));
    EXPECT_EQ(closed, 1);
    // The default configuration holds no marks, so a count of 1 can only come from the mark pushed
    // in the page.
    EXPECT_EQ(QJsonDocument::fromJson(test::ReadAll(saved)).object().value(QStringLiteral("marks")).toArray().size(),
              1);
    EXPECT_TRUE(WebTaskBridge::WasWebViewMarkerHintShown());
    // Waiting until the old view is gone makes sure the second opening gets a new page. The mark
    // found there must then come from the saved file and not from the old page's memory.
    ASSERT_TRUE(WaitFor([&] { return web->View() == nullptr; }));

    // Reopened, the engine starts from the saved work, without the hint.
    OpenMarkerText(*web);
    EXPECT_EQ(Run(*web, QStringLiteral("app.data.marks[0]")), QStringLiteral("leaf"));
    EXPECT_EQ(Run(*web, QStringLiteral("String(app.showTooltip)")), QStringLiteral("false"));
}

TEST_F(WebTaskTest, AFailedOrEmptyAnswerKeepsTheSavedWork)
{
    const QString saved = WebTaskBridge::MarkerTextUserDefinedConfigJsonPath(content);
    // Status "0" with data is a success and is written. The next two calls fail in different ways,
    // one with no data and one with another status, and both must leave the first file as it was.
    ASSERT_TRUE(WebTaskBridge::SaveMarkerTextWork(content, QStringLiteral("0"), QStringLiteral(R"({"marks":["a"]})")));
    EXPECT_FALSE(WebTaskBridge::SaveMarkerTextWork(content, QStringLiteral("0"), QString()));
    EXPECT_FALSE(WebTaskBridge::SaveMarkerTextWork(content, QStringLiteral("1"), QStringLiteral("{}")));
    EXPECT_EQ(test::ReadAll(saved), QByteArray(R"({"marks":["a"]})"));
    // An empty user file counts as none: the default configuration is used.
    ASSERT_TRUE(WriteAll(saved, ""));
    // The third value says that the hint was already shown, which turns showTooltip to false in
    // call 3. The fractional 2.625 keeps its decimals, and init comes last, after everything it
    // relies on has been set.
    const QStringList calls = WebTaskBridge::MarkerTextCalls(content, {2.625, 412, true}, {});
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[0], QStringLiteral("app.setDPI(2.625);"));
    EXPECT_EQ(calls[3], QStringLiteral("app.showTooltip = false;"));
    // The configuration goes in as the file's own text, including the space after the colon, while
    // the title is quoted and its apostrophe escaped.
    EXPECT_EQ(calls[5], QStringLiteral("app.init('../../../../content/ch1/text1/',{\"marks\": []},'It\\'s a leaf');"));
}

TEST_F(WebTaskTest, MissingConfigurationClosesAndDeletesTheBrokenArchive)
{
    QFile::remove(MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) +
                  QStringLiteral("/text1/config.json"));
    QString reason;
    // Without a configuration there is no partial list of calls: the result is empty and the
    // reason comes back through the last argument.
    EXPECT_TRUE(WebTaskBridge::MarkerTextCalls(content, {}, {}, &reason).isEmpty());
    EXPECT_EQ(reason, QStringLiteral("keine config.json vorhanden!"));
    const QString archive =
        MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) + QStringLiteral("/text1.zip");
    ASSERT_TRUE(WriteAll(archive, "zip"));
    // The returned path tells the caller which archive was deleted; an empty one means that
    // nothing was.
    EXPECT_EQ(WebTaskBridge::DeleteBrokenMarkerText(content), archive);
    EXPECT_FALSE(QFileInfo::exists(archive));
    MediaContent outside = content;
    // A filename that climbs out of the chapter folder must be refused, or a damaged content entry
    // could delete another book's files.
    outside.contentFilename = QStringLiteral("../../../../other/secret.txt");
    EXPECT_TRUE(WebTaskBridge::DeleteBrokenMarkerText(outside).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("files/books/other/secret.txt"))));
}

TEST_F(WebTaskTest, GeoGebraCallsAndOrientation)
{
    content.type = ContentType::HTML_Local_GeoGebra;
    content.contentFilename = QStringLiteral("geo1");
    const QString task =
        MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1")) + QStringLiteral("/geo1");
    QDir().mkpath(task);
    // The task folder is still empty, so there are three setup calls and an init that names only
    // the file. With the help and configuration files written below, a help call comes before init
    // and init gains a second argument, which makes five calls.
    QStringList calls = WebTaskBridge::GeoGebraCalls(content, {420, 1080, false});
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[3], QStringLiteral("app.init('../../../../content/ch1/geo1/geo1.ggb');"));

    ASSERT_TRUE(WriteAll(task + QStringLiteral("/help/config.json"), R"({"h":1})"));
    ASSERT_TRUE(WriteAll(task + QStringLiteral("/config.json"), R"({"lockedMode":"landscape"})"));
    calls = WebTaskBridge::GeoGebraCalls(content, {420, 1080, false});
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls[3], QStringLiteral("app.setHelpText('../../../../content/ch1/geo1/help',{\"h\":1});"));
    EXPECT_EQ(calls[4],
              QStringLiteral("app.init('../../../../content/ch1/geo1/geo1.ggb',{\"lockedMode\":\"landscape\"});"));

    struct Case {
        const char* config;
        int orientation;
    };
    // The 5 passed in is the fallback. It comes back for text that is not JSON, for an empty file
    // and for "Portrait" with a capital, so the comparison is case-sensitive; only the exact words
    // give 3 or 1.
    for (const Case& c : {Case{R"({"lockedMode":"landscape"})", 3}, Case{R"({"lockedMode":"portrait"})", 1},
                          Case{R"({"lockedMode":"Portrait"})", 5}, Case{"not json", 5}, Case{"", 5}}) {
        ASSERT_TRUE(WriteAll(task + QStringLiteral("/config.json"), c.config));
        EXPECT_EQ(WebTaskBridge::GeoGebraOrientation(content, 5), c.orientation) << c.config;
    }
}

TEST(WebViewController, AccessFolderCutsFoldersButNeverBelowTheScheme)
{
    EXPECT_EQ(WebViewController::AccessUrl(QStringLiteral("file:///a/b"), 3), QStringLiteral("file://"));
    EXPECT_EQ(
        WebViewController::AccessUrl(
            QStringLiteral(
                "file:///d/unzippedFiles/books/x/data/requiredData/contentEngines/markerTextsEngine/app/index.html"),
            5),
        QStringLiteral("file:///d/unzippedFiles/books/x/data"));
    EXPECT_EQ(WebViewController::AccessUrl(QStringLiteral("file:///a/b/c.html"), 0), QString());
    EXPECT_EQ(WebTaskBridge::ScriptNumber(420), QStringLiteral("420"));
    // Quote, backslash and line break are each escaped, so that the result can stand inside a
    // single-quoted script string without ending it.
    EXPECT_EQ(WebTaskBridge::ScriptString(QStringLiteral("a'b\\c\nd")), QStringLiteral("a\\'b\\\\c\\nd"));
}

}  // namespace
}  // namespace folivo
