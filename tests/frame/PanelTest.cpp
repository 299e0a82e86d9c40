/*
 * Builds small QML scenes around one panel, calls Show and Hide on it, and moves a hand-driven
 * clock forward to see what happens inside a call and what needs later frames. PanelScene makes
 * the scene text, QmlScene finds the items by name, and Journal turns the panel's events into
 * lines that can be compared. Where a panel's first enable hides it, several tests advance the
 * clock before attaching the journal, so that this hide is not recorded. Visibility and position
 * are read from the item that contains the panel, since that is what a panel switches and moves.
 */
#include "QmlScene.h"
#include "frame/navigation/Animator.h"
#include "frame/navigation/PanelKinds.h"
#include "platform/scene/RectPlacement.h"
#include "support/TestSupport.h"

#include <cfloat>

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::Clock;
using folivo::test::QmlScene;

namespace {

// Every event of a panel, in order, with what IsOpen read at that moment.
struct Journal {
    QStringList lines;
    // The listeners keep the address of this journal and of the panel. The journal must therefore
    // stay in place for as long as the panel can raise events.
    void Watch(Panel* panel)
    {
        panel->ShowStarted()->AddListener([this, panel] { lines << Line("showStarted", panel); });
        panel->ShowCompleted()->AddListener([this, panel] { lines << Line("showCompleted", panel); });
        panel->HideStarted()->AddListener([this, panel] { lines << Line("hideStarted", panel); });
        panel->HideCompleted()->AddListener([this, panel] { lines << Line("hideCompleted", panel); });
    }
    // IsOpen is read when the listener runs, not when the test compares, so "showStarted/closed"
    // means the panel still reported closed while it raised that event.
    static QString Line(const char* what, Panel* panel)
    {
        return QString::fromLatin1(what) + (panel->IsOpen() ? "/open" : "/closed");
    }
    // Matching by prefix ignores the state suffix: "showCompleted" counts both
    // "showCompleted/open" and "showCompleted/closed".
    int Count(const QString& prefix) const
    {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
    }
};

// The kind is a QML type name, and the settings are pasted unchanged into the panel's body, so
// they must be valid QML property text. Panel, opacity group and animator are siblings inside
// "object", which is 400 by 800; slide distances in the tests below follow from that size.
QByteArray PanelScene(const QByteArray& kind, const QByteArray& settings = {})
{
    return "Item { width: 400; height: 800\n Item { objectName: \"object\"; width: 400; height: 800\n " + kind +
           " { objectName: \"panel\"; " + settings + " }\n OpacityGroup { objectName: \"group\" }\n Animator { } } }";
}

}  // namespace

TEST(Panel, ShowAndHideProtocolOfEveryKind)
{
    struct Case {
        const char* kind;
        bool completes;  // raises completion events at all
    };
    // The two kinds marked false raise the started events but no completion events, so for them
    // the counts below must stay at 0 however long the clock runs.
    const Case cases[] = {{"PanelFadeAlpha", true}, {"PanelContainer", true},   {"PanelMoveInOut", true},
                          {"PanelScale", true},     {"PanelSlideIn", true},     {"PanelSlideToSide", true},
                          {"PanelMoveUp", true},    {"PanelHardSwitch", false}, {"PanelAnimation", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QmlScene scene(PanelScene(c.kind));
        auto* panel = scene.Find<Panel>("panel");
        auto* object = scene.Find<QQuickItem>("object");
        ASSERT_NE(panel, nullptr);
        // Brings every kind to the same closed state first. PanelHardSwitch, for one, is open
        // after its first enable, and the expected "showStarted/closed" would not hold for it
        // otherwise.
        panel->Hide(false, NavigationDirection::Forward);
        // Lets that hide finish before the journal listens, or its hideCompleted could be counted
        // with the one under test.
        Clock().Advance(0.1);
        Journal journal;
        journal.Watch(panel);
        panel->Show(true, NavigationDirection::Forward);
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_TRUE(object->isVisible());
        EXPECT_EQ(journal.lines.value(0), "showStarted/closed");  // IsOpen follows after the started event
        EXPECT_EQ(journal.Count("showCompleted"), 0);             // never inside the call
        Clock().Advance(0.7);
        EXPECT_EQ(journal.Count("showCompleted"), c.completes ? 1 : 0);
        panel->Hide(true, NavigationDirection::Forward);
        // IsOpen turns false within the call, while the animation has yet to run; the visibility
        // of the object follows only after the clock has moved.
        EXPECT_FALSE(panel->IsOpen());
        Clock().Advance(0.7);
        EXPECT_EQ(journal.Count("hideCompleted"), c.completes ? 1 : 0);
        // PanelAnimation is exempt, so nothing is promised here about its object's visibility
        // after a hide.
        if (QString::fromLatin1(c.kind) != "PanelAnimation") {
            EXPECT_FALSE(object->isVisible());
        }
    }
}

// The object starts invisible, so the panel is not enabled when the scene loads and keeps its
// initial open state without being initialized. Toggle then sets the state without an enable. The
// two later scenes are visible, so loading them already runs the first enable, which
// _isOpenOnStart steers.
TEST(Panel, NewPanelIsOpenUntilItsFirstEnableOrToggle)
{
    QmlScene scene(
        "Item { Item { objectName: \"object\"; visible: false\n PanelFadeAlpha { objectName: \"panel\" }\n "
        "OpacityGroup {} } }");
    auto* panel = scene.Find<Panel>("panel");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->IsInitialized());
    panel->Toggle(false);
    EXPECT_FALSE(panel->IsOpen());

    QmlScene opening(PanelScene("PanelFadeAlpha", "_isOpenOnStart: true"));
    EXPECT_TRUE(opening.Find<Panel>("panel")->IsInitialized());
    EXPECT_TRUE(opening.Find<Panel>("panel")->IsOpen());
    QmlScene closing(PanelScene("PanelFadeAlpha"));
    EXPECT_FALSE(closing.Find<Panel>("panel")->IsOpen());
    // The first enable closes the panel at once, but its object is switched off only when the
    // clock moves on.
    Clock().Advance(0.1);
    EXPECT_FALSE(closing.Find<QQuickItem>("object")->isVisible());
}

TEST(Panel, InterruptingAFadeDropsItButASlideFinishesFirst)
{
    QmlScene fade(PanelScene("PanelFadeAlpha"));
    auto* fader = fade.Find<Panel>("panel");
    Journal fadeJournal;
    fadeJournal.Watch(fader);
    fader->Show(true, NavigationDirection::Forward);
    Clock().Advance(0.1);
    fader->Hide(true, NavigationDirection::Forward);
    Clock().Advance(1);
    // The show was cut off after 0.1 s, so its completion must not turn up later either, even
    // though the clock has run a full second more.
    EXPECT_EQ(fadeJournal.Count("showCompleted"), 0);
    EXPECT_EQ(fadeJournal.Count("hideCompleted"), 1);

    // The hide position lies one object height (800) above the resting place, so a finished hide
    // leaves the object wholly out of view.
    QmlScene slide(PanelScene("PanelSlideIn", "_hidePosition: Qt.point(0, -800)"));
    auto* slider = slide.Find<Panel>("panel");
    Clock().Advance(0.1);  // the first enable's hide ends
    Journal slideJournal;
    slideJournal.Watch(slider);
    slider->Show(true, NavigationDirection::Forward);
    Clock().Advance(0.1);
    slider->Hide(true, NavigationDirection::Forward);
    // Compared before the clock moves again, so the second Hide itself must have ended the running
    // show: showCompleted comes first, then hideStarted, and IsOpen still reads open during both.
    EXPECT_EQ(slideJournal.lines, QStringList({"showStarted/closed", "showCompleted/open", "hideStarted/open"}));
    Clock().Advance(1);
    EXPECT_EQ(RectPlacement::AnchoredPosition(slide.Find<QQuickItem>("object")), QPointF(0, -800));
}

TEST(Panel, LatestOfShowAndHideWinsForTheObject)
{
    // A hide that is overtaken by a show never switches the shown panel off.
    const char* kinds[] = {"PanelFadeAlpha", "PanelScale",       "PanelMoveInOut",  "PanelContainer",
                           "PanelSlideIn",   "PanelSlideToSide", "PanelHardSwitch", "PanelMoveUp"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        QmlScene scene(PanelScene(kind));
        auto* panel = scene.Find<Panel>("panel");
        auto* object = scene.Find<QQuickItem>("object");
        // Starts from a settled open panel, then lets a hide run for 0.1 s before the show
        // overtakes it. The 1.5 s at the end give a leftover switch-off from that hide time to do
        // its harm.
        panel->Show(false, NavigationDirection::Forward);
        Clock().Advance(0.5);
        panel->Hide(true, NavigationDirection::Forward);
        Clock().Advance(0.1);
        panel->Show(true, NavigationDirection::Forward);
        Clock().Advance(1.5);
        EXPECT_TRUE(object->isVisible());
        EXPECT_TRUE(panel->IsOpen());
    }
}

TEST(Panel, UnanimatedScaleCompletesInsideTheCallAndStaysVisible)
{
    QmlScene scene(PanelScene("PanelScale"));
    auto* panel = scene.Find<Panel>("panel");
    auto* object = scene.Find<QQuickItem>("object");
    Journal journal;
    journal.Watch(panel);
    panel->Show(false, NavigationDirection::Forward);
    // No clock step lies between Show and this check, so both events came from within the call.
    // IsOpen changes after them, which is why even the completion reads closed; listeners must not
    // rely on IsOpen here.
    EXPECT_EQ(journal.lines, QStringList({"showStarted/closed", "showCompleted/closed"}));
    EXPECT_EQ(object->scale(), 1);
    EXPECT_EQ(object->opacity(), 1);
    EXPECT_TRUE(object->isVisible());
}

// The delay holds for an unanimated show too: after 0.15 s the group is still at alpha 0, and
// after 0.25 s in total it is at 1 and the completion has been raised.
TEST(Panel, MoveUpFadesInOnlyAfterItsDelay)
{
    QmlScene scene(PanelScene("PanelMoveUp"));
    auto* panel = scene.Find<Panel>("panel");
    auto* group = scene.Find<OpacityGroup>("group");
    Clock().Advance(0.1);  // the first enable's hide ends
    Journal journal;
    journal.Watch(panel);
    panel->Show(false, NavigationDirection::Forward);
    Clock().Advance(0.15);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(journal.Count("showCompleted"), 0);
    Clock().Advance(0.1);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(journal.Count("showCompleted"), 1);

    // A hide within the delay wins over the waiting show.
    panel->Hide(false, NavigationDirection::Forward);
    Clock().Advance(0.1);
    panel->Show(true, NavigationDirection::Forward);
    Clock().Advance(0.1);
    // Only 0.1 s after the show, so its delay is still running. If the waiting show were not
    // dropped, it would fade the group in during the following second.
    panel->Hide(true, NavigationDirection::Forward);
    Clock().Advance(1);
    EXPECT_FALSE(scene.Find<QQuickItem>("object")->isVisible());
    EXPECT_EQ(group->Alpha(), 0);
}

TEST(Panel, HardSwitchShowsOnFirstEnableAndAnimatorGetsItsParameters)
{
    QmlScene scene(PanelScene("PanelHardSwitch"));
    // No _isOpenOnStart is set, yet this kind is open after loading, whereas PanelFadeAlpha with
    // the same scene text starts closed.
    EXPECT_TRUE(scene.Find<Panel>("panel")->IsOpen());
    EXPECT_TRUE(scene.Find<QQuickItem>("object")->isVisible());

    QmlScene animated(PanelScene("PanelAnimation"));
    auto* animator = animated.Find<QQuickItem>("object")->findChild<Animator*>();
    auto* panel = animated.Find<Panel>("panel");
    panel->Show(false, NavigationDirection::Forward);
    // An unanimated change hands over the largest float instead of a duration. The cast widens the
    // same float to double, so an exact comparison works.
    EXPECT_EQ(animator->Get("AnimationTime").toDouble(), static_cast<double>(FLT_MAX));
    EXPECT_TRUE(animator->Get("IsOpen").toBool());
    panel->SetOverrideTweenTime(true);
    panel->SetTweenTimeOverride(0.5);
    panel->Hide(true, NavigationDirection::Forward);
    // The override of 0.5 arrives as its reciprocal, 1 / 0.5 = 2.0, so a larger value means a
    // shorter animation.
    EXPECT_EQ(animator->Get("AnimationTime").toDouble(), 2.0);
    EXPECT_FALSE(animator->Get("IsOpen").toBool());
}

TEST(Panel, ContainerSynchronisesItsSubPanels)
{
    QmlScene scene(R"(
Item {
    Item {
        objectName: "object"
        PanelContainer { objectName: "container"; _overrideTweenTime: true; _tweenTimeOverride: 0.25 }
        OpacityGroup {}
        Item {
            PanelFadeAlpha { objectName: "sub" }
            OpacityGroup {}
        }
    }
})");
    auto* container = scene.Find<PanelContainer>("container");
    auto* sub = scene.Find<Panel>("sub");
    // The sub-panel sits one item deeper than the container, so the search must go below direct
    // children, and the container must not count itself.
    ASSERT_EQ(container->SubPanels().size(), 1);
    // Showing the container passes its override flag and its time of 0.25 on to the sub-panel and
    // opens it, although "sub" sets neither property itself.
    container->Show(true, NavigationDirection::Forward);
    EXPECT_TRUE(sub->OverrideTweenTime());
    EXPECT_DOUBLE_EQ(sub->TweenTimeInUse(), 0.25);
    EXPECT_TRUE(sub->IsOpen());
}

TEST(Panel, SlideToSideHiddenAndShownInOneFrameStaysActiveAndDetachedFails)
{
    QmlScene scene(PanelScene("PanelSlideToSide"));
    auto* panel = scene.Find<Panel>("panel");
    auto* object = scene.Find<QQuickItem>("object");
    panel->Show(false, NavigationDirection::Forward);
    Clock().Advance(0.1);
    panel->Hide(false, NavigationDirection::Forward);
    // Follows the hide without a clock step, so the hide's pending deactivation must be dropped.
    // The change of direction must not matter either: the object has to end at x 0.
    panel->Show(false, NavigationDirection::Back);
    Clock().Advance(0.1);
    EXPECT_TRUE(object->isVisible());
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(object).x(), 0);

    // Hidden unanimated, it leaves the window at once, before its deactivation at the next frame: a tap in
    // between reaches what lies beneath, not its controls.
    panel->Hide(false, NavigationDirection::Forward);
    EXPECT_TRUE(object->isVisible());
    // The object is 400 wide, so from x 400 on nothing of it overlaps the scene.
    EXPECT_GE(RectPlacement::AnchoredPosition(object).x(), 400);
    Clock().Advance(0.1);
    EXPECT_FALSE(object->isVisible());
    panel->Show(false, NavigationDirection::Forward);
    Clock().Advance(0.1);
    EXPECT_TRUE(object->isVisible());
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(object).x(), 0);
    // A detached direction names no side to slide from, and the call throws instead of picking
    // one.
    EXPECT_THROW(panel->Show(true, NavigationDirection::Detached), std::logic_error);

    // An animated hide dims what it leaves behind, and the dimmer goes with the slide.
    panel->Hide(true, NavigationDirection::Forward);
    EXPECT_NE(object->findChild<QQuickItem*>("fader"), nullptr);
    Clock().Advance(0.6);
    EXPECT_EQ(object->findChild<QQuickItem*>("fader"), nullptr);
    EXPECT_FALSE(object->isVisible());
}
