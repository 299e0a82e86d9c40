/*
 * Feeds JSON texts and files to DeploymentSettings and checks what comes out: the parsed members,
 * the defaults for what is left out, or a one-line error naming the field. The later tests check
 * how IOConfig uses such settings, picking an environment by build mode, and how it builds local
 * paths below a base folder. The current settings and the base folder are state shared by the
 * whole process. A test that sets one therefore does so before asking IOConfig for anything, and
 * puts back an empty value at its end.
 */
#include "frame/settings/AppSettings.h"
#include "frame/settings/DeploymentSettings.h"
#include "frame/settings/IOConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

// Forty hex digits, a form the parser accepts as an environment's apiKey. The fault table below
// shows a shorter text with other letters being refused.
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

// The marker %1 stands in three places, and one arg() call fills them all, since QString::arg
// replaces every occurrence of the lowest-numbered marker. A new text with a percent sign and a
// digit in this JSON would be taken for a marker too. The unknown "laterMember" is there on
// purpose: it must not make the parse fail.
QByteArray Full()
{
    return QStringLiteral(R"({
        "buildMode": "TEST",
        "environments": {
            "live": {"endpoint": "https://live.example", "apiKey": "%1"},
            "test": {"endpoint": "https://test.example", "apiKey": "%1"},
            "development": {"endpoint": "http://127.0.0.1:8123/sync/dev/", "apiKey": "%1"}
        },
        "deviceValues": {"endpoint": "https://devices.example/api", "token": "t0k3n"},
        "tracking": {"endpoint": "https://track.example/events", "apiKey": "k"},
        "piwik": {"endpoint": "https://stats.example", "siteId": 7},
        "webPreviewUrl": "https://preview.example/task?code=",
        "store": {"android": "market://details?id=app.test"},
        "support": {"page": "https://help.example/app", "mail": "help@help.example"},
        "laterMember": {"any": "thing"}
    })")
        .arg(kKey)
        .toUtf8();
}

// One broken document and the part of the error text that has to appear for it.
struct Fault {
    const char* json;
    const char* field;  // what the one line must name
};

}  // namespace

TEST(Settings, AFullFileGivesEveryMember)
{
    QString error;
    const auto s = DeploymentSettings::Parse(Full(), error);
    // ASSERT, not EXPECT, because the lines below dereference s.
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->buildMode, AppSettings::TEST);
    EXPECT_EQ(s->webPreviewUrl, QStringLiteral("https://preview.example/task?code="));
    EXPECT_EQ(s->live.endpoint, QStringLiteral("https://live.example"));
    EXPECT_EQ(s->development.endpoint, QStringLiteral("http://127.0.0.1:8123/sync/dev/"));
    EXPECT_EQ(s->test.apiKey, kKey);
    EXPECT_EQ(s->deviceValues.secret, QStringLiteral("t0k3n"));
    EXPECT_EQ(s->tracking.endpoint, QStringLiteral("https://track.example/events"));
    EXPECT_EQ(s->piwik.siteId, 7);
    // The "piwik" object has no token. That is no fault, and the member stays empty.
    EXPECT_TRUE(s->piwik.token.isEmpty());
    EXPECT_EQ(s->pages.androidStore, QStringLiteral("market://details?id=app.test"));
    // Only the Android address is in the JSON, so the iOS one must keep the value of a
    // default-constructed AppPages.
    EXPECT_EQ(s->pages.iosStore, AppPages().iosStore);
    EXPECT_EQ(s->pages.supportPage, QStringLiteral("https://help.example/app"));
    EXPECT_EQ(s->pages.supportMail, QStringLiteral("help@help.example"));
}

// Leaving out a whole object is allowed and gives an unset endpoint, while an object that is
// present but incomplete is a fault, as the table in the next test shows.
TEST(Settings, AnEmptyObjectIsOfflineWithNoMode)
{
    QString error;
    const auto s = DeploymentSettings::Parse("{}", error);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->buildMode.has_value());
    EXPECT_FALSE(s->live.IsSet());
    EXPECT_FALSE(s->deviceValues.IsSet());
    EXPECT_EQ(s->webMessageScheme, QStringLiteral("folivo"));
    const auto own = DeploymentSettings::Parse(R"({"webMessageScheme": "Lindenblatt-Task"})", error);
    ASSERT_TRUE(own) << error.toStdString();
    // The scheme is stored in lower case: "Lindenblatt-Task" comes back as "lindenblatt-task".
    EXPECT_EQ(own->webMessageScheme, QStringLiteral("lindenblatt-task"));
}

TEST(Settings, AFaultNamesTheFieldOnOneLineAndNeverShowsAKey)
{
    const Fault faults[] = {
        {R"({"buildMode": "TSET"})", "buildMode:"},
        {R"({"buildMode": 1})", "buildMode:"},
        {R"({"webPreviewUrl": "ftp://x.example/"})", "webPreviewUrl:"},
        {R"({"webPreviewUrl": ""})", "webPreviewUrl: is empty"},
        {R"({"webMessageScheme": "https"})", "webMessageScheme:"},
        {R"({"webMessageScheme": "two words"})", "webMessageScheme:"},
        {R"({"environments": []})", "environments:"},
        {R"({"environments": {"live": {"apiKey": "0123456789abcdef0123456789abcdef01234567"}}})",
         "environments.live.endpoint: missing"},
        {R"({"environments": {"test": {"endpoint": "ftp://x.example", "apiKey": "0123456789abcdef0123456789abcdef01234567"}}})",
         "environments.test.endpoint:"},
        {R"({"environments": {"development": {"endpoint": "https://x.example"}}})",
         "environments.development.apiKey: missing"},
        {R"({"environments": {"live": {"endpoint": "https://x.example", "apiKey": "secretsecret"}}})",
         "environments.live.apiKey:"},
        {R"({"environments": {"live": {"endpoint": "https://x.example?a=1", "apiKey": "0123456789abcdef0123456789abcdef01234567"}}})",
         "environments.live.endpoint:"},
        {R"({"deviceValues": {"endpoint": "https://d.example"}})", "deviceValues.token: missing"},
        {R"({"deviceValues": {"endpoint": "https://d.example", "token": 5}})", "deviceValues.token:"},
        {R"({"tracking": {"endpoint": "not an address", "apiKey": "k"}})", "tracking.endpoint:"},
        {R"({"piwik": {"endpoint": "https://p.example", "siteId": 0}})", "piwik.siteId:"},
        {R"({"piwik": {"endpoint": "https://p.example", "siteId": "1"}})", "piwik.siteId:"},
        {R"({"store": {"ios": "no address"}})", "store.ios:"},
        {R"({"support": {"page": "mailto:a@b.example"}})", "support.page:"},
        {R"({"support": {"mail": "nobody"}})", "support.mail:"},
        {R"([1, 2])", "top level"},
        {"{\n  \"buildMode\": \"TEST\",\n  oops\n}", "line 3"},
    };
    for (const Fault& f : faults) {
        QString error;
        EXPECT_FALSE(DeploymentSettings::Parse(f.json, error)) << f.json;
        // Only a part is compared, so the wording after the field name can change without breaking
        // the test.
        EXPECT_TRUE(error.contains(QString::fromUtf8(f.field))) << error.toStdString();
        // The last entry has line breaks in its input, and none of them may reach the message.
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
        // "secretsecret" is the refused apiKey in one of the entries. The error may name the field
        // but must not quote the value.
        EXPECT_FALSE(error.contains(QStringLiteral("secretsecret")));
    }
}

TEST(Settings, TheDefaultPlaceMayBeMissingButANamedFileMayNot)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(DeploymentSettings::DefaultPath().endsWith(QStringLiteral("/folivo/settings.json")));
    // A precondition on the machine: with a real settings file at the default place, the next call
    // would read that file and the expectations on defaults would mean nothing.
    ASSERT_FALSE(QFile::exists(DeploymentSettings::DefaultPath()));
    // An empty path stands for the default place. With no file there the result is a set of
    // defaults, not an error.
    const auto defaults = DeploymentSettings::Read({}, error);
    ASSERT_TRUE(defaults);
    // No file was read, so no source is recorded.
    EXPECT_TRUE(defaults->sourceFile.isEmpty());

    // The same absence is an error once the path was given by the caller.
    EXPECT_FALSE(DeploymentSettings::Read(dir.filePath(QStringLiteral("none.json")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.json: no such file"))) << error.toStdString();

    QFile file(dir.filePath(QStringLiteral("bad.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"buildMode": "LIVE"})");
    // Closing writes the buffered text out before Read() opens the file by its name.
    file.close();
    EXPECT_FALSE(DeploymentSettings::Read(file.fileName(), error));
    // Read() puts "settings <path>: " before the field's own message, so the line tells which file
    // to mend.
    EXPECT_TRUE(error.startsWith(QStringLiteral("settings ") + file.fileName() + QStringLiteral(": buildMode:")))
        << error.toStdString();
}

TEST(Settings, TheBuildModeChoosesTheEnvironment)
{
    QString error;
    const auto s = DeploymentSettings::Parse(Full(), error);
    ASSERT_TRUE(s);
    // Makes the parsed settings the ones IOConfig works with, so it has to come before the calls
    // below.
    DeploymentSettings::SetCurrent(*s);
    EXPECT_EQ(IOConfig::EnvironmentFor(AppSettings::DEVELOPMENT).endpoint, IOConfig::API_URI_DEV());
    EXPECT_EQ(IOConfig::EnvironmentFor(AppSettings::TEST).endpoint, QStringLiteral("https://test.example"));
    // DEVELOPMENT and TEST have environments of their own. These four modes share the live one,
    // for the address as well as the key.
    for (int mode : {AppSettings::RELEASE, AppSettings::PREVIEW, AppSettings::DEBUG, AppSettings::IAP}) {
        EXPECT_EQ(IOConfig::EnvironmentFor(mode).endpoint, IOConfig::API_URI()) << mode;
        EXPECT_EQ(IOConfig::EnvironmentFor(mode).apiKey, IOConfig::API_KEY());
    }
    // No AppSettings exists here: the run counts as RELEASE.
    EXPECT_EQ(IOConfig::CurrentEnvironment().endpoint, QStringLiteral("https://live.example"));
    // Clears the process-wide settings for the tests that follow. The empty API_URI() also shows
    // that IOConfig looks at the current settings and does not hold on to the old address.
    DeploymentSettings::SetCurrent({});
    EXPECT_TRUE(IOConfig::API_URI().isEmpty());
}

TEST(IOConfig, BuildsTheMirrorsPaths)
{
    // Has to stand before the table, whose entries are computed while it is being built.
    IOConfig::SetPersistentDataPath(QStringLiteral("/p"));
    // The flag of the content and sources calls chooses the folder: true gives files/meta/b1,
    // false gives files/books/b1/meta. An empty book id leaves out its segment and yields the
    // books folder without a trailing slash.
    const std::pair<QString, const char*> cases[] = {
        {IOConfig::FILESYNC_STORAGE_PATH(), "/p/data"},
        {IOConfig::BOOKS_META_DATA_FILE(), "/p/data/files/meta/meta.json"},
        {IOConfig::CUSTOM_TYPE_ICONS_PATH(), "/p/data/files/customTypeIcons"},
        {IOConfig::COVERS_IMAGE_TARGET_DATA_PATH(), "/p/data/files/coverImageTargets"},
        {IOConfig::GetLocalBookChapterDirectory("b1", "k1"), "/p/data/files/books/b1/data/content/k1"},
        {IOConfig::GetLocalUnzippedBookChapterDirectory("b1", "k1"), "/p/data/unzippedFiles/books/b1/data/content/k1"},
        {IOConfig::GetLocalBookContentJSONFilePath("b1", true), "/p/data/files/meta/b1/content.json"},
        {IOConfig::GetLocalBookContentJSONFilePath("b1", false), "/p/data/files/books/b1/meta/content.json"},
        {IOConfig::GetLocalBookSourcesFilePath("b1", false), "/p/data/files/books/b1/meta/bookSources.txt"},
        {IOConfig::GetLocalBookImageTargetsPath("b1"), "/p/data/files/books/b1/data/requiredData/imageTargets"},
        {IOConfig::GetLocalUnzippedMarkerTextsEngineFilePath("b1"),
         "/p/data/unzippedFiles/books/b1/data/requiredData/contentEngines/markerTextsEngine/app/index.html"},
        {IOConfig::GetLocalUnzippedGeoGebraEngineFilePath("b1"),
         "/p/data/unzippedFiles/books/b1/data/requiredData/contentEngines/geoGebra/engine/index.html"},
        {IOConfig::GetLocalUnzippedAvallainEnginePath("b1"),
         "/p/data/unzippedFiles/books/b1/data/requiredData/contentEngines/avallainEngine"},
        {IOConfig::GetLocalBookPath(""), "/p/data/files/books"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(path, QString::fromUtf8(expected));
    }
    IOConfig::SetPersistentDataPath({});
}

// Path parts are cleaned, not resolved. Each ".." and each leading slash is dropped and the other
// segments stay, so "a/../../b" becomes a/b below the books folder, where resolving it would have
// climbed out to files/b.
TEST(IOConfig, ANameFromTheServiceNeverLeavesItsFolder)
{
    IOConfig::SetPersistentDataPath(QStringLiteral("/p"));
    const std::pair<QString, const char*> cases[] = {
        {IOConfig::GetLocalBookPath("/etc"), "/p/data/files/books/etc"},
        {IOConfig::GetLocalBookPath("../../.."), "/p/data/files/books"},
        {IOConfig::GetLocalBookPath("a/../../b"), "/p/data/files/books/a/b"},
        {IOConfig::GetLocalBookChapterDirectory("b1", "/k1"), "/p/data/files/books/b1/data/content/k1"},
        {IOConfig::GetLocalBookChapterDirectory("b1", "../../requiredData"),
         "/p/data/files/books/b1/data/content/requiredData"},
        {IOConfig::GetLocalUnzippedBookChapterDirectory("..", ".."), "/p/data/unzippedFiles/books/data/content"},
        {IOConfig::GetLocalBookContentJSONFilePath("../../x", true), "/p/data/files/meta/x/content.json"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(path, QString::fromUtf8(expected));
    }
    // The base path is process-wide, so it is emptied again for later tests.
    IOConfig::SetPersistentDataPath({});
}
