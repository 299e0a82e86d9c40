#include "media/player/ContentUsedDetection.h"
#include "media/player/HideShowHandlers.h"
#include "media/player/MediaControls.h"
#include "platform/scene/RectPlacement.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QQuickItem>

#include <cmath>

#include <gtest/gtest.h>

namespace folivo {
namespace {

struct Item {
    QString name;
    int marked = 0;
};

MediaContent Content(Item& item)
{
    MediaContent c;
    c.title = item.name;
    c.markUsed = [&item] { ++item.marked; };
    return c;
}

TEST(ContentUsedDetection, InternalAfterThreeSecondsExternalOnlyForItsItem)
{
    QQuickItem object;
    auto* detection = new ContentUsedDetectionController(&object);
    SceneRuntime::Instance().Adopt(&object);
    Item audio{QStringLiteral("audio")};
    Item link{QStringLiteral("link")};
    Item share{QStringLiteral("share")};

    detection->SetCurrentContent(Content(audio));
    detection->StartContentUsedDetectionTimerForInternalContent();
    test::Clock().Advance(2.0);
    detection->CancelDetection();  // closed after 2 s
    test::Clock().Advance(2.0);
    EXPECT_EQ(audio.marked, 0);
    detection->StartContentUsedDetectionTimerForInternalContent();
    test::Clock().Advance(3.1);
    EXPECT_EQ(audio.marked, 1);

    // Handed to the browser: back after 2 s marks nothing, after more than 3 s the link only.
    detection->SetCurrentContent(Content(link));
    detection->StartContentUsedDetectionTimerForExternalContent();
    test::Clock().Advance(2.0);
    detection->Resumed();
    EXPECT_EQ(link.marked, 0);
    detection->SetCurrentContent(Content(share));  // another item opened meanwhile, without a timer of its own
    test::Clock().Advance(1.5);
    detection->Resumed();
    detection->Resumed();
    EXPECT_EQ(link.marked, 1);
    EXPECT_EQ(share.marked, 0);
}

TEST(HideShowHandler, HidesAfterIdleAndTapsToggle)
{
    UiInteractionHideShowHandler h;
    EXPECT_TRUE(h.UiVisible());
    h.Step(3.9);
    h.Step(0.2);
    EXPECT_TRUE(h.UiVisible());
    h.Step(0.1);
    EXPECT_FALSE(h.UiVisible());
    h.OnTapDown();
    EXPECT_FALSE(h.UiVisible());  // shows on release by default
    h.OnTapUp();
    EXPECT_TRUE(h.UiVisible());
    // A drag neither shows nor hides, and restarts the idle time.
    h.Step(3.0);
    h.OnTapDown();
    h.OnBeginDrag();
    h.OnTapUp();
    EXPECT_TRUE(h.UiVisible());
    h.Step(3.0);
    EXPECT_TRUE(h.UiVisible());
    // After a pinch the controls stay until the next single tap has ended.
    h.OnTapDown();
    h.OnMultiTouch();
    h.OnTapUp(1);
    h.OnTapUp(0);
    h.Step(10);
    h.Step(10);
    EXPECT_TRUE(h.UiVisible());
    h.OnTapDown();
    h.OnTapUp();  // a tap on visible controls hides them
    EXPECT_FALSE(h.UiVisible());
}

// The handler slides its panels; an animated change announces its start once, an immediate one does not.
TEST(HideShowHandler, SlidesItsPanelsAndAnnouncesAnimatedStarts)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(import QtQuick
import Folivo.Frame
import Folivo.Media
Item {
    VideoPlayerUiHideShowHandler { objectName: "handler"; _panelsToShowAndHide: [panel] }
    Item {
        objectName: "bar"
        width: 100; height: 50
        PanelSlideIn { id: panel; _isOpenOnStart: true; _hidePosition: Qt.point(0, -50) }
    }
})")));
    auto* handler = scene.Root()->findChild<VideoPlayerUiHideShowHandler*>();
    QQuickItem* bar = scene.Find(QStringLiteral("bar"));
    ASSERT_TRUE(handler && bar);
    int shows = 0;
    int hides = 0;
    handler->ShowUiAnimatedStart().AddListener([&] { ++shows; });
    handler->HideUiAnimatedStart().AddListener([&] { ++hides; });
    scene.Frame();
    handler->HidePanels(true);
    handler->HidePanels(true);  // already on its way: no second start
    EXPECT_EQ(hides, 1);
    scene.Frame();
    EXPECT_GT(RectPlacement::AnchoredPosition(bar).y(), -50);  // sliding
    for (int i = 0; i < 40; ++i) {
        scene.Frame();
    }
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(bar).y(), -50);
    EXPECT_FALSE(bar->isVisible());
    handler->ShowPanels(false, true);
    scene.Frame();
    EXPECT_EQ(shows, 0);
    EXPECT_DOUBLE_EQ(RectPlacement::AnchoredPosition(bar).y(), 0);
    EXPECT_TRUE(bar->isVisible());
    // Left alone while the video plays, the controls go by themselves, animated.
    handler->Step(4.0);
    handler->Step(0.1);
    EXPECT_FALSE(handler->UiVisible());
    EXPECT_EQ(hides, 2);
    handler->OnInteractionStart();
    EXPECT_EQ(shows, 1);
}

TEST(MediaControls, TimeText)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {59.99, "0:59"}, {75.9, "1:15"}, {3600, "60:00"}, {-1, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(MediaControls::TimeText(seconds), QString::fromLatin1(text)) << seconds;
    }
}

// A press along the bar, and a key press from the present value, stay within the bar; a bar that has no width
// yet (before its first layout) gives its start, never a value that is not a number.
TEST(MediaControls, SeekValuesStayOnTheBar)
{
    const struct {
        double x, width, value;
    } presses[] = {{50, 200, 0.25}, {-10, 200, 0}, {250, 200, 1}, {10, 0, 0}, {10, -5, 0}};
    for (const auto& p : presses) {
        EXPECT_DOUBLE_EQ(MediaControls::SeekValueAt(p.x, p.width), p.value) << p.x << " on " << p.width;
    }
    MediaControls controls;
    const struct {
        double seek;
        int steps;
        double value;
    } keys[] = {{0.5, 1, 0.55}, {0.5, -1, 0.45}, {0.98, 1, 1}, {0.02, -1, 0}, {std::nan(""), 1, 0.05}};
    for (const auto& k : keys) {
        controls.SetSeekBarValue(k.seek);
        EXPECT_NEAR(controls.SeekValueStepped(k.steps), k.value, 1e-9) << k.seek << " by " << k.steps;
    }
}

TEST(MediaControls, TheSeekBarTakesKeysAndPressesThroughTheControls)
{
    test::QuickScene scene({400, 100});
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Media
Item {
    property real pressedAt: -1
    property real releasedAt: -1
    MediaControls { id: controls; objectName: "controls" }
    SeekBar {
        objectName: "bar"; width: 400; controls: controls
        onPressDown: (v) => parent.pressedAt = v
        onPressUp: (v) => parent.releasedAt = v
    }
}
)"));
    ASSERT_NE(root, nullptr);
    auto* controls = test::QuickScene::FindObject(root, QStringLiteral("controls"));
    auto* bar = scene.Find(QStringLiteral("bar"));
    ASSERT_TRUE(controls && bar);
    qobject_cast<MediaControls*>(controls)->SetSeekBarValue(0.5);
    bar->forceActiveFocus();
    scene.Key(Qt::Key_Left);
    EXPECT_NEAR(root->property("pressedAt").toDouble(), 0.45, 1e-9);
    EXPECT_NEAR(root->property("releasedAt").toDouble(), 0.45, 1e-9);
    scene.Click(QPoint(100, bar->height() / 2));
    EXPECT_NEAR(root->property("pressedAt").toDouble(), 0.25, 0.01);
}

}  // namespace
}  // namespace folivo
