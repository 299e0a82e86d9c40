/*
 * Tests the scene helpers: object pool, log console and its feed, hidden menu button, on-screen
 * values, project checks, layout, audio and transform tools. Most scenes are written as QML text,
 * loaded through QuickScene and then searched by object name for the component under test. Loading
 * alone does not finish the work, as some effects appear after pending events, a frame or a step
 * of the test clock, so the order of these calls matters. Console, screen logger and audio
 * listener are also reached through static calls, which act across scenes.
 */
#include "frame/diagnostics/LogConsole.h"
#include "frame/diagnostics/ProjectSettingsChecker.h"
#include "frame/diagnostics/ScreenLogger.h"
#include "frame/diagnostics/SecretMenuButton.h"
#include "frame/util/FlowLayoutGroup.h"
#include "frame/util/SceneComponents.h"
#include "frame/util/SceneObjectPooler.h"
#include "frame/util/TransformExtensions.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace folivo;

namespace {

// Puts the three usual imports before the body, loads it and processes events so that the
// components have started. The result is null when the load fails or when no object of type T has
// that name, so callers assert on it before use.
template <typename T>
T* Load(test::QuickScene& scene, const QString& body, const char* name)
{
    QQuickItem* root =
        scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Platform\nimport Folivo.Frame\n") + body);
    test::ProcessEvents();
    return root != nullptr ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

TEST(SceneObjectPooler, HandsOutFreeCopiesInOrderAndGrowsOnlyWhenAllowed)
{
    test::QuickScene scene;
    // The first pool has a fixed size of two, the second starts empty and may grow.
    auto* pool = Load<SceneObjectPooler>(scene, QStringLiteral(R"(
Item {
    Item { id: list }
    SceneObjectPooler { objectName: "pool"; _poolSize: 2; _optionalListParent: list; _itemTemplate: Component { Rectangle { width: 10; height: 10 } } }
    SceneObjectPooler { objectName: "growing"; _poolSize: 0; _allowToExpand: true; _itemTemplate: Component { Item {} } }
}
)"),
                                         "pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 2);
    // The copies are made with the scene but start out hidden. Visibility is what marks a copy as
    // in use, so none is active yet.
    EXPECT_TRUE(pool->ActiveInstances().isEmpty());
    QQuickItem* first = pool->GetObjectInstance();
    QQuickItem* second = pool->GetObjectInstance();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    // With both copies in use and no leave to expand, the request throws and the pool keeps its
    // size of 2.
    EXPECT_THROW(pool->GetObjectInstance(), std::logic_error);
    EXPECT_EQ(pool->Count(), 2);
    // A released copy is handed out again as the same object, not replaced by a new one.
    pool->ReleaseInstance(first);
    EXPECT_EQ(pool->GetObjectInstance(), first);
    second->setVisible(false);  // deactivated by other code: free again
    EXPECT_EQ(pool->ActiveInstances(), QList<QQuickItem*>{first});
    EXPECT_EQ(pool->GetObjectInstance(), second);

    auto* growing = scene.Root()->findChild<SceneObjectPooler*>(QStringLiteral("growing"));
    EXPECT_EQ(growing->Count(), 0);
    // Nothing is free in an empty pool, so this call creates a copy and the count goes from 0 to
    // 1.
    EXPECT_NE(growing->GetObjectInstance(), nullptr);
    EXPECT_EQ(growing->Count(), 1);
}

TEST(LogConsole, KeepsTheNewestOnTopWithinItsLimit)
{
    test::QuickScene scene;
    // The limit is three rows. Each row is built from the template, whose LogMessage component
    // writes into the label and can change its colour.
    auto* console = Load<LogConsole>(scene, QStringLiteral(R"(
Item {
    Item { id: panel; objectName: "panel"; Column { id: holder } }
    LogConsole {
        objectName: "console"; _debugLogsGO: panel; _debugLogsHolder: holder; _maxLogMessagesCount: 3
        _debugLogTextGO: Component { Item { width: 100; height: 20; Text { id: label; color: "#102030" } LogMessage { _textfieldGO: label } } }
    }
}
)"),
                                     "console");
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(LogConsole::Instance(), console);
    EXPECT_FALSE(scene.Find(QStringLiteral("panel"))->isVisible());
    auto message = [](QQuickItem* row) { return Component::FindOn<LogMessage>(row); };
    test::LogCapture log;
    // False as the last argument keeps these lines out of the app's log. The call for "alarm"
    // leaves the argument at its default and is copied there once.
    for (const char* text : {"one", "two", "three", "four"}) {
        LogConsole::Log(QString::fromLatin1(text), LogConsole::Undefined, false);
    }
    LogConsole::Log(QStringLiteral("alarm"), LogConsole::Red);
    EXPECT_EQ(log.Count(QStringLiteral("alarm")), 1);  // the info copy
    EXPECT_EQ(log.Count(QStringLiteral("four")), 0);
    QList<QQuickItem*> rows = console->Rows();
    // Five messages went in and three rows remain. With the newest first they are "alarm", "four"
    // and "three", while "one" and "two" were dropped.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(message(rows[0])->Message(), QStringLiteral("alarm"));
    EXPECT_EQ(message(rows[2])->Message(), QStringLiteral("three"));
    EXPECT_EQ(message(rows[0])->GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(message(rows[1])->GetTextColor(), QColor(0x10, 0x20, 0x30));  // Undefined keeps the template's

    // Deletes the row of "four" as a tap on it would, which leaves two rows.
    message(rows[1])->OnClickDelete();
    EXPECT_EQ(console->Rows().size(), 2);
    // A limit of -1 means no limit: the two remaining rows and ten new ones make 12.
    console->SetMaxLogMessagesCount(-1);
    for (int i = 0; i < 10; ++i) {
        LogConsole::Log(QString::number(i), LogConsole::Undefined, false);
    }
    EXPECT_EQ(console->Rows().size(), 12);
    console->ClearLogs();
    EXPECT_TRUE(console->Rows().isEmpty());
}

TEST(SecretMenuButton, CountsTapsInATimeSpanOrInAll)
{
    test::QuickScene scene;
    // The first button uses the default mode, which wants five taps within one second. The second
    // counts taps without regard to time.
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    SecretMenuButton { objectName: "span"; _clickCountToMake: 5; _maxTime: 1 }
    SecretMenuButton { objectName: "count"; _mode: SecretMenuButton.ClickCount; _clickCountToMake: 3 }
}
)"));
    test::ProcessEvents();
    auto* span = root->findChild<SecretMenuButton*>(QStringLiteral("span"));
    auto* count = root->findChild<SecretMenuButton*>(QStringLiteral("count"));
    int spanUnlocked = 0;
    int countUnlocked = 0;
    span->SecretUnlocked()->AddListener([&] { ++spanUnlocked; });
    count->SecretUnlocked()->AddListener([&] { ++countUnlocked; });

    test::Clock().Advance(2);  // the first series starts one span after the start at the earliest
    // The taps fall at 0, 0.2, 0.4, 0.6 and 0.8 seconds, so all five lie within the span of one
    // second.
    for (int i = 0; i < 5; ++i) {
        span->OnClick();
        test::Clock().Advance(0.2);
    }
    EXPECT_EQ(spanUnlocked, 1);
    test::Clock().Advance(2);
    // These taps fall at 0, 0.45, 0.9, 1.35 and 1.8 seconds. No span of one second holds more than
    // three of them, so the count of unlocks stays at 1.
    for (int i = 0; i < 5; ++i) {
        span->OnClick();
        test::Clock().Advance(0.45);  // five taps over two seconds
    }
    EXPECT_EQ(spanUnlocked, 1);

    // Unlocking does not reset the count in this mode, so taps three, four and five each raise the
    // event.
    for (int i = 0; i < 5; ++i) {
        count->OnClick();
    }
    EXPECT_EQ(countUnlocked, 3);  // the third and every later tap
}

TEST(ScreenLogger, ShowsValuesByKeyAndIsOnePerScene)
{
    test::QuickScene scene;
    auto* logger = Load<ScreenLogger>(scene, QStringLiteral(R"(
Item {
    Item {
        width: 400; height: 300
        ScreenLogger { objectName: "logger" }
        Item { ScreenLogListLine {} }
    }
}
)"),
                                      "logger");
    ASSERT_NE(logger, nullptr);
    // Objects removed with deleteLater() are still children until their DeferredDelete events are
    // delivered, so these are sent here before the rows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(logger->Object()->findChildren<ScreenLogListLine*>().isEmpty());  // the design-time row went
    // Three calls with two keys give two rows: the second "fps" replaces 60 by 30. The row of
    // "dpi" comes first although "fps" was logged before it.
    ScreenLogger::Log(QStringLiteral("fps"), 60);
    ScreenLogger::Log(QStringLiteral("dpi"), 420);
    ScreenLogger::Log(QStringLiteral("fps"), 30);
    test::Clock().Step(1 / 60.0);
    ASSERT_EQ(logger->Lines().size(), 2u);
    EXPECT_EQ(logger->Lines()[0]->Key(), QStringLiteral("dpi"));
    EXPECT_EQ(logger->Lines()[1]->Value(), QStringLiteral("30"));

    test::LogCapture log;
    // The first scene is still alive, so a second logger is one too many and has to be reported.
    test::QuickScene second;
    second.Load(QStringLiteral("import QtQuick\nimport Folivo.Frame\nItem { ScreenLogger {} }"));
    test::ProcessEvents();
    EXPECT_TRUE(log.Contains(QStringLiteral("is designed to exist only once per scene.")));
}

TEST(ProjectSettingsChecker, ChecksTheManifestAndTheRunsSettings)
{
    QTemporaryDir dir;
    // Overwrites the same file on each call and returns its path. The file is closed when f goes
    // out of scope, so its content is on disk before the checker opens it.
    auto write = [&](const char* xml) {
        QFile f(dir.filePath(QStringLiteral("AndroidManifest.xml")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        return f.fileName();
    };
    test::LogCapture log;
    // The cases go one stage further each time: no file, XML that cannot be parsed, a manifest
    // without the tools namespace and, after the good one, a wrong attribute value.
    EXPECT_FALSE(ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(dir.filePath("none.xml")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: AndroidManifest.xml not found with path: ")));
    EXPECT_FALSE(ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(write("<manifest")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: An error occured while parsing AndroidManifest.xml")));
    EXPECT_FALSE(ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(
        write(R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android"/>)")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: Attribute \"xmlns:tools\" not found in node <manifest>")));
    // The CAMERA entry carries no tools:node. It must not disturb the check, which has to find the
    // READ_PHONE_STATE entry behind it.
    const char* good = R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android"
        xmlns:tools="http://schemas.android.com/tools">
      <uses-permission android:name="android.permission.CAMERA"/>
      <uses-permission android:name="android.permission.READ_PHONE_STATE" tools:node="remove"/>
    </manifest>)";
    EXPECT_TRUE(ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(write(good)));
    EXPECT_FALSE(ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(write(
        R"(<manifest xmlns:tools="http://schemas.android.com/tools"><uses-permission android:name="android.permission.READ_PHONE_STATE" tools:node="merge"/></manifest>)")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: Attribute \"tools:node\" value is not as expected: \"remove\"")));

    test::QuickScene scene;
    auto* checker = Load<ProjectSettingsChecker>(scene, QStringLiteral(R"(
Item {
    ProjectSettingsChecker { objectName: "checker" }
    ProjectSettingCheckerFrameRate { objectName: "fps"; _expectedValue: 60 }
    ProjectSettingCheckerAudioSessionSetter { objectName: "audio" }
    ProjectSettingCheckerMultiTouchEnabled { objectName: "touch"; enabled: false }
    AudioSessionSetter {}
}
)"),
                                                 "checker");
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->Checkers().size(), 2);  // the disabled one is left out
    EXPECT_TRUE(scene.Root()->findChild<ProjectSettingChecker*>(QStringLiteral("fps"))->Check());
    EXPECT_TRUE(scene.Root()->findChild<ProjectSettingChecker*>(QStringLiteral("audio"))->Check());
}

TEST(SceneComponents, OpacityScaleAndSizeHelpers)
{
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Frame
Item {
    Item { objectName: "group"; OpacityGroup { objectName: "opacity" } }
    Item { objectName: "parentItem"; scale: 2; Item { objectName: "normalized" } }
    Item { id: a; height: 100 }
    Item { id: b; height: 50 }
    Item { id: max; objectName: "max"; height: 120 }
    Item { id: getter; objectName: "getter" }
    RectTransformMaxSizer { _sizeGivers: [a, b]; _maxSizeSetter: max; _sizeGetter: getter; _sizeGetterAdditionalSize: 10 }
}
)"));
    ASSERT_NE(root, nullptr);
    QQmlEngine* engine = scene.Engine();
    // Adds a component to a scene that is already running. The parent is set between beginCreate()
    // and completeCreate(), so the component has its scene object by the time it completes, and
    // Adopt() then hands it to the runtime. The QML context of the root is used for creation.
    auto add = [&](const char* parentName, const QString& qml) {
        QQmlComponent c(engine);
        c.setData(("import QtQuick\nimport Folivo.Frame\n" + qml).toUtf8(), QUrl(QStringLiteral("qrc:/t.qml")));
        QObject* o = c.beginCreate(qmlContext(root));
        EXPECT_NE(o, nullptr) << c.errorString().toStdString();
        o->setParent(scene.Find(QString::fromLatin1(parentName)));
        c.completeCreate();
        SceneRuntime::Instance().Adopt(o);
        return o;
    };
    auto* helper = qobject_cast<CanvasGroupHelper*>(
        add("group", QStringLiteral("CanvasGroupHelper { _alpha: 0.5; _interactable: false }")));
    QObject* group = root->findChild<QObject*>(QStringLiteral("opacity"));
    EXPECT_DOUBLE_EQ(group->property("alpha").toDouble(), 0.5);
    EXPECT_FALSE(group->property("interactable").toBool());
    // Showing or hiding overrides the alpha of 0.5 set above: false gives full opacity, true gives
    // 0 and also stops the group from blocking touches.
    helper->SetHideInEditor(false);
    EXPECT_DOUBLE_EQ(group->property("alpha").toDouble(), 1.0);
    helper->SetHideInEditor(true);
    EXPECT_DOUBLE_EQ(group->property("alpha").toDouble(), 0.0);
    EXPECT_FALSE(group->property("blocksRaycasts").toBool());

    add("normalized", QStringLiteral("ScaleNormalizer {}"));
    test::ProcessEvents();
    QQuickItem* normalized = scene.Find(QStringLiteral("normalized"));
    // The item takes the inverse of its parent's scale: 1 / 2 is 0.5 and, after the change to 4, 1
    // / 4 is 0.25. A scale of 0 has no inverse, so the last value stays.
    EXPECT_DOUBLE_EQ(normalized->scale(), 0.5);
    scene.Find(QStringLiteral("parentItem"))->setScale(4);
    EXPECT_DOUBLE_EQ(normalized->scale(), 0.25);
    scene.Find(QStringLiteral("parentItem"))->setScale(0);  // no division by zero
    EXPECT_DOUBLE_EQ(normalized->scale(), 0.25);

    // The givers' heights are added and the extra size comes on top: 100 + 50 + 10 is 160. The
    // item "max" caps this at 120, and once its height is 200 the full 160 is used. The change
    // takes effect without a reload.
    EXPECT_DOUBLE_EQ(scene.Find(QStringLiteral("getter"))->height(), 120);
    scene.Find(QStringLiteral("max"))->setHeight(200);
    EXPECT_DOUBLE_EQ(scene.Find(QStringLiteral("getter"))->height(), 160);
}

TEST(SceneComponents, ASecondAudioListenerIsRemoved)
{
    // This scene stays loaded, so its listener is already present when the second scene brings
    // another.
    test::QuickScene first;
    first.Load(QStringLiteral("import QtQuick\nimport Folivo.Frame\nItem { AudioListener {} }"));
    test::ProcessEvents();
    test::QuickScene second;
    QQuickItem* root = second.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Item { objectName: "keepObject"; AudioListener { objectName: "listener" } AudioListenerRemover { removeWholeSceneObject: false } }
}
)"));
    test::ProcessEvents();
    // With removeWholeSceneObject set to false the listener goes but the object that carried it
    // stays. One listener is left, that of the first scene.
    EXPECT_NE(second.Find(QStringLiteral("keepObject")), nullptr);
    EXPECT_EQ(root->findChild<AudioListener*>(QStringLiteral("listener")), nullptr);
    EXPECT_EQ(AudioListener::CountInScenes(), 1);
}

TEST(FlowLayoutGroup, WrapsRowsAtItsWidth)
{
    // Three items of 100 fill the width of 300 exactly and still fit on one row. A fourth starts a
    // second row at y 40, which doubles the preferred height from 40 to 80.
    for (const auto& [count, lastY, height] : {std::tuple{3, 0.0, 40.0}, {4, 40.0, 80.0}}) {
        test::QuickScene scene;
        QString children;
        for (int i = 0; i < count; ++i) {
            children += QStringLiteral("Item { width: 100; height: 40 }\n");
        }
        QQuickItem* root = scene.Load(
            QStringLiteral("import QtQuick\nimport Folivo.Frame\nItem { FlowLayoutGroup { objectName: \"flow\"; "
                           "width: 300\n%1 } }")
                .arg(children));
        auto* flow = root->findChild<FlowLayoutGroup*>(QStringLiteral("flow"));
        // Laid out by a direct call, so the positions can be read without waiting for a frame.
        flow->UpdateLayout();
        const QList<QQuickItem*> items = flow->childItems();
        EXPECT_DOUBLE_EQ(items[2]->x(), 200);
        EXPECT_DOUBLE_EQ(items.last()->y(), lastY) << count;
        EXPECT_DOUBLE_EQ(items.last()->x(), count == 4 ? 0 : 200);  // a line of one stays at its start
        EXPECT_DOUBLE_EQ(flow->PreferredHeight(), height);
    }
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item { FlowLayoutGroup { objectName: "flow"; width: 300; spacing: Qt.size(10, 5)
    Item { width: 100; height: 40 } Item { width: 100; height: 40 } Item { width: 100; height: 40 } } }
)"));
    auto* flow = root->findChild<FlowLayoutGroup*>(QStringLiteral("flow"));
    flow->UpdateLayout();
    // 100 + 10 + 100 + 10 + 100 is too wide: two rows, the first spread to the width (one spacing past it).
    EXPECT_DOUBLE_EQ(flow->childItems()[1]->x(), 210);
    // The second row starts below the first with the vertical spacing added: 40 + 5 is 45.
    EXPECT_DOUBLE_EQ(flow->childItems()[2]->y(), 45);
}

TEST(TransformExtensions, ChildrenComponentsAndInsets)
{
    test::QuickScene scene;
    // The list tries each way to be left out: "deep" is one level too far down, "own" belongs to
    // the list itself and "hidden" sits on an invisible child.
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Item {
        objectName: "list"
        Item { AudioSessionSetter { objectName: "a" } Item { AudioSessionSetter { objectName: "deep" } } }
        Item { visible: false; AudioSessionSetter { objectName: "hidden" } }
        Item { AudioSessionSetter { objectName: "b" } }
        AudioSessionSetter { objectName: "own" }
    }
    Item { objectName: "stretched"; anchors.fill: parent }
}
)"));
    test::ProcessEvents();
    QQuickItem* list = scene.Find(QStringLiteral("list"));
    auto names = [](const QList<AudioSessionSetter*>& found) {
        QStringList out;
        for (auto* c : found) {
            out << c->objectName();
        }
        return out;
    };
    EXPECT_EQ(names(TransformExtensions::GetComponentsInImmediateChildren<AudioSessionSetter>(list)),
              (QStringList{"a", "b"}));
    // The second argument admits invisible children too. The order of the children is kept, so
    // "hidden" comes between "a" and "b".
    EXPECT_EQ(names(TransformExtensions::GetComponentsInImmediateChildren<AudioSessionSetter>(list, true)),
              (QStringList{"a", "hidden", "b"}));

    QQuickItem* stretched = scene.Find(QStringLiteral("stretched"));
    RectTransformExtensions::SetLeft(stretched, 10);
    RectTransformExtensions::SetTop(stretched, 20);
    RectTransformExtensions::SetRight(stretched, 30);
    // The insets act on an item anchored to its parent, and the geometry is read after a frame.
    // Left 10 and right 30 together take 40 off the root's width.
    scene.Frame();
    EXPECT_DOUBLE_EQ(stretched->x(), 10);
    EXPECT_DOUBLE_EQ(stretched->y(), 20);
    EXPECT_DOUBLE_EQ(stretched->width(), root->width() - 40);

    TransformExtensions::DestroyAllChildren(list);
    EXPECT_TRUE(list->childItems().isEmpty());  // detached at once, removed at the end of the frame
}

// The feed brings the app's log into the console, messages of other threads too, each once and in colour.
TEST(LogConsoleFeed, ShowsTheLogOfEveryThreadOnce)
{
    test::QuickScene scene;
    auto* console = Load<LogConsole>(scene, QStringLiteral(R"(
Item {
    Item { id: panel; Column { id: holder } }
    LogConsole {
        objectName: "console"; _debugLogsGO: panel; _debugLogsHolder: holder
        _debugLogTextGO: Component { Item { Text { id: label } LogMessage { _textfieldGO: label } } }
    }
    LogConsoleFeed {}
}
)"),
                                     "console");
    ASSERT_NE(console, nullptr);
    test::LogCapture log;
    // The worker is joined before the main thread logs, so the order of the two messages is fixed
    // and the newest row can be tested by its text.
    std::thread worker([] { Log::Error(QStringLiteral("from a worker")); });
    worker.join();
    Log::Warning(QStringLiteral("from the main thread"));
    // The message from the other thread reaches the console through the event queue, so events are
    // processed before the rows are read.
    test::ProcessEvents();
    const QList<QQuickItem*> rows = console->Rows();
    ASSERT_EQ(rows.size(), 2);
    auto* newest = Component::FindOn<LogMessage>(rows[0]);
    auto* oldest = Component::FindOn<LogMessage>(rows[1]);
    EXPECT_EQ(newest->Message(), QStringLiteral("from the main thread"));
    // The feed picks the colour by severity: magenta for a warning, red for an error.
    EXPECT_EQ(newest->GetTextColor(), QColor(255, 0, 255));
    EXPECT_EQ(oldest->Message(), QStringLiteral("from a worker"));
    EXPECT_EQ(oldest->GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(log.All().size(), 2);  // the rows are not logged again
}
