/*
 * Checks how Language picks a language, which of two XML files it reads, and how labels in a scene
 * follow it. The fixture gives each test a temporary folder, an emptied preference store, a fake
 * device and a registered built-in file; Configure then sets both paths, and the first query
 * triggers the load. Language, the preference store, the current device and the resource registry
 * are process-wide, so the order is reset, prepare, configure, use. A test that plays a new app
 * start resets Language again but keeps the preferences it wants remembered.
 */
#include "frame/localization/Language.h"
#include "frame/localization/LanguageComponents.h"
#include "frame/localization/MultiLanguageTextObject.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/BuiltInResources.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

// A raw string, so the \n inside the texts is a backslash and an n in the file; turning it into a
// line break is up to Language. The key "empty" exists in German alone.
const char* kBuiltIn = R"(<languages>
  <language id="de" displayName="Deutsch">
    <string id="hello">Hallo</string>
    <string id="two">Zwei\nZeilen</string>
    <string id="empty"></string>
  </language>
  <language id="en" displayName="English">
    <string id="hello">Hello</string>
    <string id="two">Two\nlines</string>
  </language>
</languages>)";

// Holds the environment for one test. SetUp and TearDown leave the global state unconfigured, so a
// test has to call Configure or set the paths in another way before it asks for a text.
class LanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test left loaded, since Language keeps its state in statics.
        Language::Reset();
        PreferenceStore::Instance().Open(dir.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
        Device::SetCurrent(&device);
        Write(QStringLiteral("builtin.xml"), kBuiltIn);
        BuiltInResources::Register(QStringLiteral("Language/Language"), dir.filePath(QStringLiteral("builtin.xml")));
        downloaded = dir.filePath(QStringLiteral("files/language/Language.xml"));
        // The folder exists from the start, but the file does not: a test that wants a downloaded
        // copy writes it itself.
        QDir().mkpath(QFileInfo(downloaded).path());
    }
    void TearDown() override
    {
        Language::Reset();
        // Runs before the fixture's members are destroyed, so the global pointer is cleared while
        // the device still exists.
        Device::SetCurrent(nullptr);
        BuiltInResources::Unregister(QStringLiteral("Language/Language"));
    }
    // Writes a file below the temporary folder and creates missing folders on the way. A failed
    // open ends this helper alone; the calling test goes on with the failure recorded.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile f(QDir(dir.path()).filePath(name));
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The app's start: both paths set, then the first use.
    void Configure()
    {
        Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
        Language::SetPersistantXmlPath(downloaded);
    }

    QTemporaryDir dir;
    FakeDevice device;
    QString downloaded;
};

}  // namespace

TEST_F(LanguageTest, TheFirstStartFollowsTheSystemLanguageAndStoresIt)
{
    // "fr" is not in the file, so the start falls back to "en". The expected value is also what
    // must be stored, not the system's "fr".
    for (const auto& [system, expected] : {std::pair{"de", "de"}, {"fr", "en"}, {"en", "en"}}) {
        // Both resets are needed for a first start in each round: one forgets the loaded state,
        // the other the choice stored by the round before.
        Language::Reset();
        PreferenceStore::Instance().DeleteAll();
        device.systemLanguage = QString::fromLatin1(system);
        Configure();
        EXPECT_EQ(Language::GetSelectedLanguage(), QString::fromLatin1(expected)) << system;
        EXPECT_EQ(PreferenceStore::Instance().GetString(QStringLiteral("LanguageSetByUser")),
                  QString::fromLatin1(expected));
    }
    // The stored choice wins over the system at the next start.
    Language::SetLanguage(QStringLiteral("de"));
    // The system language is still "en" from the last round, so "de" after this restart can come
    // from the store alone.
    Language::Reset();
    Configure();
    EXPECT_EQ(Language::GetSelectedLanguage(), QStringLiteral("de"));
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hallo"));
}

TEST_F(LanguageTest, TextsHaveLineBreaksAnEmptyTextForAMissingKeyAndNoneWithoutAFile)
{
    device.systemLanguage = QStringLiteral("de");
    Configure();
    EXPECT_EQ(Language::GetText(QStringLiteral("two")), QStringLiteral("Zwei\nZeilen"));
    EXPECT_EQ(Language::GetText(QStringLiteral("nope")), QStringLiteral(""));
    // A key with an empty text and a missing key look the same to the caller.
    EXPECT_EQ(Language::GetText(QStringLiteral("empty")), QStringLiteral(""));
    EXPECT_EQ(Language::GetAvailableLanguages().size(), 2);
    EXPECT_EQ(Language::GetAvailableLanguages().first().displayName, QStringLiteral("Deutsch"));

    Language::Reset();
    Language::SetResourcesXmlPath(QStringLiteral("Missing/Nothing"));
    // Without a file the result has no value at all, which is different from the empty text of a
    // missing key.
    EXPECT_FALSE(Language::GetText(QStringLiteral("hello")).has_value());
}

TEST_F(LanguageTest, AnUnknownStoredLanguageFallsBackInMemoryOnly)
{
    // Stored before Configure, as the preference is read when Language initialises.
    PreferenceStore::Instance().SetString(QStringLiteral("LanguageSetByUser"), QStringLiteral("fr"));
    Configure();
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello"));
    EXPECT_EQ(Language::GetSelectedLanguage(), QStringLiteral("en"));
    // The replacement is not written back, so the user's "fr" is kept in the store.
    EXPECT_EQ(PreferenceStore::Instance().GetString(QStringLiteral("LanguageSetByUser")), QStringLiteral("fr"));
}

TEST_F(LanguageTest, SetLanguageBeforeTheFirstUseOnlyInitialisesAndTheSameIdDoesNothing)
{
    device.systemLanguage = QStringLiteral("en");
    Configure();
    // Nothing has been asked of Language yet, so this call initialises it from the system's "en"
    // and the wanted "de" is dropped.
    Language::SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(Language::GetSelectedLanguage(), QStringLiteral("en"));

    int changed = 0;
    // Subscribed after the first load, so the count covers later changes and not the
    // initialisation.
    Language::LanguageChanged().AddListener([&] { ++changed; });
    Language::SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(changed, 0);
    // No reload: a new downloaded copy is not seen until the next change or update.
    Write(QStringLiteral("files/language/Language.xml"),
          R"(<languages><language id="en" displayName="E"><string id="hello">New</string></language></languages>)");
    Language::SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello"));
    // A real change raises the event once and reads the files again; the switch back to "en" then
    // finds the downloaded "New".
    Language::SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(changed, 1);
    Language::SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("New"));
    EXPECT_EQ(Language::LoadedSource(), QStringLiteral("downloaded"));
}

TEST_F(LanguageTest, TheBuiltInCopyServesWhenTheDownloadIsEmptyBrokenOrRepeatsAKey)
{
    device.systemLanguage = QStringLiteral("en");
    // Three ways to be unusable: no content, XML cut off in the middle, and well-formed XML that
    // gives the key "hello" twice.
    const QByteArray broken[] = {
        "",
        "<languages><language id=\"en\"><string id=\"hello\">Cut",
        R"(<languages><language id="en"><string id="hello">A</string><string id="hello">B</string></language></languages>)",
    };
    for (const QByteArray& text : broken) {
        Language::Reset();
        // Makes the stored version equal to the running one. Otherwise the downloaded copy would
        // be deleted before the load and the test would pass without the broken file being read.
        PreferenceStore::Instance().SetString(QStringLiteral("LastUsedLanguageResourcesAppVersion"), device.appVersion);
        Write(QStringLiteral("files/language/Language.xml"), text);
        // A new capture in each round, so the error count below belongs to one file.
        test::LogCapture log;
        Configure();
        EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello")) << text.constData();
        EXPECT_EQ(Language::LoadedSource(), QStringLiteral("built-in"));
        // An empty file is passed over silently; the other two log one error each.
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), text.isEmpty() ? 0 : 1) << text.constData();
    }
}

// A downloaded copy that names the languages but holds no texts (as the sample shelf's does) leaves the
// texts to the built-in copy, also on a start where it is there before the first load and after a switch.
TEST_F(LanguageTest, ADownloadedCopyWithoutTextsKeepsTheBuiltInTexts)
{
    device.systemLanguage = QStringLiteral("en");
    // Keeps the file written below from being deleted as the leftover of another app version.
    PreferenceStore::Instance().SetString(QStringLiteral("LastUsedLanguageResourcesAppVersion"), device.appVersion);
    Write(
        QStringLiteral("files/language/Language.xml"),
        R"(<languages><language id="de" displayName="Deutsch"/><language id="en" displayName="English"/></languages>)");
    Configure();
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello"));
    // Asks for a reload while the copy without texts is in place, so the built-in texts have to
    // survive this path as well as the first load.
    Language::Update();
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello"));
    Language::SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hallo"));
}

TEST_F(LanguageTest, ANewAppVersionDeletesTheDownloadedCopyBeforeTheFirstLoad)
{
    device.systemLanguage = QStringLiteral("en");
    const QByteArray newer =
        R"(<languages><language id="en" displayName="E"><string id="hello">Downloaded</string></language></languages>)";
    Write(QStringLiteral("files/language/Language.xml"), newer);
    // Differs from the device's version, which marks the downloaded copy as belonging to an
    // earlier app.
    PreferenceStore::Instance().SetString(QStringLiteral("LastUsedLanguageResourcesAppVersion"),
                                          QStringLiteral("2.9.0"));
    Configure();
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hello"));
    EXPECT_FALSE(QFile::exists(downloaded));
    // The new version is recorded along with the deletion; without that, the next start would
    // delete a fresh download again.
    EXPECT_EQ(PreferenceStore::Instance().GetString(QStringLiteral("LastUsedLanguageResourcesAppVersion")),
              device.appVersion);

    // The same version keeps the next download.
    Language::Reset();
    // Now the stored version matches, so the same content that was deleted above is kept and used.
    Write(QStringLiteral("files/language/Language.xml"), newer);
    Configure();
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Downloaded"));
}

TEST_F(LanguageTest, BoundLabelsTakeTheirTextAndFollowEveryChange)
{
    device.systemLanguage = QStringLiteral("de");
    IOConfig::SetPersistentDataPath(dir.path());
    // The app points Language at its files before the first scene, whose labels may be created first.
    Configure();
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    LanguagePathConfigurator {}
    Text { id: hello; objectName: "hello"; text: "scene"; MultiLanguageTextObject { _id: "hello" } }
    Text { objectName: "two"; MultiLanguageTextObject { objectName: "twoBinding"; _id: "two" } }
    Text { objectName: "unknown"; text: "stays"; MultiLanguageTextObject { _id: "nope" } }
    Text { id: copy; objectName: "copy" }
    MultilanguageTextSynchronizer { objectName: "sync"; _textFieldOriginal: hello; _textFieldToSynchronize: copy }
}
)"));
    ASSERT_NE(root, nullptr);
    test::ProcessEvents();
    // Reads the property anew on each call, so one lambda serves the checks before and after the
    // switch.
    auto text = [&](const char* name) { return scene.Find(QString::fromLatin1(name))->property("text").toString(); };
    EXPECT_EQ(text("hello"), QStringLiteral("Hallo"));
    EXPECT_EQ(text("two"), QStringLiteral("Zwei\nZeilen"));
    EXPECT_EQ(text("unknown"), QStringLiteral(""));  // a missing key is the empty text

    auto* binding = root->findChild<MultiLanguageTextObject*>(QStringLiteral("twoBinding"));
    ASSERT_NE(binding, nullptr);
    QStringList updates;
    // Added after the first texts were set, so the list holds just the one refresh caused by the
    // switch.
    binding->TextUpdatedEvent()->AddListener([&](const QString& t) { updates << t; });
    Language::SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(text("hello"), QStringLiteral("Hello"));
    EXPECT_EQ(text("two"), QStringLiteral("Two\nlines"));  // a refresh breaks lines as GetText does
    EXPECT_EQ(updates, QStringList{QStringLiteral("Two\nlines")});

    // The copy is made on request and takes the original's current text, which is English by now.
    root->findChild<MultilanguageTextSynchronizer*>(QStringLiteral("sync"))->SynchronizeTextFields();
    EXPECT_EQ(text("copy"), QStringLiteral("Hello"));
    // TearDown does not touch this process-wide path, so the test clears it itself.
    IOConfig::SetPersistentDataPath({});
}

TEST_F(LanguageTest, TheInitializerConfiguresLanguageAndRemovesItsObject)
{
    // Configure is not called here: the component in the scene has to set the resource path
    // itself.
    PreferenceStore::Instance().SetString(QStringLiteral("LanguageSetByUser"), QStringLiteral("fr"));
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Item {
        objectName: "initializer"
        LanguageInitializer { _fallbackLanguage: "de"; _languageXmlResourcesPath: "Language/Language"; _defaultLanguage: "en" }
    }
}
)"));
    test::ProcessEvents();
    // Deferred deletions are not run by ordinary event processing outside an event loop, so they
    // are sent explicitly; otherwise the object would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root->findChild<QQuickItem*>(QStringLiteral("initializer")), nullptr);
    // The fallback "de" differs from the default "en", so the text below shows which of the two
    // was used.
    EXPECT_EQ(Language::FallbackLanguage(), QStringLiteral("de"));
    // The default reaches Language only through SetLanguage, which initialises first: the stored "fr" is
    // selected, missing in the file, and the fallback serves.
    EXPECT_EQ(Language::GetText(QStringLiteral("hello")), QStringLiteral("Hallo"));
}
