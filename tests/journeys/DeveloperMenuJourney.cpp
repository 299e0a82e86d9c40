#include "frame/settings/AppSettings.h"
#include "frame/settings/DeploymentSettings.h"
#include "journeys/Journey.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

#include <gtest/gtest.h>

#include <QTest>

using folivo::test::Journey;

namespace {
// Five quick taps on the middle of the start screen's header, its title.
void TapTheTitleFiveTimes(Journey& journey)
{
    const QPoint title(journey.Window()->width() / 2, 28);
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(journey.Window(), Qt::LeftButton, Qt::NoModifier, title);
        journey.Wait(0.05);
    }
    journey.Wait(0.6);
}

QObject* DevMenuScreen(Journey& journey)
{
    return journey.Window()->contentItem()->findChild<QObject*>(QStringLiteral("devMenuScreen"));
}
}  // namespace

// In DEVELOPMENT the secret tap opens the developer menu, whose entries work, and back leaves it.
TEST(DeveloperMenuJourney, TheSecretTapOpensItInDevelopment)
{
    Journey journey;
    journey.UseSettings(R"({"buildMode": "DEVELOPMENT"})");
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    journey.Wait(0.1);
    ASSERT_EQ(folivo::AppSettings::RuntimeBuildMode(), folivo::AppSettings::DEVELOPMENT);

    // Four taps are not enough, and taps too far apart start over.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(journey.Tap(QStringLiteral("secretMenuTap")));
    }
    journey.Wait(2.5);
    ASSERT_TRUE(journey.Tap(QStringLiteral("secretMenuTap")));
    journey.Wait(0.6);
    EXPECT_EQ(journey.Find(QStringLiteral("devSetFramerate")), nullptr);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);

    journey.Wait(2.5);
    TapTheTitleFiveTimes(journey);
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("devSetFramerate"), 2));
    journey.Wait(0.6);
    EXPECT_EQ(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    journey.Screenshot(QStringLiteral("devmenu"));

    // The frame-rate entry takes a value in range.
    QQuickItem* entry = journey.Find(QStringLiteral("devFramerate"));
    ASSERT_NE(entry, nullptr);
    entry->setProperty("text", QStringLiteral("30"));
    ASSERT_TRUE(journey.Tap(QStringLiteral("devSetFramerate")));
    EXPECT_EQ(folivo::FrameLoop::Instance().TargetFrameRate(), 30);
    entry->setProperty("text", QStringLiteral("0"));
    ASSERT_TRUE(journey.Tap(QStringLiteral("devSetFramerate")));
    EXPECT_EQ(folivo::FrameLoop::Instance().TargetFrameRate(), 30);

    // Without a selected book the checker cannot run.
    QQuickItem* check = journey.Find(QStringLiteral("devCheckContent"));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isEnabled());

    // The log panel shows the app's log once opened.
    ASSERT_TRUE(journey.Tap(QStringLiteral("devShowLog")));
    folivo::Log::Warning(QStringLiteral("a warning for the console"));
    journey.Wait(0.1);
    QQuickItem* panel = journey.Find(QStringLiteral("devLogPanel"));
    ASSERT_NE(panel, nullptr);
    bool shown = false;
    for (QQuickItem* label : panel->findChildren<QQuickItem*>()) {
        shown = shown || label->property("text").toString() == QLatin1String("a warning for the console");
    }
    EXPECT_TRUE(shown);

    journey.PressBack();
    journey.Wait(0.6);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    EXPECT_EQ(journey.Find(QStringLiteral("devSetFramerate")), nullptr);
    journey.ExpectNoQmlWarnings();
}

// RELEASE has no developer menu at all: neither the tap area nor the screen.
TEST(DeveloperMenuJourney, ReleaseHasNone)
{
    Journey journey;
    journey.UseSettings(R"({"buildMode": "RELEASE"})");
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    journey.Wait(0.1);
    EXPECT_EQ(journey.Find(QStringLiteral("secretMenuTap")), nullptr);
    EXPECT_EQ(DevMenuScreen(journey), nullptr);
    TapTheTitleFiveTimes(journey);
    EXPECT_EQ(DevMenuScreen(journey), nullptr);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    journey.ExpectNoQmlWarnings();
}
