/*
 * Drives scene loads and unloads through the static calls of SceneLoader and checks which scenes
 * remain and in which order its events arrive. Runtime writes small QML scenes to a temporary
 * folder, registers them by name and notes the events in heard, the loaded and removed ones
 * together with the scenes present at that moment. Much of a request runs after the call has
 * returned, so the tests process events, step the test clock or, for asynchronous loads, wait in
 * real time before they look at the result. The last test covers saving and restoring the scene
 * name.
 */
#include "frame/navigation/Panel.h"
#include "frame/scenes/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::Clock;
using folivo::test::LogCapture;
using folivo::test::StepUntil;

namespace {

const QByteArray Imports = "import QtQuick\nimport Folivo.Platform\nimport Folivo.Frame\n";

// A scene runtime with the scenes "One", "Two" and a "Loading" scene with or without its panel.
struct Runtime {
    QTemporaryDir dir;
    QQmlEngine engine;
    QQuickItem stage;
    std::unique_ptr<SceneManager> scenes;
    QStringList heard;
    // Listener ids for the destructor. The events are reached through static functions and are
    // shared by successive Runtime objects, while the listeners capture this, so a listener left
    // behind would write into a destroyed object.
    int ids[3] = {};

    explicit Runtime(bool loadingPanel = true)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        stage.setSize({400, 800});
        scenes = std::make_unique<SceneManager>(&engine, &stage);
        Write("One", "Item { objectName: \"one\" }");
        Write("Two", "Item { objectName: \"two\" }");
        // The panel variant opens its panel on start, which the animated style waits for. The
        // other variant has a SceneLoader with no panel, for the fallback test.
        Write("Loading", loadingPanel ? "Item { SceneLoader { _panel: panel }\n Item { PanelFadeAlpha { id: panel; "
                                        "_isOpenOnStart: true }\n OpacityGroup {} } }"
                                      : "Item { SceneLoader {} }");
        ids[0] = SceneLoader::SceneLoaded()->AddListener([this] { heard << "loaded " + Names(); });
        ids[1] =
            SceneLoader::SceneUnloaded()->AddListener([this](const QString& name) { heard << "unloaded " + name; });
        ids[2] = SceneLoader::SceneLoaderRemoved()->AddListener([this] { heard << "removed " + Names(); });
    }
    ~Runtime()
    {
        SceneLoader::SceneLoaded()->RemoveListener(ids[0]);
        SceneLoader::SceneUnloaded()->RemoveListener(ids[1]);
        SceneLoader::SceneLoaderRemoved()->RemoveListener(ids[2]);
        // The scenes go after the listeners have been removed, so tearing them down records
        // nothing, and while the engine, the stage and the files still exist. The events left over
        // are processed before those members are destroyed.
        scenes.reset();
        test::ProcessEvents();
    }
    void Write(const QString& name, const QByteArray& body)
    {
        QFile file(dir.filePath(name + ".qml"));
        file.open(QIODevice::WriteOnly);
        file.write(Imports + body);
        file.close();
        scenes->Register(name, QUrl::fromLocalFile(file.fileName()));
    }
    // Joins the names in the manager's order, so "Loading+Two" means that Two was added after
    // Loading.
    QString Names() const
    {
        QStringList names;
        for (int i = 0; i < scenes->Count(); ++i) {
            names << scenes->At(i)->Name();
        }
        return names.join('+');
    }
    // Two entries mark the end of a usual request: the target was loaded and the loading screen
    // removed. A test that has already heard something must clear the list first.
    bool Settle(double seconds = 3)
    {
        return StepUntil([&] { return heard.size() >= 2; }, seconds);
    }
};

}  // namespace

TEST(SceneLoader, BlankRaisesLoadedAtTheNextSceneLoadedNotification)
{
    Runtime runtime;
    runtime.scenes->Load("One");
    // Two is requested but has not arrived when the second One is loaded, so the loaded event
    // reports "One+One". When Two does arrive, no second event follows and heard keeps its one
    // entry.
    SceneLoader::Load("Two", SceneLoader::AdditiveScene, SceneLoader::Blank);
    runtime.scenes->Load("One", LoadMode::Additive);  // whatever scene comes first
    EXPECT_EQ(runtime.heard, QStringList({"loaded One+One"}));
    test::ProcessEvents();
    EXPECT_EQ(runtime.Names(), "One+One+Two");
    EXPECT_EQ(runtime.heard.size(), 1);
}

TEST(SceneLoader, HardSwitchLoadsBehindTheLoadingScreenAndRemovesIt)
{
    Runtime runtime;
    runtime.scenes->Load("One");
    SceneLoader::Load("Two", SceneLoader::SingleScene, SceneLoader::LoadingScreenHardSwitch, true);
    EXPECT_EQ(SceneLoader::SceneNameToLoad(), "Two");
    test::ProcessEvents();
    // The hard switch replaces One by the loading scene at once, and the target is loaded
    // afterwards.
    EXPECT_EQ(runtime.Names(), "Loading");
    ASSERT_NE(SceneLoader::Current(), nullptr);
    EXPECT_TRUE(SceneLoader::Current()->LoadingPanel()->IsOpen());
    ASSERT_TRUE(runtime.Settle());
    EXPECT_EQ(runtime.heard, QStringList({"loaded Two", "removed Two"}));
    EXPECT_TRUE(SceneLoader::SceneNameToLoad().isEmpty());  // the request is over: a restorer may run again
}

TEST(SceneLoader, AnimatedStyleAddsTheTargetAndRemovesTheLoaderAfterItsPanelHid)
{
    Runtime runtime;
    runtime.scenes->Load("One");
    SceneLoader::Load("Two", SceneLoader::SingleSceneAsync, SceneLoader::LoadingScreenWithShowHideAnimation, true);
    test::ProcessEvents();
    // The loading scene is added beside One here, so the old scene stays in place while the panel
    // fades in. It has gone by the time Two is reported as loaded.
    EXPECT_EQ(runtime.Names(), "One+Loading");
    Clock().Advance(0.2);
    EXPECT_TRUE(runtime.heard.isEmpty());  // the panel is still fading in
    // The asynchronous load compiles on the loader's thread: wait in real time.
    ASSERT_TRUE(test::WaitFor([&] { return !runtime.heard.isEmpty(); }));
    EXPECT_EQ(runtime.heard, QStringList({"loaded Loading+Two"}));  // added, never loaded alone
    ASSERT_TRUE(runtime.Settle());
    EXPECT_EQ(runtime.heard.last(), "removed Loading+Two");  // raised before the loading scene has gone
    ASSERT_TRUE(StepUntil([&] { return runtime.Names() == "Two"; }, 0.5));
    EXPECT_EQ(runtime.scenes->Active()->Name(), "Two");
}

TEST(SceneLoader, WithoutAutoRemoveTheLoadingScreenStaysUntilRemoved)
{
    Runtime runtime;
    SceneLoader::Load("Two", SceneLoader::AdditiveScene, SceneLoader::LoadingScreenHardSwitch, false);
    test::ProcessEvents();
    ASSERT_TRUE(StepUntil([&] { return !runtime.heard.isEmpty(); }));
    // Half a second more gives an automatic removal time to show itself. Only the explicit
    // RemoveSceneLoader() below raises the removed event, and it does so before the call returns.
    Clock().Advance(0.5);
    EXPECT_EQ(runtime.heard, QStringList({"loaded Loading+Two"}));
    SceneLoader::RemoveSceneLoader();
    EXPECT_EQ(runtime.heard.last(), "removed Loading+Two");
    ASSERT_TRUE(StepUntil([&] { return runtime.Names() == "Two"; }, 0.5));
}

TEST(SceneLoader, AnimatedStyleWithoutPanelFallsBackToTheHardSwitch)
{
    Runtime runtime(false);
    LogCapture log;
    SceneLoader::Load("Two", SceneLoader::SingleScene, SceneLoader::LoadingScreenWithShowHideAnimation, true);
    test::ProcessEvents();
    ASSERT_TRUE(runtime.Settle());
    EXPECT_TRUE(
        log.Contains("You tried to load a scene in animated style, but no panel for animation is defined! "
                     "Fallback to SceneLoadingStyle.LoadingScreenHardSwitch will be used."));
    // Although the style was animated, the request still completes: Two ends up alone, as after a
    // hard switch.
    ASSERT_TRUE(StepUntil([&] { return runtime.Names() == "Two"; }, 0.5));
}

TEST(SceneLoader, UnloadRaisesUnloadedOnlyForALoadedScene)
{
    Runtime runtime;
    runtime.scenes->Load("One");
    runtime.scenes->Load("Two", LoadMode::Additive);
    // An unknown name must leave no trace, so the first entry heard has to be the one for "One".
    SceneLoader::Unload("Nowhere", SceneLoader::Blank);
    SceneLoader::Unload("One", SceneLoader::Blank);
    ASSERT_TRUE(StepUntil([&] { return !runtime.heard.isEmpty(); }, 0.5));
    EXPECT_EQ(runtime.heard, QStringList({"unloaded One"}));

    SceneLoader::Unload("Two", SceneLoader::LoadingScreenHardSwitch, true);
    test::ProcessEvents();
    // One entry is left from the first unload, and this request adds two: the unload itself and
    // the removal of the loading screen, with Loading as the sole scene present.
    ASSERT_TRUE(StepUntil([&] { return runtime.heard.size() == 3; }));
    EXPECT_EQ(runtime.heard.mid(1), QStringList({"unloaded Two", "removed Loading"}));
}

TEST(SceneLoader, OlderCallingForm)
{
    Runtime runtime;
    runtime.scenes->Load("One");
    SceneLoader::LoadScene("Two", true, SceneLoader::HardScreenChange);
    test::ProcessEvents();
    ASSERT_TRUE(runtime.Settle());
    EXPECT_EQ(runtime.heard, QStringList({"loaded Two", "removed Two"}));

    // Faded: the other scenes go, the target is added, and the loading scene itself stays.
    runtime.heard.clear();
    SceneLoader::LoadScene("One", true, SceneLoader::LoadingScreenFadeInAndOut);
    test::ProcessEvents();
    // Waits in real time, as the steps of this form do not finish on the test clock alone.
    ASSERT_TRUE(test::WaitFor([&] { return runtime.heard.size() >= 2; }));
    EXPECT_EQ(runtime.heard, QStringList({"loaded Loading+One", "removed Loading+One"}));
}

TEST(SceneLoader, SaverRecordsAndRestorerReopensOncePerProcess)
{
    Runtime runtime;
    runtime.Write("Saving", "Item { SceneSaver {} }");
    runtime.Write("Restoring", "Item { SceneRestorer { _defaultSceneName: \"One\" } }");
    runtime.scenes->Load("Saving");
    test::ProcessEvents();
    EXPECT_EQ(PreferenceStore::Instance().GetString("lastLoadedSceneName"), "Saving");
    PreferenceStore::Instance().SetString("lastLoadedSceneName", "Unknown");
    // The restorer acts once per process, and an earlier scene may have used that up, so its state
    // is cleared before the scene is loaded.
    SceneRestorer::ResetForTests();
    runtime.scenes->Load("Restoring");
    test::ProcessEvents();
    EXPECT_TRUE(SceneRestorer::Restored());
    ASSERT_TRUE(runtime.Settle());
    EXPECT_EQ(runtime.Names(), "One");  // an unknown name falls back to the default scene
    runtime.heard.clear();
    runtime.scenes->Load("Restoring");
    test::ProcessEvents();
    // Gives a second restore time to show itself before the checks that nothing happened.
    Clock().Advance(0.2);
    EXPECT_EQ(runtime.Names(), "Restoring");  // once per process
    EXPECT_TRUE(runtime.heard.isEmpty());
}
