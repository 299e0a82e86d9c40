/*
 * Covers the QML side of tracking. The first test loads screens and a button with counting
 * trackers and checks which events reach their Track() hooks. The second loads the app's
 * UsageTracking component and follows a payload from the controller to a loopback server, before
 * and after the opt-in. Both run on stepped time, so panel animations and sending intervals pass
 * without real waiting.
 */
#include "LoopbackServer.h"
#include "TrackingFixture.h"
#include "frame/navigation/Panel.h"
#include "frame/settings/DeploymentSettings.h"
#include "platform/widgets/Pressable.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "tracking/ButtonTracker.h"
#include "tracking/ScreenTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/json/ValdrisJsonTracker.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::tracking;
using folivo::test::Clock;
using folivo::test::WaitFor;

namespace {

// The app's subclasses give the hooks their meaning; these only count.
class CountingScreenTracker : public ScreenTracker {
    Q_OBJECT
public:
    using ScreenTracker::ScreenTracker;
    // Raised by each Track() call, whichever of the listened-for events caused it.
    int views = 0;
    void Track(bool) override { ++views; }
};

// Q_OBJECT classes defined in a .cpp file need the generated .moc file, which is why it is
// included at the end.
class CountingButtonTracker : public ButtonTracker {
    Q_OBJECT
public:
    using ButtonTracker::ButtonTracker;
    int taps = 0;
    void Track() override { ++taps; }
};

// Must run before a scene that imports Folivo.TrackingTest is loaded, or the import fails.
void RegisterTestTypes()
{
    // The initializer of a local static runs once per process, so further calls register nothing
    // again.
    static const bool once = [] {
        qmlRegisterType<CountingScreenTracker>("Folivo.TrackingTest", 1, 0, "CountingScreenTracker");
        qmlRegisterType<CountingButtonTracker>("Folivo.TrackingTest", 1, 0, "CountingButtonTracker");
        return true;
    }();
    (void)once;
}

using TrackingHooksTest = PrefsTest;

}  // namespace

TEST_F(TrackingHooksTest, ScreensReportEachOpeningAndButtonsEachTap)
{
    RegisterTestTypes();
    test::QuickScene scene;
    ASSERT_NE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Frame
import Folivo.TrackingTest
Item {
    Item {
        objectName: "libraryScreen"
        PanelFadeAlpha { objectName: "libraryPanel" }
        CountingScreenTracker { objectName: "startedOnly" }
    }
    Item {
        objectName: "detailScreen"
        PanelFadeAlpha { objectName: "detailPanel" }
        CountingScreenTracker { objectName: "both"; _id: "detail"; _listenForPanelShowCompleted: true }
    }
    Item {
        objectName: "aboutScreen"
        visible: false
        CountingScreenTracker { objectName: "whenEnabled"; _listenForPanelShowStarted: false; _listenWhenEnabled: true }
    }
    Pressable {
        objectName: "addButton"
        width: 100; height: 48
        CountingButtonTracker { objectName: "tapCounter" }
    }
}
)")),
              nullptr);
    test::ProcessEvents();
    auto* startedOnly = scene.Find<CountingScreenTracker>(QStringLiteral("startedOnly"));
    auto* both = scene.Find<CountingScreenTracker>(QStringLiteral("both"));
    auto* whenEnabled = scene.Find<CountingScreenTracker>(QStringLiteral("whenEnabled"));
    auto* taps = scene.Find<CountingButtonTracker>(QStringLiteral("tapCounter"));
    ASSERT_TRUE(startedOnly && both && whenEnabled && taps);
    // Without an _id a tracker takes the objectName of the item it sits in; "both" sets its own
    // and keeps it.
    EXPECT_EQ(startedOnly->Id(), QStringLiteral("libraryScreen"));
    EXPECT_EQ(both->Id(), QStringLiteral("detail"));
    EXPECT_EQ(taps->Id(), QStringLiteral("addButton"));

    EXPECT_EQ(startedOnly->views + both->views, 0);
    scene.Find<Panel>(QStringLiteral("libraryPanel"))->Show(true, NavigationDirection::Forward);
    scene.Find<Panel>(QStringLiteral("detailPanel"))->Show(true, NavigationDirection::Forward);
    // The condition is never met, so the full 0.6 seconds pass and both panels can finish showing.
    test::StepUntil([] { return false; }, 0.6);
    EXPECT_EQ(startedOnly->views, 1);
    EXPECT_EQ(both->views, 2);  // show started and show completed
    // This tracker ignores panels and waits for its item to become visible, which happens only
    // below.
    EXPECT_EQ(whenEnabled->views, 0);
    scene.Find(QStringLiteral("aboutScreen"))->setVisible(true);
    test::ProcessEvents();
    EXPECT_EQ(whenEnabled->views, 1);

    scene.Click(scene.Find(QStringLiteral("addButton")));
    scene.Click(scene.Find(QStringLiteral("addButton")));
    EXPECT_EQ(taps->taps, 2);
}

TEST_F(TrackingHooksTest, TheAppsTrackingSendsOnlyAfterTheOptInToTheConfiguredService)
{
    // Declared before the scene, so the server is still there when the scene and its tracker are
    // destroyed.
    LoopbackServer server;
    DeploymentSettings settings;
    // The trailing slash is deliberate input: the path expected below has a single slash before
    // "batch".
    settings.tracking.endpoint = server.BaseUrl() + QStringLiteral("/");
    settings.tracking.secret = QStringLiteral("k3y");
    // Has to happen before the scene loads, because UsageTracking is configured from the current
    // settings.
    DeploymentSettings::SetCurrent(settings);
    test::QuickScene scene;
    ASSERT_NE(scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Tracking\nUsageTracking {}\n")), nullptr);
    test::ProcessEvents();

    TrackerController* controller = TrackerController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(qobject_cast<valdris::ValdrisJsonTracker*>(controller->LinkedTracker()), nullptr);
    EXPECT_FALSE(controller->TrackingEnabled());
    // Builds a new payload for each call, so the two Track() calls share no object.
    auto payload = [] {
        auto p = std::make_shared<valdris::ValdrisTrackerPayload>();
        p->Event.EventId = QStringLiteral("screen_view");
        return p;
    };
    controller->Track(payload());
    // Longer than the sending interval, so a payload queued despite the absent opt-in would have
    // gone out by now.
    Clock().Advance(70, 1.0);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 0u);

    controller->SetTrackingEnabled(true);
    controller->Track(payload());
    // The same wait now leads to one request, sent to the configured endpoint with the secret in a
    // header.
    Clock().Advance(61, 1.0);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1; }));
    EXPECT_EQ(server.Last().path, "/batch/folivo");
    EXPECT_EQ(server.Last().Header("x-api-key"), "k3y");
    EXPECT_EQ(Prefs().GetInt(QStringLiteral("TrackUsageData")), 1);
    // The settings are global, so they are put back for the tests that follow.
    DeploymentSettings::SetCurrent(DeploymentSettings());
}

#include "TrackingHooksTest.moc"
