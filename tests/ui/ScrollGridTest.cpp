/*
 * Simulates drags on paging grids and nested scroll views and checks offsets, cell indices and
 * raised events. The Grid fixture installs a fake device, and Load builds a pager of five cells,
 * each 400 wide, and records snap and switch events in vectors. A test then calls MoveTo or Swipe,
 * runs the clock with Settle, and compares the offset with cell index * 400. The switch event
 * comes with the release of a swipe, the snap event once the movement has ended. The nested scroll
 * and swipe boost tests work without the fixture.
 */
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/scroll/MUScrollRect.h"
#include "ui/scroll/NestedScrollRect.h"
#include "ui/scroll/ScrollRectExtended.h"
#include "ui/scroll/ScrollRectGrid.h"

#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

struct Grid : ::testing::Test {
    void SetUp() override
    {
        device.screenSize = QSize(1080, 2400);
        device.dpi = 326;  // a DPI scale factor of 1: a fast swipe needs 20 pixels
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
    }
    void TearDown() override
    {
        // The current device points at a fixture member, so it is cleared before the fixture goes.
        // ScreenValues is reset after each change of device, here and in SetUp, to start afresh
        // from the one now in place.
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
    }
    // Not part of SetUp, because the flags differ from test to test and one test loads another
    // scene. The flags fill %1 and %2 in the order snap, loopable, the reverse of the parameters.
    void Load(bool loopable = false, bool snap = true)
    {
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    ScrollRectExtended {
        objectName: "pager"
        width: 400; height: 300; horizontal: true; vertical: false
        Row { Repeater { model: 5; Rectangle { width: 400; height: 300; color: Qt.hsla(index / 5, 0.5, 0.5, 1) } } }
        ScrollRectGrid { objectName: "grid"; snapToGrid: %1; _loopable: %2 }
    }
}
)")
                                   .arg(snap ? "true" : "false", loopable ? "true" : "false")));
        test::ProcessEvents();
        // static_cast checks no type at run time: the assert below catches a missing object, not
        // one of another class.
        grid = static_cast<ScrollRectGrid*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("grid")));
        view = scene.Find<ScrollRectExtended>(QStringLiteral("pager"));
        ASSERT_TRUE(grid && view);
        grid->onSnapFinished.AddListener([this](int i) { snaps.push_back(i); });
        grid->onSwitchToNextElement.AddListener([this](int i) { nexts.push_back(i); });
        grid->onSwitchToPreviousElement.AddListener([this](int i) { previous.push_back(i); });
        scene.Frame();
    }
    // A drag across the pager lasting `frames` frames.
    void Swipe(int dx, int frames)
    {
        // Starting near the side the finger moves away from keeps the longest swipe used, 250 from
        // x = 80, inside the pager's 400.
        const int from = dx > 0 ? 80 : 320;
        scene.Drag(QPoint(from, 150), QPoint(from + dx, 150), frames);
    }
    void Settle() { test::Clock().Advance(0.5); }

    FakeDevice device;
    test::QuickScene scene;
    ScrollRectGrid* grid = nullptr;
    ScrollRectExtended* view = nullptr;
    std::vector<int> snaps, nexts, previous;
};

}  // namespace

TEST_F(Grid, MovesToCellsByCodeAndBySwipes)
{
    Load();
    EXPECT_EQ(grid->CellSize(), QSizeF(400, 300));
    // The default threshold is half a cell on each axis. Until the first move no cell is current,
    // which the index shows as -1.
    EXPECT_EQ(grid->PageSwitchThreshold(), QPointF(200, 150));
    EXPECT_EQ(grid->CurrentIndex(), -1);
    grid->MoveTo(0, false);
    EXPECT_EQ(snaps, std::vector<int>{0});  // before MoveTo returned

    // 100 is short of the threshold of 200, so it is the speed that switches the cell. The switch
    // is announced on release, before the snap has run.
    Swipe(-100, 5);  // fast: one cell on
    EXPECT_EQ(nexts, std::vector<int>{1});
    Settle();
    EXPECT_EQ(snaps.back(), 1);
    EXPECT_DOUBLE_EQ(view->ContentX(), 400);

    // The drag takes the offset from 400 to 250, still nearer to cell 1 than to cell 0.
    Swipe(150, 60);  // slow and short of the threshold: back to the nearest cell
    EXPECT_TRUE(previous.empty());
    Settle();
    EXPECT_EQ(grid->CurrentIndex(), 1);
    EXPECT_DOUBLE_EQ(view->ContentX(), 400);

    Swipe(250, 60);  // slow but past the threshold
    EXPECT_EQ(previous, std::vector<int>{0});
    Settle();
    EXPECT_DOUBLE_EQ(view->ContentX(), 0);

    grid->MoveTo(4, false);
    // Listeners must expect an index one past the end: the swipe announces 5 although the cells
    // are 0..4. MoveToNext on the last cell announces 4 instead.
    Swipe(-100, 5);  // past the last cell: announced, then back on the last
    EXPECT_EQ(nexts.back(), 5);
    Settle();
    EXPECT_EQ(snaps.back(), 4);
    EXPECT_DOUBLE_EQ(view->ContentX(), 1600);

    EXPECT_EQ(grid->MoveToNext(false), 4);  // no wrap, still announced
    EXPECT_EQ(nexts.back(), 4);
    grid->MoveTo(0, false);
    EXPECT_EQ(grid->MoveToPrevious(false), 0);
    EXPECT_EQ(previous.back(), 0);
}

TEST_F(Grid, ALoopingGridWrapsAndADragStopsASnapSilently)
{
    Load(true);
    grid->MoveTo(4, false);
    Swipe(-100, 5);
    // The announced index is not wrapped even when the grid loops; only the cell it lands on is, 5
    // becoming 0.
    EXPECT_EQ(nexts.back(), 5);
    Settle();
    EXPECT_EQ(grid->CurrentIndex(), 0);
    EXPECT_DOUBLE_EQ(view->ContentX(), 0);
    EXPECT_EQ(snaps.back(), 0);

    Swipe(100, 5);  // back from cell 0 lands on the last
    Settle();
    EXPECT_EQ(grid->CurrentIndex(), 4);
    EXPECT_DOUBLE_EQ(view->ContentX(), 1600);

    const size_t before = snaps.size();
    grid->MoveTo(2, true);
    scene.Frame();
    scene.Frame();
    // The press comes two frames into the move from cell 4 to cell 2, and the 20 pixels of motion
    // make it a drag. The button stays down during Settle, so no release can start a new snap
    // before the checks.
    QTest::mousePress(scene.Window(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    for (int i = 1; i <= 5; ++i) {
        scene.Frame();
        QTest::mouseMove(scene.Window(), QPoint(200 + 4 * i, 150));
    }
    Settle();
    EXPECT_EQ(snaps.size(), before);  // killed, not finished
    // The index already names the target cell although no finished event was raised for it.
    EXPECT_EQ(grid->CurrentIndex(), 2);
    QTest::mouseRelease(scene.Window(), Qt::LeftButton, Qt::NoModifier, QPoint(220, 150));
}

TEST_F(Grid, WithoutSnappingTheContentStaysWhereTheDragLeftIt)
{
    Load(false, false);
    grid->MoveTo(0, false);
    // Drops whatever MoveTo recorded, so that the empty vectors below speak for the swipe alone.
    snaps.clear();
    Swipe(-150, 30);
    Settle();
    EXPECT_TRUE(snaps.empty() && nexts.empty());
    EXPECT_NEAR(view->ContentX(), 150, 1);
}

TEST_F(Grid, NoCellsAZeroSizeOrANegativeIndexNeverPutANaNIntoThePosition)
{
    // One pager has no cells, the other has cells but no size and loops as well. Both invite a
    // division by zero, whose NaN would stick in the content position.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    ScrollRectExtended { objectName: "empty"; width: 400; height: 300; horizontal: true; vertical: false
        Row { }
        ScrollRectGrid { objectName: "emptyGrid"; snapToGrid: true } }
    ScrollRectExtended { objectName: "flat"; y: 300; width: 0; height: 0; horizontal: true; vertical: false
        Row { Repeater { model: 3; Item { width: 10; height: 10 } } }
        ScrollRectGrid { objectName: "flatGrid"; snapToGrid: true; _loopable: true } }
}
)")));
    test::ProcessEvents();
    scene.Frame();
    for (const char* name : {"emptyGrid", "flatGrid"}) {
        auto* g = static_cast<ScrollRectGrid*>(test::QuickScene::FindObject(scene.Root(), QString::fromLatin1(name)));
        ASSERT_TRUE(g) << name;
        // Below the range, valid for the flat pager, and beyond its three cells. The clock then
        // runs so that animated moves compute positions too.
        for (int index : {-3, 0, 7}) {
            g->MoveTo(index, false);
            g->MoveTo(index, true);
            g->MoveToNext(true);
            g->MoveToPrevious(false);
            test::Clock().Advance(0.3);
        }
        g->SetPageSwitchThreshold(QPointF(0, 0));
    }
    Swipe(-100, 5);  // on the empty pager: snaps to cell 0
    Settle();
    for (const char* name : {"empty", "flat"}) {
        auto* v = scene.Find<ScrollRectExtended>(QString::fromLatin1(name));
        EXPECT_TRUE(std::isfinite(v->ContentX()) && std::isfinite(v->ContentY())) << name;
    }
    EXPECT_DOUBLE_EQ(scene.Find<ScrollRectExtended>(QStringLiteral("empty"))->ContentX(), 0);
}

TEST(NestedScroll, ViewsRouteCrossAxisDragsByTheirRules)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
ScrollView {
    objectName: "list"
    width: 412; height: 800
    Column {
        width: 412
        NestedScrollRect {
            objectName: "strip"
            width: 412; height: 200; horizontal: true; vertical: false
            Row { Repeater { model: 10; Rectangle { width: 150; height: 200 } } }
        }
        ScrollRectExtended {
            objectName: "pager"
            width: 412; height: 200; horizontal: true; vertical: false
            Row { Repeater { model: 10; Rectangle { width: 412; height: 200 } } }
        }
        Rectangle { width: 412; height: 2000 }
    }
}
)")));
    auto* list = scene.Find<ScrollView>(QStringLiteral("list"));
    auto* strip = scene.Find<NestedScrollRect>(QStringLiteral("strip"));
    auto* pager = scene.Find<ScrollRectExtended>(QStringLiteral("pager"));
    ASSERT_TRUE(list && strip && pager);
    int starts = 0;
    int ends = 0;
    // The first two drags start on the strip at y = 100, so both counts come from the last drag.
    // The pager raises its own start and end once each even though the list does the scrolling.
    pager->onDragStart.AddListener([&](PointerData&) { ++starts; });
    pager->onDragEnd.AddListener([&](PointerData&) { ++ends; });
    scene.Frame();

    scene.Drag(QPoint(200, 100), QPoint(203, 40), 6);  // (3, 60) up: the list
    EXPECT_NEAR(list->ContentY(), 60, 1);
    EXPECT_DOUBLE_EQ(strip->ContentX(), 0);
    // Back to the top, so the strip lies under the pointer again, and without leftover motion that
    // would add to the next offsets.
    list->SetContentY(0);
    list->StopMovement();
    scene.Drag(QPoint(300, 100), QPoint(240, 97), 6);  // sideways: the strip
    EXPECT_NEAR(strip->ContentX(), 60, 1);
    strip->StopMovement();

    scene.Drag(QPoint(200, 300), QPoint(202, 250), 6);  // the pager hands a vertical drag to the list
    EXPECT_NEAR(list->ContentY(), 50, 1);
    EXPECT_DOUBLE_EQ(pager->ContentX(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST(MUScroll, AShortSwipeIsBoostedAndOppositeMotionDropped)
{
    MUScrollRect view;
    view.SetHorizontal(true);
    view.SetVelocity(QPointF(-500, 0));
    PointerData press;
    press.position = QPointF(100, 100);
    view.OnInitializePotentialDrag(press);
    for (int i = 0; i < 3; ++i) {
        PointerData d;
        view.OnDrag(d);
    }
    EXPECT_EQ(view.DragEventFrames(), 3);
    const QPointF v = view.SetVelocityByFastSwipe(QPointF(300, 10));
    // Both axes grow by the same factor, 4000 / 300 = 13.33, which turns 10 into 133.33 and keeps
    // the direction. The earlier velocity of -500 runs against the swipe and leaves no trace in
    // the result.
    EXPECT_DOUBLE_EQ(v.x(), 4000);
    EXPECT_NEAR(v.y(), 133.333, 0.001);
}
