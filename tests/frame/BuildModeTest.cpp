/*
 * Loads small QML scenes and checks how the build mode shapes them: which items show, what the
 * texts say, which log lines pass and how fast frames run. The mode comes from the live
 * AppSettings of a scene, gives way to DeploymentSettings when those name one, and is RELEASE when
 * there is no instance. These settings are shared by the whole process, so the fixture restores
 * them after each test. Each scene is loaded first and given a round of events before anything is
 * read from it.
 */
#include "frame/settings/AppSettings.h"
#include "frame/settings/AppVersionTool.h"
#include "frame/settings/BuildModeComponents.h"
#include "frame/settings/DeploymentSettings.h"
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace folivo;

namespace {

// Builds a scene with the given mode, such as AppSettings.DEBUG, and further items after it.
// AppSettings sits in an item of its own so that a test can see whether that item was removed. The
// frame rate of 30 differs from the usual 60, which makes its effect visible. Both texts go in
// with one call of arg, so a percent sign in the extra items is not taken for a placeholder.
QString Scene(const QString& mode, const QString& extra = {})
{
    return QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Item { objectName: "settingsObject"; AppSettings { _runtimeBuildMode: AppSettings.%1; _targetFrameRate: 30 } }
    %2
}
)")
        .arg(mode, extra);
}

class BuildModeTest : public testing::Test {
protected:
    // Runs after the test's body, when a FakeDevice declared there is already destroyed. The
    // pointer to it must therefore be dropped here, before another test asks for the device.
    void TearDown() override
    {
        Log::SetFilter(LogLevel::Info);
        DeploymentSettings::SetCurrent({});
        FrameLoop::Instance().SetTargetFrameRate(60);
        Device::SetCurrent(nullptr);
    }
};

}  // namespace

TEST_F(BuildModeTest, TheSceneSetsModeFrameRateAndLogFilterAndTheSettingsFileWins)
{
    {
        // The block ends the scene and with it the AppSettings instance, which the check for
        // RELEASE below depends on.
        test::QuickScene scene;
        scene.Load(Scene(QStringLiteral("DEBUG")));
        test::ProcessEvents();
        EXPECT_EQ(AppSettings::RuntimeBuildMode(), AppSettings::DEBUG);
        EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 30);
        test::LogCapture log;
        Log::Info(QStringLiteral("info in DEBUG"));
        EXPECT_TRUE(log.Contains(QStringLiteral("info in DEBUG")));
    }
    EXPECT_EQ(AppSettings::RuntimeBuildMode(), AppSettings::RELEASE);  // no instance: RELEASE

    DeploymentSettings settings;
    // Set before the scene is loaded, so that its DEVELOPMENT meets a mode that is already
    // decided.
    settings.buildMode = AppSettings::RELEASE;
    DeploymentSettings::SetCurrent(settings);
    test::QuickScene scene;
    scene.Load(Scene(QStringLiteral("DEVELOPMENT")));
    test::ProcessEvents();
    EXPECT_EQ(AppSettings::RuntimeBuildMode(), AppSettings::RELEASE);
    test::LogCapture log;
    Log::Info(QStringLiteral("info in RELEASE"));
    // RELEASE raises the filter above Info, but warnings still get through.
    Log::Warning(QStringLiteral("warning in RELEASE"));
    EXPECT_FALSE(log.Contains(QStringLiteral("info in RELEASE")));
    EXPECT_TRUE(log.Contains(QStringLiteral("warning in RELEASE")));
}

TEST_F(BuildModeTest, ASecondInstanceRemovesItsObjectAndChangesNothing)
{
    test::QuickScene first;
    first.Load(Scene(QStringLiteral("TEST")));
    test::ProcessEvents();
    // The first scene stays alive to the end of the test, so this pointer remains valid for the
    // comparison below.
    AppSettings* live = AppSettings::Instance();
    ASSERT_NE(live, nullptr);
    test::QuickScene second;
    QQuickItem* root = second.Load(Scene(QStringLiteral("PREVIEW")));
    test::ProcessEvents();
    EXPECT_EQ(AppSettings::Instance(), live);
    EXPECT_EQ(AppSettings::RuntimeBuildMode(), AppSettings::TEST);
    // The whole item around the second AppSettings is gone, not just the element inside it.
    EXPECT_EQ(root->findChild<QQuickItem*>(QStringLiteral("settingsObject")), nullptr);
}

TEST_F(BuildModeTest, ModeReadersHideLabelAndRemoveByMode)
{
    FakeDevice device;
    device.appVersion = QStringLiteral("3.1.5");
    device.platformName = QStringLiteral("LinuxPlayer");
    device.operatingSystem = QStringLiteral("Linux 6.1 64bit");
    Device::SetCurrent(&device);
    // The raw string has the delimiter QML because the text of "about" contains a bracket followed
    // by a quote, which would end a plain one. "neverShown" selects no modes, so there is none in
    // which it is enabled. "hiddenInTest" names no _disableMode and gets the default, which hides
    // an item in the selected modes.
    const QString extra = QStringLiteral(R"QML(
    Item { objectName: "onlyInTest"; SceneObjectDisablerByBuildMode { _disableMode: SceneObjectDisablerByBuildMode.EnableOnSelectedBuildModes; _selectedBuildModes: [AppSettings.TEST] } }
    Item { objectName: "neverShown"; SceneObjectDisablerByBuildMode { _disableMode: SceneObjectDisablerByBuildMode.EnableOnSelectedBuildModes } }
    Item { objectName: "hiddenInTest"; SceneObjectDisablerByBuildMode { _selectedBuildModes: [AppSettings.TEST, AppSettings.DEBUG] } }
    Item { objectName: "devPanel"; PanelDevelopmentAndTestController {} }
    Text { id: version; objectName: "version"; text: "3.1.5" }
    AppVersionAppModeSetter { _textfield: version }
    Text { objectName: "about"; text: "v#VERSION# on #PLATFORM# (#BITS# bit, #ARCHITECTURE#, Qt #RUNTIME#)"; AppVersionSetter {} }
)QML");
    // The version label gets the mode appended in TEST, but stays plain in RELEASE.
    for (const auto& [mode, versionText, devPanelShown] :
         {std::tuple{"TEST", "3.1.5 (TEST)", true}, {"RELEASE", "3.1.5", false}}) {
        test::QuickScene scene;
        scene.Load(Scene(QString::fromLatin1(mode), extra));
        test::ProcessEvents();
        const bool test = QString::fromLatin1(mode) == QLatin1String("TEST");
        EXPECT_EQ(scene.Find(QStringLiteral("onlyInTest"))->isVisible(), test) << mode;
        EXPECT_FALSE(scene.Find(QStringLiteral("neverShown"))->isVisible());
        // The same selected mode works the other way round here: what shows "onlyInTest" hides
        // this item.
        EXPECT_EQ(scene.Find(QStringLiteral("hiddenInTest"))->isVisible(), !test);
        EXPECT_EQ(scene.Find(QStringLiteral("devPanel"))->isVisible(), devPanelShown);
        EXPECT_EQ(scene.Find(QStringLiteral("version"))->property("text").toString(), QString::fromLatin1(versionText));
        // The version and the platform come from the fake device. The Qt version is taken from
        // qVersion(), so the test holds with whichever Qt it runs on.
        EXPECT_EQ(scene.Find(QStringLiteral("about"))->property("text").toString(),
                  QStringLiteral("v3.1.5 on LinuxPlayer (64 bit, x64, Qt ") + QString::fromLatin1(qVersion()) +
                      QLatin1Char(')'));
    }
}

TEST_F(BuildModeTest, TheFrameRateEntryTakesOneToSixty)
{
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Text { id: is; objectName: "is" }
    TextInput { id: entry; objectName: "entry" }
    DevMenuSetFramerate { objectName: "setter"; _textFramerateIs: is; _textFramerateNew: entry }
}
)"));
    test::ProcessEvents();
    auto* setter = root->findChild<DevMenuSetFramerate*>(QStringLiteral("setter"));
    QQuickItem* entry = scene.Find(QStringLiteral("entry"));
    // The entry starts with the current target. This scene has no AppSettings, so that is still
    // 60.
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("60"));
    // 0 and 61 lie just outside the range, and the other two are no numbers. A refused entry is
    // emptied and the target is left alone.
    for (const char* bad : {"0", "61", "fast", ""}) {
        entry->setProperty("text", QString::fromLatin1(bad));
        setter->SetFramerate();
        EXPECT_EQ(entry->property("text").toString(), QString()) << bad;
        EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 60);
    }
    entry->setProperty("text", QStringLiteral("30"));
    setter->SetFramerate();
    EXPECT_EQ(FrameLoop::Instance().TargetFrameRate(), 30);
    EXPECT_EQ(scene.Find(QStringLiteral("is"))->property("text").toString(), QStringLiteral("30"));
}

TEST(AppVersionTool, ComparesPartsAsNumbers)
{
    // The first part that differs decides, so 4 is newer than 3.99.99. As text 3.10 would sort
    // before 3.9, but as numbers 10 is above 9. A missing part counts as 0 in 3.1 against 3.1.0,
    // while a part that is no number ranks below 0, which makes 3.x older than 3.0.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"3.1", "3.1.2", true}, {"3.1.0", "3.1", false}, {"3.10", "3.9", false}, {"3.1", "3.1", false},
        {"3.9", "3.10", true},  {"3.x", "3.0", true},    {"", "0", true},        {"4", "3.99.99", false},
    };
    for (const auto& [app, other, outdated] : cases) {
        EXPECT_EQ(AppVersionTool::IsAppVersionOutdated(QString::fromLatin1(app), QString::fromLatin1(other)), outdated)
            << app << " vs " << other;
    }
    EXPECT_EQ(AppVersionTool::GetIntFromString(QStringLiteral("12")), 12);
    // The whole text has to be a number: the leading 1 is not used, and -1 marks the failure.
    EXPECT_EQ(AppVersionTool::GetIntFromString(QStringLiteral("1a")), -1);
}
