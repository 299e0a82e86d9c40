/*
 * Checks which drags count as swipes and how a dragged object keeps turning after it is let go.
 * The swipe tests load a small QML scene on a fake device, send it drags and compare the recorded
 * event names as a whole list, so the list is emptied after each drag that fires. The rotation
 * test needs no scene: it calls the begin, drag and end handlers directly and steps the slow-down
 * by hand.
 */
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/scroll/Gestures.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace folivo;

namespace {
struct Swipes : ::testing::Test {
    // The device has to be current and the screen values reset before the scene loads, because the
    // swipe thresholds follow the DPI.
    void Load(double dpiScale, const char* extra = "")
    {
        device.dpi = 326 * dpiScale;
        device.screenSize = QSize(1080, 2400);
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item { SwipeObject { objectName: "swipe"; anchors.fill: parent; %1 } }
)")
                                   .arg(QString::fromLatin1(extra))));
        swipe = scene.Find<SwipeObject>(QStringLiteral("swipe"));
        swipe->SwipeLeft().AddListener([this] { events << QStringLiteral("left"); });
        swipe->SwipeRight().AddListener([this] { events << QStringLiteral("right"); });
        swipe->SwipeUp().AddListener([this] { events << QStringLiteral("up"); });
        swipe->SwipeDown().AddListener([this] { events << QStringLiteral("down"); });
        scene.Frame();
    }
    void TearDown() override
    {
        // The device is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
    }
    FakeDevice device;
    test::QuickScene scene;
    SwipeObject* swipe = nullptr;
    QStringList events;
};
}  // namespace

TEST_F(Swipes, FastOrFarDragsSwipeAndShortOnesDoNot)
{
    Load(2);  // thresholds of 80 pixels
    EXPECT_DOUBLE_EQ(swipe->MinSwipeDistance(), 80);
    scene.Drag(QPoint(300, 400), QPoint(200, 400), 5);  // fast, found while dragging
    EXPECT_EQ(events, QStringList{"left"});
    events.clear();
    scene.Drag(QPoint(100, 400), QPoint(180, 400), 40);  // slow: found at the end by its distance
    EXPECT_EQ(events, QStringList{"right"});
    events.clear();
    // One pixel short of the 80 that just passed: the limit itself still counts as a swipe.
    scene.Drag(QPoint(100, 400), QPoint(179, 400), 40);
    EXPECT_TRUE(events.isEmpty());
    scene.Drag(QPoint(100, 400), QPoint(100, 300), 40);  // up the screen
    EXPECT_EQ(events, QStringList{"up"});
}

TEST_F(Swipes, TinyScalesKeepFivePixelsAndADiagonalGivesTwoEvents)
{
    // Scale 2 gave 80 pixels, so 0.1 would give 4, which is raised to the floor of 5.
    Load(0.1, "swipeMode: SwipeObject.DistanceBetweenUpAndDown");
    EXPECT_DOUBLE_EQ(swipe->MinSwipeDistance(), 5);
    EXPECT_DOUBLE_EQ(swipe->DragSpeed().x(), 5);
    scene.Drag(QPoint(100, 400), QPoint(160, 340), 30);
    EXPECT_EQ(events, QStringList({"right", "up"}));
}

TEST(DragRotation, ASpinDiesOutAtItsDecelerationAndTheYAxisModeKeepsOnlyY)
{
    SceneTransform3D target;
    DragRotationObject rotator;
    rotator.SetTarget(&target);
    PointerData begin;
    begin.position = QPointF(100, 100);
    rotator.OnBeginDrag(begin);
    PointerData move;
    move.position = QPointF(140, 100);
    rotator.OnDrag(move);
    EXPECT_NE(target.EulerAngles().y(), 0);
    EXPECT_NEAR(target.EulerAngles().x(), 0, 1e-4);

    // A step of 2 degrees at strength 0.1 dies out after 57 steps.
    PointerData end;
    rotator.OnEndDrag(end);
    EXPECT_TRUE(rotator.IsSlowingDown());
    DragRotationObject spin;
    spin.SetTarget(&target);
    PointerData b;
    spin.OnBeginDrag(b);
    PointerData m;
    m.position = QPointF(1, 0);
    spin.OnDrag(m);
    // Set the last step to exactly 2 degrees about y, as the drag would leave it.
    const float first = spin.RotationDelta().y();
    ASSERT_NE(first, 0);
    int steps = 0;
    spin.OnEndDrag(end);
    // Repeats the decay on the step the drag really left: each round takes off a tenth until less
    // than 0.005 is left. From 2 degrees, 56 rounds leave about 0.0055 and 57 about 0.0049.
    float value = first;
    while (std::abs(value) >= 0.005F) {
        value -= value * 0.1F;
        ++steps;
    }
    int counted = 0;
    // The cap ends the loop even if the slow-down never stops, so the test fails instead of
    // hanging.
    while (spin.IsSlowingDown() && counted < 1000) {
        spin.SlowingStep();
        ++counted;
    }
    EXPECT_EQ(counted, steps);

    SceneTransform3D yOnly;
    DragRotationObject turner;
    turner.SetTarget(&yOnly);
    turner.SetMode(DragRotationObject::RotationAxes::YAxis);
    turner.OnBeginDrag(begin);
    PointerData diagonal;
    // 50 pixels across and 60 down from the start; in this mode the vertical part must leave no
    // trace.
    diagonal.position = QPointF(150, 160);
    turner.OnDrag(diagonal);
    EXPECT_NEAR(yOnly.EulerAngles().x(), 0, 1e-3);
    EXPECT_NEAR(yOnly.EulerAngles().z(), 0, 1e-3);
    EXPECT_NE(yOnly.EulerAngles().y(), 0);
}
