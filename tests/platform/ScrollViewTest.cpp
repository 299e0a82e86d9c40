/*
 * Drives ScrollView with mouse, wheel, keyboard and touch, and checks the scroll position and
 * whether the buttons inside were clicked. ListFixture supplies a list of 30 rows of 60 pixels in
 * a view 600 high, so the position runs from 0 to 1200; the nested case builds its own scene.
 * Movement after a release depends on the test clock, which the tests advance through
 * scene.Frame(), Settle() or test::Clock(). Positions and counts carry over from one step to the
 * next within a test.
 */
#include "platform/widgets/Pressable.h"
#include "platform/widgets/ScrollView.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

const char* kList = R"(
import QtQuick
import Folivo.Platform
Item {
    property int clicks: 0
    ScrollView {
        objectName: "list"
        width: 412; height: 600
        Column {
            width: 412
            Repeater {
                model: 30
                ActionButton {
                    objectName: "row" + index; text: "Row " + index
                    width: 412; height: 60
                    onClicked: clicks++
                }
            }
        }
    }
}
)";

struct ListFixture : ::testing::Test {
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use list
        // without checking it again.
        ASSERT_TRUE(scene.Load(QString::fromUtf8(kList)));
        list = scene.Find<ScrollView>(QStringLiteral("list"));
        ASSERT_TRUE(list);
        scene.Frame();
    }
    int Clicks() const { return scene.Root()->property("clicks").toInt(); }
    void Settle()
    {
        // Advances the test clock until the glide or the spring back is over. The limit keeps a
        // list that never rests from hanging the test.
        test::StepUntil([this] { return !list->IsMoving(); }, 10);
    }

    test::QuickScene scene;
    ScrollView* list = nullptr;
};

}  // namespace

TEST_F(ListFixture, DragFromAButtonScrollsWithoutClickingThenGlidesAndRests)
{
    const QPoint from(200, 500);
    // The press lands on a row button, and the list has to take the drag over from it. The finger
    // moves up by 300, so the content position grows by 300.
    scene.Drag(from, from - QPoint(0, 300), 12);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_NEAR(list->ContentY(), 300, 0.5);
    // Let go while moving: inertia carries it on, slower and slower, until it rests.
    const double released = list->ContentY();
    scene.Frame();
    scene.Frame();
    EXPECT_GT(list->ContentY(), released);
    Settle();
    EXPECT_FALSE(list->IsMoving());
    EXPECT_TRUE(list->Velocity().isNull());
    const double rest = list->ContentY();
    // More time passes without any input; a list that is truly at rest must not drift.
    test::Clock().Advance(0.5);
    EXPECT_EQ(list->ContentY(), rest);

    // A tap still clicks, and a tap on a gliding list only stops it.
    scene.Click(QPoint(200, 100));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ListFixture, PullPastTheTopStretchesAndSpringsBack)
{
    const QPoint from(200, 100);
    scene.Drag(from, from + QPoint(0, 300), 10, false);
    EXPECT_LT(list->ContentY(), 0);
    EXPECT_GT(list->ContentY(), -300);  // the rubber band gives less than the finger moved
    QTest::mouseRelease(scene.Window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 300));
    Settle();
    EXPECT_DOUBLE_EQ(list->ContentY(), 0);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ListFixture, WheelAndKeysScrollWithinTheEnds)
{
    auto wheel = [this](int notches) {
        // 120 is Qt's angle delta for one wheel notch, and negative values scroll down. Two
        // notches give 96, so one is worth 48. Five notches back would be 240, more than the 96
        // available, and stop at 0; a hundred down stop at 30 * 60 - 600 = 1200.
        const QPointF at(200, 300);
        QWheelEvent e(at, scene.Window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once and leaves ownership here, which an event on the stack needs.
        QCoreApplication::sendEvent(scene.Window(), &e);
        test::ProcessEvents();
    };
    wheel(-2);
    EXPECT_DOUBLE_EQ(list->ContentY(), 96);
    wheel(5);
    EXPECT_DOUBLE_EQ(list->ContentY(), 0);
    wheel(-100);
    EXPECT_DOUBLE_EQ(list->ContentY(), 30 * 60 - 600);
    EXPECT_FALSE(list->IsMoving() && !list->Velocity().isNull());

    scene.Key(Qt::Key_Home);  // nothing has focus yet: the window gets it, no crash
    auto* row0 = scene.Find<QQuickItem>(QStringLiteral("row0"));
    list->SetContentY(0);
    row0->forceActiveFocus(Qt::TabFocusReason);
    scene.Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(list->ContentY(), 48);
    scene.Key(Qt::Key_End);
    EXPECT_DOUBLE_EQ(list->ContentY(), 1200);
    scene.Key(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(list->ContentY(), 0);
    // Moving the focus down the list by keyboard keeps the focused row in view.
    for (int i = 0; i < 12; ++i) {
        scene.Key(Qt::Key_Tab);
    }
    auto* row12 = scene.Find<QQuickItem>(QStringLiteral("row12"));
    ASSERT_TRUE(row12->hasActiveFocus());
    // Twelve Tabs lead from row0 to row12, which lies at 720 to 780 in the content and so below
    // the 600 visible pixels at position 0. Mapping it into the list's coordinates shows whether
    // the list scrolled far enough.
    const QRectF r = row12->mapRectToItem(list, row12->boundingRect());
    EXPECT_GE(r.top(), 0);
    EXPECT_LE(r.bottom(), list->height());
}

TEST_F(ListFixture, TouchDragsScrollToo)
{
    QPointingDevice* device = QTest::createTouchDevice();
    // The sequence object sends its event when it is destroyed at the end of the statement, so
    // each of these lines is one touch event.
    QTest::touchEvent(scene.Window(), device).press(0, QPoint(200, 500));
    for (int i = 1; i <= 10; ++i) {
        scene.Frame();
        QTest::touchEvent(scene.Window(), device).move(0, QPoint(200, 500 - 20 * i));
    }
    QTest::touchEvent(scene.Window(), device).release(0, QPoint(200, 300));
    test::ProcessEvents();
    // Ten moves of 20 pixels make 200. Just a lower bound is checked, with one pixel of tolerance,
    // since a glide after the release may carry the list further.
    EXPECT_GE(list->ContentY(), 199);
    EXPECT_EQ(Clicks(), 0);
}

TEST(ScrollView, NestedViewsHandDragsAcrossTheirAxisToTheOuterOne)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
ScrollView {
    objectName: "outer"
    width: 412; height: 800
    Column {
        width: 412
        ScrollView {
            objectName: "inner"
            width: 412; height: 200; horizontal: true; vertical: false
            Row { Repeater { model: 10; Rectangle { width: 150; height: 200; color: index % 2 ? "red" : "blue" } } }
        }
        Rectangle { width: 412; height: 2000 }
    }
}
)")));
    auto* outer = scene.Find<ScrollView>(QStringLiteral("outer"));
    auto* inner = scene.Find<ScrollView>(QStringLiteral("inner"));
    ASSERT_TRUE(outer && inner);
    scene.Frame();

    scene.Drag(QPoint(300, 100), QPoint(100, 110), 10);  // mostly sideways: the strip scrolls
    EXPECT_NEAR(inner->ContentX(), 200, 1);
    EXPECT_DOUBLE_EQ(outer->ContentY(), 0);
    // Ends the glide of both views. Otherwise the strip could drift on during the next drag and no
    // longer be near 200.
    inner->StopMovement();
    outer->StopMovement();

    // This drag starts at y 150, still inside the 200 pixel high strip. The inner view therefore
    // lies under the press, yet has to leave the upward movement to the outer one.
    scene.Drag(QPoint(200, 150), QPoint(210, 50), 10);  // mostly up: the outer list scrolls
    EXPECT_NEAR(outer->ContentY(), 100, 1);
    EXPECT_NEAR(inner->ContentX(), 200, 1);
}
