/*
 * Exercises the QelPanel type, whose show and hide are put together from tween and extension
 * records written in QML. QelScene places such a panel in a small scene, Events records the order
 * of its events, and the tests advance a hand-driven clock to let transitions run. Unlike the
 * kinds derived from Panel, this one becomes open only when its show completes, so a test must let
 * the clock run before it can hide a panel it has just shown.
 */
#include "QmlScene.h"
#include "frame/navigation/QelPanel.h"
#include "platform/scene/RectPlacement.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::Clock;
using folivo::test::LogCapture;
using folivo::test::QmlScene;

namespace {

// The first argument is pasted into the panel's body, the second added at the end of the root. The
// object lies between "a" and "c", at index 1 of three siblings, so a move to another index can be
// seen.
QByteArray QelScene(const QByteArray& panelBody, const QByteArray& extra = {})
{
    return "Item {\n Item { objectName: \"a\" }\n Item { objectName: \"object\"; width: 400; height: 800\n"
           " QelPanel { objectName: \"panel\"\n " +
           panelBody + " }\n OpacityGroup { objectName: \"group\" } }\n Item { objectName: \"c\" }\n" + extra + "}";
}

// Records names only, without the open state. The listeners write into this object, so it must
// stay in place while the panel can raise events.
struct Events {
    QStringList lines;
    void Watch(QelPanel* panel)
    {
        panel->ShowStarted()->AddListener([this] { lines << "showStarted"; });
        panel->ShowCompleted()->AddListener([this] { lines << "showCompleted"; });
        panel->HideStarted()->AddListener([this] { lines << "hideStarted"; });
        panel->HideCompleted()->AddListener([this] { lines << "hideCompleted"; });
    }
};

}  // namespace

TEST(QelPanel, StartsHiddenUnlessOpenOnStartAndCountsAsClosedWhileShowing)
{
    QmlScene scene(QelScene("tweens: [TweenParameters { type: TweenParameters.AlphaFade }]"));
    auto* panel = scene.Find<QelPanel>("panel");
    auto* group = scene.Find<OpacityGroup>("group");
    EXPECT_FALSE(panel->IsOpen());  // the start ran an unanimated hide
    Clock().Advance(0.05);
    EXPECT_EQ(group->Alpha(), 0);

    Events events;
    events.Watch(panel);
    panel->Show();
    EXPECT_FALSE(panel->IsOpen());
    panel->Hide();  // ignored: not open until the show completes
    Clock().Advance(0.5);
    EXPECT_TRUE(panel->IsOpen());
    // The list holds no hideStarted, so the early Hide was dropped altogether, neither queued nor
    // run after the show.
    EXPECT_EQ(events.lines, QStringList({"showStarted", "showCompleted"}));
    EXPECT_TRUE(group->Interactable());

    QmlScene open(QelScene("_isOpenOnStart: true; tweens: [TweenParameters { type: TweenParameters.AlphaFade }]"));
    EXPECT_TRUE(open.Find<QelPanel>("panel")->IsOpen());
    EXPECT_EQ(open.Find<OpacityGroup>("group")->Alpha(), 1);
}

// With neither tweens nor extensions the panel has no transition to play. Hide then only logs and
// the panel stays open, rather than closing without an animation.
TEST(QelPanel, WithoutTransitionLogsAndKeepsItsState)
{
    LogCapture log;
    QmlScene scene(QelScene("_isOpenOnStart: true"));
    auto* panel = scene.Find<QelPanel>("panel");
    panel->Hide();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(log.Contains("Panel has no transition object assigned to it."));
}

TEST(QelPanel, ExtensionsWithoutTweensStillCompleteAndRunInOrder)
{
    QmlScene scene(
        QelScene("_isOpenOnStart: true\n extensions: ["
                 "ExtensionParameters { type: ExtensionParameters.DisableAfterHide; trigger: "
                 "ExtensionParameters.BeforeHide },"
                 "ExtensionParameters { type: ExtensionParameters.SetSiblingIndex; trigger: "
                 "ExtensionParameters.AfterShow; index: 0 },"
                 "ExtensionParameters { type: ExtensionParameters.SetSiblingIndex; trigger: "
                 "ExtensionParameters.AfterHide; index: 9 }]"));
    auto* panel = scene.Find<QelPanel>("panel");
    auto* object = scene.Find<QQuickItem>("object");
    Events events;
    events.Watch(panel);
    LogCapture log;
    panel->Hide();
    EXPECT_FALSE(object->isVisible());  // switched off before the hide plays
    // Even with no tween to wait for, the completion needs a clock step.
    Clock().Advance(0.05);
    EXPECT_EQ(events.lines, QStringList({"hideStarted", "hideCompleted"}));
    // Index 9 is out of range for three siblings, so the move is refused with a log line and the
    // order stays as it was.
    EXPECT_TRUE(log.Contains("Error: Can not set sibling index to a value higher than the number of silblings"));
    panel->Show();
    Clock().Advance(0.05);
    // The AfterShow extension moves the object from index 1 to index 0, ahead of "a".
    EXPECT_EQ(scene.Root()->childItems().first(), object);
}

TEST(QelPanel, SlideSideDependsOnlyOnTheRecordAndTheDirection)
{
    QmlScene scene(
        QelScene("tweens: [TweenParameters { type: TweenParameters.SlideToSide; reverseDirection: true; "
                 "speed: 1 }]"));
    scene.Root()->setWidth(400);
    auto* panel = scene.Find<QelPanel>("panel");
    auto* object = scene.Find<QQuickItem>("object");
    const double width = object->width();  // no window: the object's own width stands for the screen
    // Lets the unanimated hide from the start end before the first slide is measured.
    Clock().Advance(0.05);
    panel->Show(true, NavigationDirection::Forward);
    // Read before the clock moves, so this is the starting point of the slide.
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(object).x(), width);  // reversed: comes in from the right
    Clock().Advance(1.1);
    panel->Hide(true, NavigationDirection::Back);  // not reversed for Back: leaves to the right
    // At speed 1 the slide takes about a second: halfway the object is still to the right, and
    // after 1.1 s it is done.
    Clock().Advance(0.5);
    EXPECT_GT(RectPlacement::AnchoredPosition(object).x(), 0);
    Clock().Advance(0.6);
    EXPECT_EQ(RectPlacement::AnchoredPosition(object).x(), 0);  // reset at the end
    // The reset puts the object back at x 0, so it is the alpha of 0 that keeps it hidden.
    EXPECT_EQ(scene.Find<OpacityGroup>("group")->Alpha(), 0);
    panel->Show(true, NavigationDirection::Back);
    // The record still says reversed, but Back ignores that, so this show enters from the left
    // where the Forward one entered from the right.
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(object).x(), -width);
}

TEST(QelPanel, ScaleWithoutHideAnimationStillEndsTransparent)
{
    QmlScene scene(
        QelScene("_isOpenOnStart: true\n tweens: [TweenParameters { type: TweenParameters.Scale; "
                 "animateHide: false }]"));
    auto* panel = scene.Find<QelPanel>("panel");
    panel->Hide();
    Clock().Advance(0.05);
    // With animateHide off the scale stays at 1 and nothing shrinks, so the group's alpha alone
    // has to hide the panel, and it does so within 0.05 s.
    EXPECT_EQ(scene.Find<OpacityGroup>("group")->Alpha(), 0);
    EXPECT_EQ(scene.Find<QQuickItem>("object")->scale(), 1);
}

TEST(QelPanel, TheLatestOfHideAndShowWins)
{
    // A show that overtakes a running hide is not undone by the hide's end (switch-off, reset to alpha 0).
    QmlScene scene(
        QelScene("_isOpenOnStart: true\n tweens: [TweenParameters { type: TweenParameters.Scale; speed: "
                 "1 }]\n extensions: [ExtensionParameters { type: ExtensionParameters.DisableAfterHide }]"));
    auto* panel = scene.Find<QelPanel>("panel");
    auto* object = scene.Find<QQuickItem>("object");
    panel->Hide();
    Clock().Advance(0.3);
    // The hide is 0.3 s into its run of about a second. The 1.5 s that follow outlast the
    // remaining 0.7 s, so a late end of the hide would show up in the checks.
    panel->Show(false, NavigationDirection::Forward);
    Clock().Advance(1.5);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(object->isVisible());
    EXPECT_EQ(scene.Find<OpacityGroup>("group")->Alpha(), 1);
    EXPECT_EQ(object->scale(), 1);
}

TEST(QelPanel, SetterSharesItsTransitionUnlessAPanelOverrides)
{
    QmlScene scene(QelScene("_overrideTransition: false",
                            "QelTransitionSetter { objectName: \"setter\"; tweens: [TweenParameters { type: "
                            "TweenParameters.AlphaFade }] }\n"
                            "Item { QelPanel { objectName: \"own\"; _overrideTransition: true; tweens: "
                            "[TweenParameters { type: TweenParameters.Scale }] } }"));
    auto* setter = scene.Find<QelTransitionSetter>("setter");
    auto* shared = scene.Find<QelPanel>("panel");
    auto* own = scene.Find<QelPanel>("own");
    // Must hold first, since two null transitions would also pass the equality check that follows.
    ASSERT_NE(setter->Transition(), nullptr);
    // Compares pointers: the panel uses the setter's very object, not an equal copy, so a change
    // to that transition reaches every panel sharing it.
    EXPECT_EQ(shared->OwnTransition(), setter->Transition());
    EXPECT_NE(own->OwnTransition(), setter->Transition());
    // Needed besides the inequality above, which a panel with no transition at all would pass too.
    EXPECT_NE(own->OwnTransition(), nullptr);
}
