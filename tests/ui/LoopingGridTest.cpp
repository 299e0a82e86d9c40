/*
 * Checks two paged strips, the toolkit's loopable grid and the library's pager, by moving them in
 * code and by dragging. A scene holds a row of equal cells behind a window one cell wide, and
 * listeners record the indexes the strip reports. A move or drag that is animated ends only when
 * the test clock is advanced, so the checks of where it snapped come after that. The pager tests
 * build on the grid's fixture and share its device, scene and list of snaps.
 */
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/scroll/LibraryScrollRectGrid.h"
#include "ui/scroll/ScrollRectGridLoopable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace folivo;

namespace {
struct Looping : ::testing::Test {
    // The reference screen: a pixel of drag is a unit of content.
    void UseReferenceScreen()
    {
        // Must run before a scene is loaded; drag distances in the tests can then be compared
        // directly with content positions.
        device.dpi = 326;
        device.screenSize = QSize(640, 1136);
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
    }
    void Load(bool loopable)
    {
        UseReferenceScreen();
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
        // The listeners write into the fixture, so the lists keep growing over a whole test; the
        // checks look at the last entry or search the list.
        strip->SnapToElementFinished().AddListener([this](int i) { snaps << i; });
        strip->CurrentElementChanged().AddListener([this](int i) { mostVisible << i; });
        scene.Frame();
    }
    void TearDown() override
    {
        // Takes the global pointer away before the fixture's device is destroyed.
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
    // Without animation the move is complete on return, so the snap is checked without advancing
    // the clock.
    strip->MoveTo(3, false);
    EXPECT_EQ(snaps.last(), 3);
    EXPECT_EQ(strip->CurrentIndex(), 3);
    // The first cell already stands right after the last one (the repeater among the cells is none of them).
    EXPECT_NEAR(scene.Find(QStringLiteral("cell0"))->mapToItem(strip, QPointF(0, 0)).x(), 300, 0.5);
    // Drag on to the left: cell 0 comes after cell 3, the content jumps by its width, the image does not.
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 40);
    // Gives the snap animation time to end; before that the cell need not stand at 0.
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
    // Even without looping, the step after the last cell leads to the first, and the content goes
    // back to 0.
    EXPECT_EQ(strip->MoveToNext(false), 0);
    EXPECT_DOUBLE_EQ(strip->Content()->x(), 0);
    scene.Drag(QPoint(250, 100), QPoint(100, 100), 40);  // slow, half a cell: one on
    test::Clock().Advance(0.5);
    EXPECT_EQ(snaps.last(), 1);
    // Switched off, the strip must ignore the same kind of drag that moved it before: its content
    // stays exactly where it was.
    strip->SetInteractable(false);
    const double x = strip->Content()->x();
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 10);
    EXPECT_DOUBLE_EQ(strip->Content()->x(), x);
}

namespace {
struct Pages : Looping {
    void LoadPages(bool loopable, int pages = 4, int width = 300)
    {
        // There is no root before the first load. Later loads in the same test leave the old strip
        // in the window, where it could catch the drags meant for the new one.
        if (scene.Root() != nullptr) {
            scene.Root()->setVisible(false);  // an earlier strip of the same test takes no more input
        }
        UseReferenceScreen();
        // The arguments fill %1, %2 and %3 in the order given: looping, number of pages, page
        // width. The width is used for the window, each page and the total, so the window always
        // shows one page.
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    LibraryScrollRectGrid {
        objectName: "pager"
        width: %3; height: 200; clip: true
        _content: pages; _loopable: %1; _visiblePagesLeft: 1; _visiblePagesRight: 1
        Item {
            id: pages
            width: %2 * %3; height: 200
            Repeater { model: %2; Rectangle { x: index * %3; width: %3; height: 200; objectName: "page" + index } }
        }
    }
}
)")
                                   .arg(loopable ? "true" : "false")
                                   .arg(pages)
                                   .arg(width)));
        pager = scene.Find<libraryui::ScrollRectGrid>(QStringLiteral("pager"));
        ASSERT_TRUE(pager);
        pager->SnappedEvent().AddListener([this](int i) { snaps << i; });
        pager->DraggedFurtherLastPageEvent().AddListener([this] { ++further; });
        scene.Frame();
    }
    libraryui::ScrollRectGrid* pager = nullptr;
    int further = 0;
};
}  // namespace

TEST_F(Pages, ThePagerRewindsOnlyWhenAskedAndTellsADragBeyondTheLastPage)
{
    LoadPages(false);
    EXPECT_EQ(pager->PageCount(), 4);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    // The new index is returned at once, while the snap event and the final position wait for the
    // clock.
    EXPECT_EQ(pager->MoveToNext(), 1);
    test::Clock().Advance(0.5);
    EXPECT_EQ(snaps.last(), 1);
    EXPECT_DOUBLE_EQ(pager->Content()->x(), -300);

    pager->MoveToImmediately(3);
    EXPECT_EQ(pager->MoveToNext(false), 0);  // rewinds
    pager->SetAutoRewind(false);
    // The rewind has left the strip on page 0, so it goes back to the last page to try the same
    // step with rewinding off.
    pager->MoveToImmediately(3);
    EXPECT_EQ(pager->MoveToNext(false), 3);
    EXPECT_EQ(pager->MoveToPrevious(false), 2);
    pager->MoveToImmediately(0);
    EXPECT_EQ(pager->MoveToPrevious(false), 0);

    // A drag on past the last page says so and stays on it.
    pager->MoveToImmediately(3);
    // Half a page beyond the end: the strip springs back to page 3, which stands at -3 * 300 =
    // -900.
    scene.Drag(QPoint(250, 100), QPoint(100, 100), 10);
    test::Clock().Advance(0.5);
    EXPECT_EQ(further, 1);
    EXPECT_EQ(snaps.last(), 3);
    EXPECT_DOUBLE_EQ(pager->Content()->x(), -900);

    // A page that does not exist is the start of the strip.
    pager->MoveToImmediately(9);
    EXPECT_DOUBLE_EQ(pager->Content()->x(), 0);
    pager->MoveTo();
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
}

TEST_F(Pages, ALoopingPagerWrapsPastItsEnds)
{
    LoadPages(true);
    pager->MoveToImmediately(3);
    EXPECT_NEAR(scene.Find(QStringLiteral("page0"))->mapToItem(pager, QPointF(0, 0)).x(), 300, 0.5);
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 40);
    test::Clock().Advance(0.5);
    // The event also fires when the strip loops and really goes on to page 0.
    EXPECT_EQ(further, 1);
    EXPECT_EQ(snaps.last(), 0);
    EXPECT_NEAR(scene.Find(QStringLiteral("page0"))->mapToItem(pager, QPointF(0, 0)).x(), 0, 0.5);
}

TEST_F(Pages, EmptyOrSizelessStripsDoNothing)
{
    // No pages at all, then three pages of width 0: both leave nothing to divide by when a
    // position is turned into an index.
    for (const auto& [pages, width] : {std::pair{0, 300}, std::pair{3, 0}}) {
        SCOPED_TRACE(pages);
        LoadPages(true, pages, width);
        pager->MoveToNext(false);
        pager->MoveToPrevious(true);
        pager->MoveToImmediately(-2);
        scene.Drag(QPoint(250, 100), QPoint(50, 100), 5);
        test::Clock().Advance(0.5);
        EXPECT_TRUE(std::isfinite(pager->Content()->x()));
        // At most the current page and one on each side, as the scene asks for.
        EXPECT_TRUE(pager->GetVisibleChildIndexes().size() <= 3);
    }
    scene.Root()->setVisible(false);
    // The same for the toolkit's grid, which starts with proper cells and loses their size
    // afterwards.
    Load(true);
    strip->SetCellSize(QSizeF(0, 0));
    strip->MoveToNext(true);
    strip->MoveTo(7, false);
    scene.Drag(QPoint(250, 100), QPoint(50, 100), 5);
    test::Clock().Advance(0.5);
    EXPECT_TRUE(strip->GetVisibleChildIndexes().isEmpty());
}
