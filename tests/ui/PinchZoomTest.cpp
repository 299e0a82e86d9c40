/*
 * Checks zooming a photo with two fingers or the wheel, and how the photo shares sideways drags
 * with the pager around it. The fixture puts the zoomable photo first in a row of two pages, each
 * the size of the window. Touches are sent as Qt test events through a simulated touch screen,
 * with frames in between, and the tests then read the zoom and both scroll positions. Zoom and
 * position carry over from one gesture to the next within a test.
 */
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/scroll/PinchZoomObject.h"
#include "ui/scroll/ScrollRectExtended.h"

#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

struct Pinch : ::testing::Test {
    void SetUp() override { Load(false); }
    void Load(bool markers)
    {
        // The word "markers" is replaced wherever it stands in the QML text, so it must not be
        // used there for anything else.
        ASSERT_TRUE(scene.Load(
            QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
ScrollRectExtended {
    objectName: "pager"
    width: 400; height: 600; horizontal: true; vertical: false
    Row {
        PinchZoomObject {
            objectName: "zoom"
            _visualizeTouches: markers
            width: 400; height: 600
            Rectangle { width: 400; height: 600; color: "steelblue" }
        }
        Rectangle { width: 400; height: 600; color: "orange" }
    }
}
)")
                .replace(QStringLiteral("markers"), markers ? QStringLiteral("true") : QStringLiteral("false"))));
        zoom = scene.Find<PinchZoomObject>(QStringLiteral("zoom"));
        pager = scene.Find<ScrollRectExtended>(QStringLiteral("pager"));
        ASSERT_TRUE(zoom && pager);
        device = QTest::createTouchDevice();
        scene.Frame();
    }
    void TwoFingers(QPoint a0, QPoint b0, QPoint a1, QPoint b1, bool release = true)
    {
        // Both fingers go down in one event, so the gesture starts with two touches and not with a
        // drag by the first.
        QTest::touchEvent(scene.Window(), device).press(0, a0).press(1, b0);
        for (int i = 1; i <= 5; ++i) {
            scene.Frame();
            // Multiplying before dividing makes the fifth step land exactly on the end points.
            // From x = 100 to 50 the finger passes 90, 80, 70 and 60.
            QTest::touchEvent(scene.Window(), device).move(0, a0 + (a1 - a0) * i / 5).move(1, b0 + (b1 - b0) * i / 5);
        }
        if (release) {
            QTest::touchEvent(scene.Window(), device).release(0, a1).release(1, b1);
        }
        test::ProcessEvents();
    }
    test::QuickScene scene{QSize(400, 600)};
    PinchZoomObject* zoom = nullptr;
    ScrollRectExtended* pager = nullptr;
    QPointingDevice* device = nullptr;
};

}  // namespace

TEST_F(Pinch, TwoFingersZoomWithinTheRangeAboutTheirCentre)
{
    TwoFingers(QPoint(100, 300), QPoint(300, 300), QPoint(50, 300), QPoint(350, 300));  // 200 -> 300 apart
    EXPECT_NEAR(zoom->Zoom(), 1.5, 1e-6);
    // The point between the fingers (200, 300) stays where it was on the photo: the photo's centre.
    const QPointF centre = zoom->Content()->mapToItem(zoom, QPointF(200, 300));
    EXPECT_NEAR(centre.x(), 200, 0.5);
    EXPECT_NEAR(centre.y(), 300, 0.5);
    // The fingers double their distance, and the zoom of 1.5 is kept from before: 3 is cut to 2.
    TwoFingers(QPoint(100, 300), QPoint(300, 300), QPoint(0, 300), QPoint(400, 300));  // far apart: clamped
    EXPECT_NEAR(zoom->Zoom(), 2, 1e-6);
    // From 380 to 20 pixels apart would shrink the photo far below its frame; the zoom stops at 1.
    TwoFingers(QPoint(10, 300), QPoint(390, 300), QPoint(190, 300), QPoint(210, 300));
    EXPECT_NEAR(zoom->Zoom(), 1, 1e-6);
    // None of the pinches may scroll the pager, although their fingers moved sideways.
    EXPECT_DOUBLE_EQ(pager->ContentX(), 0);
}

TEST_F(Pinch, AnUnzoomedPhotoHandsSidewaysDragsToThePagerAndAZoomedOnePansFirst)
{
    scene.Drag(QPoint(300, 300), QPoint(150, 300), 6);
    EXPECT_NEAR(pager->ContentX(), 150, 1);
    // Back to the first page, and any movement left over from the drag is ended, so that the next
    // check starts from rest.
    pager->SetContentX(0);
    pager->StopMovement();

    zoom->ZoomAbout(QPointF(200, 300), 2);  // zoomed about the centre: both edges outside the frame
    // At zoom 2 the photo is 800 wide in a frame of 400, with 200 pixels hidden on each side. A
    // drag of 100 fits into that, so the pager gets nothing.
    const double before = zoom->ContentX();
    scene.Drag(QPoint(300, 300), QPoint(200, 300), 6);
    EXPECT_DOUBLE_EQ(pager->ContentX(), 0);
    EXPECT_NEAR(zoom->ContentX(), before + 100, 1);
    zoom->StopMovement();

    // Panned to its right edge: a further drag to the left goes to the pager.
    zoom->SetContentX(400);
    scene.Drag(QPoint(300, 300), QPoint(200, 300), 6);
    EXPECT_NEAR(pager->ContentX(), 100, 1);
}

TEST_F(Pinch, CtrlAndTheWheelZoomAndACancelledTouchCountsAsLifted)
{
    const QPointF at(200, 300);
    // An angle of 240 is two wheel notches of 120, and each notch multiplies the zoom by 1.125.
    QWheelEvent wheel(at, scene.Window()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scene.Window(), &wheel);
    EXPECT_NEAR(zoom->Zoom(), 1.125 * 1.125, 1e-6);

    QTest::touchEvent(scene.Window(), device).press(0, QPoint(100, 100));
    scene.Frame();
    QTest::touchEvent(scene.Window(), device).move(0, QPoint(60, 100));
    // The cancel event replaces the release, which never comes; without handling it the photo
    // would go on believing that a finger is down.
    QTouchEvent cancel(QEvent::TouchCancel, device);
    QCoreApplication::sendEvent(scene.Window(), &cancel);
    test::ProcessEvents();
    EXPECT_FALSE(zoom->IsPointerDown());
    EXPECT_FALSE(zoom->IsDragging());
}

TEST(PinchMarkers, TheDebugMarkersShowOnlyWhenAsked)
{
    // Each pass has its own scene and touch device, so markers made in one can't be counted in the
    // other.
    for (bool on : {false, true}) {
        test::QuickScene scene(QSize(400, 600));
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
PinchZoomObject { objectName: "zoom"; width: 400; height: 600; %1
    Rectangle { width: 400; height: 600 } }
)")
                                   .arg(on ? "_visualizeTouches: true" : "")));  // off unless asked
        auto* zoom = scene.Find<PinchZoomObject>(QStringLiteral("zoom"));
        QPointingDevice* device = QTest::createTouchDevice();
        QTest::touchEvent(scene.Window(), device).press(0, QPoint(100, 300)).press(1, QPoint(300, 300));
        scene.Frame();
        // The markers are counted while both fingers are still down.
        QTest::touchEvent(scene.Window(), device).move(0, QPoint(90, 300)).move(1, QPoint(310, 300));
        test::ProcessEvents();
        EXPECT_EQ(zoom->Markers().size(), on ? 4 : 0);
        if (on) {
            EXPECT_TRUE(zoom->Markers().at(0)->isVisible());
            EXPECT_EQ(zoom->Markers().at(0)->objectName(), QStringLiteral("Dummy Touch 1"));
        }
        // Lifts the fingers before the scene goes away, so no touch is left open when the next
        // pass begins.
        QTest::touchEvent(scene.Window(), device).release(0, QPoint(90, 300)).release(1, QPoint(310, 300));
        test::ProcessEvents();
    }
}
