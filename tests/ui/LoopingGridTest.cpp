#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/scroll/ScrollRectGridLoopable.h"

#include <gtest/gtest.h>

using namespace folivo;

namespace {
struct Looping : ::testing::Test {
    void Load(bool loopable)
    {
        device.dpi = 326;
        device.screenSize = QSize(640, 1136);  // the reference screen: a pixel of drag is a unit of content
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    ScrollRectGridLoopable {
        objectName: "strip"
        width: 300; height: 200; clip: true
        _content: cells; _loopable: %1; _visibleCellsLeft: 1; _visibleCellsRight: 1
        Item {
            id: cells
            width: 1200; height: 200
            Repeater { model: 4; Rectangle { x: index * 300; width: 300; height: 200; objectName: "cell" + index } }
        }
    }
}
)")
                                   .arg(loopable ? "true" : "false")));
        strip = scene.Find<ScrollRectGridLoopable>(QStringLiteral("strip"));
        ASSERT_TRUE(strip);
        strip->SnapToElementFinished().AddListener([this](int i) { snaps << i; });
        strip->CurrentElementChanged().AddListener([this](int i) { mostVisible << i; });
        scene.Frame();
    }
    void TearDown() override
    {
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
    }
    FakeDevice device;
    test::QuickScene scene;
    ScrollRectGridLoopable* strip = nullptr;
    QList<int> snaps;
    QList<int> mostVisible;
};
}  // namespace

TEST_F(Looping, DraggingPastTheLastCellWrapsWithoutAJump)
{
    Load(true);
    EXPECT_EQ(strip->CurrentMoveIndex(), 0);
    strip->MoveTo(3, false);
    EXPECT_EQ(snaps.last(), 3);
    EXPECT_EQ(strip->CurrentIndex(), 3);
    // Drag on to the left: cell 0 comes after cell 3, the content jumps by its width, the image does not.
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 40);
    test::Clock().Advance(0.5);
    EXPECT_EQ(snaps.last(), 0);
    QQuickItem* cell0 = scene.Find(QStringLiteral("cell0"));
    EXPECT_NEAR(cell0->mapToItem(strip, QPointF(0, 0)).x(), 0, 0.5);
    EXPECT_EQ(strip->CurrentIndex(), 0);
    EXPECT_TRUE(mostVisible.contains(0));
}

TEST_F(Looping, WithoutLoopingMovesClampAndNextWrapsToTheFirst)
{
    Load(false);
    strip->MoveTo(3, false);
    EXPECT_EQ(strip->MoveToNext(false), 0);
    EXPECT_DOUBLE_EQ(strip->Content()->x(), 0);
    scene.Drag(QPoint(250, 100), QPoint(100, 100), 40);  // slow, half a cell: one on
    test::Clock().Advance(0.5);
    EXPECT_EQ(snaps.last(), 1);
    strip->SetInteractable(false);
    const double x = strip->Content()->x();
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 10);
    EXPECT_DOUBLE_EQ(strip->Content()->x(), x);
}
