/*
 * Checks small UI parts, one per test: links in text, status bar settings, a sprite sheet
 * animator, and listeners for clicks and drags. Most tests load a QML scene, fetch components by
 * object name and count events or opened addresses. The link and input tests install a fake
 * device, which records opened URLs or supplies the DPI, and clear it at the end because it is a
 * local variable. The sprite test needs no scene and drives the animator by setters and the test
 * clock.
 */
#include "frame/navigation/PanelKinds.h"
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/widgets/InputListeners.h"
#include "ui/widgets/SpriteSheetAnimator.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TextLinks.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace folivo;

TEST(TextLinks, LinksOpenTheirTextOrTheirAddressAndOnlySafeSchemes)
{
    FakeDevice device;
    Device::SetCurrent(&device);
    ExternalLink web;
    web.Configure(QStringLiteral("help"), QStringLiteral("https://example.org/help"), ExternalLink::LinkType::Web);
    // A text passed in takes precedence over the configured address, which serves only when the
    // text is empty.
    EXPECT_EQ(web.AddressFor(QStringLiteral("https://example.org/other")), QUrl("https://example.org/other"));
    EXPECT_EQ(web.AddressFor({}), QUrl("https://example.org/help"));
    {
        test::LogCapture log;
        // A refused scheme gives an empty URL; there is no fallback to the configured address.
        EXPECT_TRUE(web.AddressFor(QStringLiteral("file:///etc/passwd")).isEmpty());
        EXPECT_TRUE(web.AddressFor(QStringLiteral("javascript:alert(1)")).isEmpty());
    }
    ExternalLink mail;
    mail.Configure(QStringLiteral("mail"), QStringLiteral("support@example.org"), ExternalLink::LinkType::EMail,
                   QStringLiteral("Frage & Antwort?cc=x"));
    // Compared fully encoded, because QUrl's default string form shows some escapes decoded, such
    // as the space. The &, ? and = of the subject have to arrive as %26, %3F and %3D, or they
    // would start parameters of their own.
    EXPECT_EQ(mail.AddressFor({}).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@example.org?subject=Frage%20%26%20Antwort%3Fcc%3Dx&body="));
    ExternalLink plain;
    plain.Configure(QStringLiteral("m"), QStringLiteral("a@b.de"), ExternalLink::LinkType::EMail);
    // Subject and body stay in the address even when nothing was configured for them.
    EXPECT_EQ(plain.AddressFor({}).toString(), QStringLiteral("mailto:a@b.de?subject=&body="));
    // A link text cannot bring recipients or parameters of its own either.
    EXPECT_EQ(plain.AddressFor(QStringLiteral("a@b.de?cc=c@d.de&body=x")).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@b.de%3Fcc%3Dc@d.de%26body%3Dx?subject=&body="));

    test::QuickScene scene;
    // Two entries share the id "help", one of them without an address, and a third differs only in
    // case. The "mail" link has neither a text nor an entry.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    RichTextLabel {
        objectName: "label"; width: 400
        markup: "Read <link=help>https://example.org/a</link> or <link=mail></link>"
        RichTextLinkHandler {
            objectName: "handler"
            _externalLinks: [
                ExternalLink { _id: "help" },
                ExternalLink { _id: "help"; _urlOrEmail: "https://example.org/b" },
                ExternalLink { _id: "Help"; _urlOrEmail: "https://example.org/never" }
            ]
        }
    }
}
)")));
    test::ProcessEvents();
    auto* handler =
        qobject_cast<RichTextLinkHandler*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("handler")));
    // One call opens one address per matching entry, hence two. Since the link has a text, the
    // address configured in the second entry is not used.
    handler->OpenLinkId(QStringLiteral("help"));
    // Both entries with the id open the link's own text; the one with another case does not.
    EXPECT_EQ(device.openedUrls, QList<QUrl>({QUrl("https://example.org/a"), QUrl("https://example.org/a")}));
    handler->OnClickAt(QPointF(399, 300));  // beside every link
    EXPECT_EQ(device.openedUrls.size(), 2);

    // A click on the link itself: the handler takes the place from the primary pointer.
    QQuickItem* label = scene.Find(QStringLiteral("label"));
    // Where the link lies depends on the font, so its place is searched for in steps of 2 along
    // the middle of the label. A negative x means not found yet.
    QPointF onLink(-1, -1);
    for (double x = 0; x < label->width() && onLink.x() < 0; x += 2) {
        QString link;
        // The label is known here only as a QQuickItem, so linkAt is called by name through the
        // meta object.
        QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                  Q_ARG(qreal, label->height() / 2));
        if (link == QLatin1String("help")) {
            onLink = QPointF(x + 4, label->height() / 2);
        }
    }
    ASSERT_GE(onLink.x(), 0);
    // OnClick takes no position and reads the pointer's, so the simulated click has to come first.
    // Two entries match again, which brings the count from 2 to 4.
    scene.Click(label->mapToScene(onLink).toPoint());
    handler->OnClick();
    EXPECT_EQ(device.openedUrls.size(), 4);
    scene.Click(label->mapToScene(QPointF(label->width() - 1, label->height() / 2)).toPoint());
    handler->OnClick();
    EXPECT_EQ(device.openedUrls.size(), 4);
    Device::SetCurrent(nullptr);
}

TEST(StatusBar, SettingsReachTheViewOnEveryChangeAndPanelShow)
{
    test::QuickScene scene;
    // The panel and the screens have separate settings but share one view, so whichever applied
    // last is the view's current model. The screen named noView has settings and no view.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Ui
Item {
    Item { StatusBarServiceView { id: view; objectName: "view" } }
    StatusBarServiceViewModel { id: settings; objectName: "settings" }
    Item {
        objectName: "panelObject"
        PanelFadeAlpha { objectName: "panel" }
        OpacityGroup {}
        PanelLinkedStatusBarSetting { _statusBarViewModel: settings; _statusBarView: view }
    }
    StatusBarServiceViewModel { id: screenSettings; objectName: "screenSettings" }
    Item { NavigationScreenStatusBarSetting { objectName: "screen"; _statusBarViewModel: screenSettings; _statusBarView: view } }
    Item { NavigationScreenStatusBarSetting { objectName: "noView"; _statusBarViewModel: screenSettings } }
}
)")));
    test::ProcessEvents();
    auto* view =
        qobject_cast<StatusBarServiceView*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("view")));
    auto* settings = qobject_cast<StatusBarServiceViewModel*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("settings")));
    auto* panel = qobject_cast<Panel*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("panel")));
    ASSERT_TRUE(view && settings && panel);
    int changes = 0;
    view->StatusBarChanged().AddListener([&] { ++changes; });
    panel->Show(false, NavigationDirection::Forward);
    EXPECT_TRUE(settings->IsActive());
    // The number of notifications during the first binding is left open, and the later checks
    // count from here.
    const int afterFirstShow = changes;
    EXPECT_GE(afterFirstShow, 1);
    panel->Show(false, NavigationDirection::Forward);
    EXPECT_EQ(changes, afterFirstShow + 2);  // bound already: the change and the assignment
    // A setter that skipped equal values would break this: assigning the current style has to
    // reach the view too.
    settings->SetStyle(settings->Style());   // the same value still notifies
    EXPECT_EQ(changes, afterFirstShow + 3);
    panel->Hide(false, NavigationDirection::Forward);
    EXPECT_FALSE(settings->IsActive());
    EXPECT_EQ(StatusBarPluginManager::GetStatusBarHeight(), 0);
    EXPECT_FALSE(StatusBarPluginManager::IsNotchDevice());

    // A screen's settings apply when it is navigated to; one without a view changes nothing.
    auto* screen = qobject_cast<NavigationScreenStatusBarSetting*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("screen")));
    auto* noView = qobject_cast<NavigationScreenStatusBarSetting*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("noView")));
    ASSERT_TRUE(screen && noView);
    const int beforeScreens = changes;
    // Without a view there is nothing to bind, so the shared view keeps the panel's settings as
    // its model.
    noView->OnNavigatedTo(NavigationParameters());
    EXPECT_EQ(changes, beforeScreens);
    EXPECT_EQ(view->GetIViewModel(), settings);
    screen->OnNavigatedTo(NavigationParameters());
    EXPECT_EQ(changes, beforeScreens + 1);
    EXPECT_NE(view->GetIViewModel(), settings);
    // Leaving a screen notifies nobody; only arriving does.
    screen->OnNavigatedFrom(NavigationParameters());
    EXPECT_EQ(changes, beforeScreens + 1);
}

TEST(SpriteSheet, TheTextureLimitsTheGridAndCellsStepAtTheirRate)
{
    MeshRendererSpriteAnimator animator;
    SurfaceMaterial material;
    animator.SetMaterial(&material);
    animator.SetSingleSpriteResolution(QSizeF(128, 128));
    animator.SetNumberOfColumnsAndRows(QPointF(8, 8));
    animator.SetSpriteSheetTexture(QUrl(QStringLiteral("qrc:/sheet.png")), QSizeF(512, 256));
    // 8 by 8 was asked for, but a 512 x 256 texture holds only 4 by 2 cells of 128.
    EXPECT_EQ(animator.NumberOfColumnsAndRows(), QPointF(4, 2));
    EXPECT_EQ(animator.NumberOfFrames(), 8);
    animator.SetFrame(5);
    // Frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1. Rows count from the top while the offset
    // counts from the bottom, so the lower of two rows has y = 0.
    EXPECT_EQ(material.mainTextureOffset, QPointF(0.25, 0));
    EXPECT_EQ(material.mainTextureScale, QPointF(0.25, 0.5));
    // SetFrame limits an index that is too high to the last frame, whereas NextFrame and PrevFrame
    // wrap around the ends.
    animator.SetFrame(99);
    EXPECT_EQ(animator.CurrentFrame(), 7);
    animator.NextFrame();
    EXPECT_EQ(animator.CurrentFrame(), 0);
    animator.PrevFrame();
    EXPECT_EQ(animator.CurrentFrame(), 7);
    animator.SetNumberOfColumnsAndRows(QPointF(2.5, 3.5));  // halves to even, then limited by the texture
    // 2.5 becomes 2 and 3.5 becomes 4, which the two rows of the texture cut to 2. Four frames
    // remain for the playback below.
    EXPECT_EQ(animator.NumberOfColumnsAndRows(), QPointF(2, 2));

    animator.SetFramesPerSecond(12);
    // Despite its name this is the time per frame, 0.083 s. Rounded up to whole steps of 0.02 s it
    // becomes 0.1 s.
    EXPECT_DOUBLE_EQ(animator.FrameRate(), 1.0 / 12);
    animator.SetFrame(0);
    animator.Play();
    test::Clock().Advance(1.0, 1.0 / 60);
    // One cell per 0.1 s on the 0.02 s step (the first due after one frame time).
    EXPECT_NEAR(animator.CurrentFrame(), 2, 0);  // 10 cells in 1 s, modulo the 4 frames
    animator.Pause();
    const int paused = animator.CurrentFrame();
    test::Clock().Advance(0.5);
    EXPECT_EQ(animator.CurrentFrame(), paused);

    // No material, texture or grid: the frame count is 0, and wrapping an index by it would divide
    // by zero. The clock runs so that a due step would happen.
    MeshRendererSpriteAnimator empty;
    empty.Play();
    test::Clock().Advance(0.2);
    EXPECT_EQ(empty.NumberOfFrames(), 0);
}

TEST(InputListeners, ClicksAndDragsInsideAndOutside)
{
    FakeDevice device;
    // 326 corresponds to a scale factor of 1, so this gives 1.35. The threshold of 10 becomes 13.5
    // and is rounded to 14.
    device.dpi = 326 * 1.35;
    Device::SetCurrent(&device);
    ScreenValues::ResetForTests();
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    Item { EventSystem { objectName: "events"; pixelDragThreshold: 10 } EventSystemDragThresholdSetter {} }
    Rectangle {
        x: 100; y: 100; width: 200; height: 200
        RectTransformInteractionListener { objectName: "listener" }
    }
}
)")));
    test::ProcessEvents();
    auto* events = qobject_cast<EventSystem*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("events")));
    ASSERT_TRUE(events);
    EXPECT_EQ(events->PixelThreshold(), 14);
    auto* listener = qobject_cast<ui::RectTransformInteractionListener*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("listener")));
    ASSERT_TRUE(listener);
    int inside = 0, outside = 0, dragIn = 0;
    listener->ClickInside().AddListener([&] { ++inside; });
    listener->ClickOutside().AddListener([&] { ++outside; });
    listener->DragBeginInside().AddListener([&] { ++dragIn; });
    // The pointer moves by (10, 8), about 12.8 in length, which is below 14 and therefore still a
    // click.
    scene.Drag(QPoint(150, 150), QPoint(160, 158), 2);  // within the threshold
    EXPECT_EQ(inside, 1);
    scene.Click(QPoint(20, 20));
    EXPECT_EQ(outside, 1);
    // The drag starts inside and ends at x = 350, beyond the right edge at 300. The release must
    // not count as a click on either side.
    scene.Drag(QPoint(150, 150), QPoint(350, 150), 4);  // dragged out: one drag, no click
    EXPECT_EQ(dragIn, 1);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    Device::SetCurrent(nullptr);
    ScreenValues::ResetForTests();
}
