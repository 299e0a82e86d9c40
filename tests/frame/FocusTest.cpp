/*
 * Exercises the focus, pointer, touch, hyperlink and button components in small QML scenes. Each
 * test loads a scene, finds its component by objectName, subscribes to its events, then drives it
 * with simulated input, direct calls or steps of the test clock, and compares what was heard with
 * an expected list or count. The pointer test gathers events through one static list, which has to
 * be emptied between gestures. The hyperlink test swaps in a fake current device and must take it
 * out again, because that setting outlives the test body.
 */
#include "frame/util/FocusComponents.h"
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

// Empties the journal and subscribes afresh to the ten events of the listener. The returned
// reference is to the same static list on each call, so a caller can keep the first reference and
// call again before the next gesture just to clear it.
QStringList& Journal(RectTransformInteractionListener* l)
{
    static QStringList journal;
    journal.clear();
    const std::pair<VoidEvent*, const char*> events[] = {
        {l->PointerDownInside(), "DownInside"},    {l->PointerDownOutside(), "DownOutside"},
        {l->PointerUpInside(), "UpInside"},        {l->PointerUpOutside(), "UpOutside"},
        {l->ClickInside(), "ClickInside"},         {l->ClickOutside(), "ClickOutside"},
        {l->DragBeginInside(), "DragBeginInside"}, {l->DragBeginOutside(), "DragBeginOutside"},
        {l->DragEndInSide(), "DragEndInside"},     {l->DragEndOutside(), "DragEndOutside"},
    };
    for (const auto& [event, name] : events) {
        // Without this, a second call would leave the earlier subscriptions in place and one event
        // would be written twice.
        event->RemoveAllListeners();
        // The name is copied into the lambda; the list needs no capture because it is static.
        event->AddListener([n = QString::fromLatin1(name)] { journal << n; });
    }
    return journal;
}

}  // namespace

TEST(LookAtFocusHandler, TheConeNarrowsWithDistance)
{
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Pose3D { id: eye }
    Pose3D { id: target; objectName: "target" }
    LookAtFocusHandler { objectName: "handler"; _focusSeeker: eye; _targets: [target] }
}
)"));
    test::ProcessEvents();
    auto* handler = root->findChild<LookAtFocusHandler*>(QStringLiteral("handler"));
    auto* target = root->findChild<Pose3D*>(QStringLiteral("target"));
    ASSERT_NE(handler, nullptr);
    QStringList heard;
    handler->FocusFound.AddListener([&](LookAtFocusHandler*, Pose3D*) { heard << QStringLiteral("found"); });
    handler->FocusLost.AddListener([&](LookAtFocusHandler*, Pose3D*) { heard << QStringLiteral("lost"); });
    // Puts the target on a circle around the origin in the x-z plane and checks at once. Zero
    // degrees is straight along +z, so place(2, 0) would give (0, 0, 2).
    auto place = [&](float distance, float degrees) {
        const float r = qDegreesToRadians(degrees);
        target->position = QVector3D(std::sin(r), 0, std::cos(r)) * distance;
        return handler->Check();
    };
    // The limit shrinks as the target moves away: it lies between 29 and 31 degrees at distance 1,
    // and between 14 and 16 at distance 2. The calls alternate between hit and miss so that each
    // one changes the state and raises one event.
    EXPECT_TRUE(place(1, 29));
    EXPECT_FALSE(place(1, 31));
    EXPECT_TRUE(place(2, 14));
    EXPECT_FALSE(place(2, 16));
    EXPECT_EQ(heard, (QStringList{"found", "lost", "found", "lost"}));
    // The rating can be read although the last check failed. It depends on the angle here, not the
    // distance: 16 degrees off gives 74 / 90, about 0.82.
    EXPECT_NEAR(handler->GetFocusRating(target), (90 - 16) / 90.0, 1e-4);

    // The value works as a far limit: straight ahead, a target at 6 is refused and one at 4 is
    // accepted.
    handler->setProperty("_minFocusDistance", 5);
    EXPECT_FALSE(place(6, 0));
    EXPECT_TRUE(place(4, 0));
    EXPECT_EQ(handler->BestRatedFocusedObject(), target);

    // Checked by the frame only while asked to.
    target->position = QVector3D(1, 0, 1);  // 45 degrees off
    // The target is now outside the cone, but time alone changes nothing: the result of the last
    // explicit check stays until checking by frame is switched on below.
    test::Clock().Advance(0.1);
    EXPECT_EQ(handler->LastFocusedObject(), target);
    handler->SetCheckFocus(true);
    test::Clock().Advance(0.1);
    EXPECT_FALSE(handler->IsFocused());
    EXPECT_EQ(handler->LastFocusedObject(), nullptr);
}

TEST(RectTransformInteractionListener, TellsClicksAndDragsInsideAndOutside)
{
    test::QuickScene scene({400, 400});
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    Item { objectName: "box"; x: 100; y: 100; width: 100; height: 100; RectTransformInteractionListener { objectName: "listener" } }
}
)"));
    test::ProcessEvents();
    auto* listener = root->findChild<RectTransformInteractionListener*>(QStringLiteral("listener"));
    ASSERT_NE(listener, nullptr);
    QQuickWindow* w = scene.Window();
    // Bound once and read after each gesture; the later Journal calls refill the list it refers
    // to.
    const QStringList& journal = Journal(listener);

    // The box covers 100 to 200 on both axes in window coordinates, so (150, 150) is inside it.
    QTest::mouseClick(w, Qt::LeftButton, {}, {150, 150});
    EXPECT_EQ(journal, (QStringList{"DownInside", "UpInside", "ClickInside"}));

    Journal(listener);
    QTest::mousePress(w, Qt::LeftButton, {}, {120, 150});
    QTest::mouseMove(w, {170, 150});
    QTest::mouseRelease(w, Qt::LeftButton, {}, {180, 150});
    // Moving 50 pixels with the button down makes this a drag, so no click follows the release.
    // UpInside comes before DragEndInside.
    EXPECT_EQ(journal, (QStringList{"DownInside", "DragBeginInside", "UpInside", "DragEndInside"}));

    Journal(listener);
    QTest::mousePress(w, Qt::LeftButton, {}, {150, 150});
    QTest::mouseRelease(w, Qt::LeftButton, {}, {350, 350});  // the pointer travels there: a drag
    // A press that crosses the border ends in neither a click nor a drag end.
    EXPECT_EQ(journal, (QStringList{"DownInside", "DragBeginInside", "UpOutside"}));

    Journal(listener);
    QTest::mouseClick(w, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(journal, (QStringList{"DownOutside", "UpOutside", "ClickOutside"}));
}

TEST(MultiTouchClickEvaluator, AClickAfterAPinchIsAMultitouchClick)
{
    test::QuickScene scene({400, 400});
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item { MultiTouchClickEvaluator { objectName: "evaluator" } }
)"));
    test::ProcessEvents();
    auto* evaluator = root->findChild<MultiTouchClickEvaluator*>(QStringLiteral("evaluator"));
    int with = 0;
    int without = 0;
    evaluator->OnClickWithMultitouch()->AddListener([&] { ++with; });
    evaluator->OnClickWithoutMultitouch()->AddListener([&] { ++without; });
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // each of these lines is one separate touch event.
    QTest::touchEvent(scene.Window(), touchscreen).press(0, {100, 100}).press(1, {200, 200});
    QTest::touchEvent(scene.Window(), touchscreen).move(0, {90, 90}).move(1, {210, 210});
    // The second finger has to be named as stationary, as it is still down while the first one
    // lifts.
    QTest::touchEvent(scene.Window(), touchscreen).release(0, {90, 90}).stationary(1);
    QTest::touchEvent(scene.Window(), touchscreen).release(1, {210, 210});
    // Both fingers are up by now, so the evaluator must have remembered that two were down during
    // the gesture.
    evaluator->EvaluateClick();
    EXPECT_EQ(with, 1);
    // A new gesture with one finger has to start without the memory of the pinch, or this click
    // would count as multitouch too.
    QTest::touchEvent(scene.Window(), touchscreen).press(0, {100, 100});
    QTest::touchEvent(scene.Window(), touchscreen).release(0, {100, 100});
    evaluator->EvaluateClick();
    EXPECT_EQ(without, 1);
}

TEST(OpenHyperlinks, OpensOnlyWebAndMailAddresses)
{
    // Declared before the scene, so it is destroyed after it and the component cannot outlive the
    // device it opens links on.
    FakeDevice device;
    Device::SetCurrent(&device);
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item { Text { objectName: "label"; textFormat: Text.StyledText; text: "<a href='https://example.org'>x</a>"; OpenHyperlinks { objectName: "links" } } }
)"));
    test::ProcessEvents();
    auto* links = root->findChild<OpenHyperlinks*>(QStringLiteral("links"));
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "folivo://close", "intent://x"}) {
        EXPECT_FALSE(links->OpenLink(QString::fromLatin1(refused))) << refused;
    }
    // The space and the umlaut must reach the device percent-encoded as UTF-8: a space becomes %20
    // and Ä becomes %C3%84.
    EXPECT_TRUE(links->OpenLink(QStringLiteral("mailto:hilfe@example.org?subject=Frage zum Buch Ä")));
    EXPECT_EQ(device.openedUrls.last().toEncoded(),
              QByteArray("mailto:hilfe@example.org?subject=Frage%20zum%20Buch%20%C3%84"));
    // Raises the label's own signal instead of calling OpenLink, which proves that the component
    // listens to the text it sits on.
    QMetaObject::invokeMethod(scene.Find(QStringLiteral("label")), "linkActivated",
                              Q_ARG(QString, QStringLiteral("https://example.org")));
    // One mail link and one web link make two; a refused address that had reached the device would
    // raise the count.
    EXPECT_EQ(device.openedUrls.size(), 2);
    EXPECT_EQ(device.openedUrls.last(), QUrl(QStringLiteral("https://example.org")));
    Device::SetCurrent(nullptr);
}

TEST(SwitchActiveStateButton, ShowsOneOfTwoButtons)
{
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    id: root
    property int deactivations: 0
    Item { id: on; objectName: "on" }
    Item { id: off; objectName: "off" }
    SwitchActiveStateButton {
        objectName: "switch"; _activateButton: on; _deactivateButton: off
        _deactivateEvent.onRaised: root.deactivations++
    }
}
)"));
    auto* button = root->findChild<SwitchActiveStateButton*>(QStringLiteral("switch"));
    int activated = 0;
    // Subscribed before the events are processed, so an activation raised at the start would be
    // counted and break the check for 1 below.
    button->ActivateEvent()->AddListener([&] { ++activated; });
    test::ProcessEvents();
    EXPECT_EQ(root->property("deactivations").toInt(), 1);  // the default flag, once at the start
    EXPECT_TRUE(scene.Find(QStringLiteral("on"))->isVisible());
    EXPECT_FALSE(scene.Find(QStringLiteral("off"))->isVisible());
    button->OnClickActivate();
    EXPECT_EQ(activated, 1);
    EXPECT_FALSE(scene.Find(QStringLiteral("on"))->isVisible());
    EXPECT_TRUE(scene.Find(QStringLiteral("off"))->isVisible());

    QQuickItem* on = scene.Find(QStringLiteral("on"));
    on->setPosition({10, 20});
    on->setSize({30, 40});
    const auto corners = RectTransformUtils::GetWorldCorners(on);
    // World corners start at the bottom left, with y growing downwards: (10, 20 + 40) is (10, 60).
    // Index 2 is the top right, (10 + 30, 20).
    EXPECT_EQ(corners[0], QPointF(10, 60));
    EXPECT_EQ(corners[2], QPointF(40, 20));
    // The item is hidden at this point, and the hit test still works from its geometry alone: x
    // from 10 to 40, y from 20 to 60.
    EXPECT_TRUE(RectTransformUtils::RectTransformCointainsWorldPoint(on, {15, 25}));
    EXPECT_FALSE(RectTransformUtils::RectTransformCointainsWorldPoint(on, {5, 25}));
}
