/*
 * Drives pop-ups, toasts and context menus in a QML scene, largely by taps and keys on the drawn
 * items, and checks what shows, which listeners run and where the keyboard focus goes. The Dialogs
 * fixture loads one scene with an opener button, a three-entry menu and the Overlays item, and
 * takes the three controllers from that item's properties. Tests hand view models to a controller,
 * move the frame clock past the transitions and look again. Instances are reused after hiding, so
 * several tests compare pointers or InstanceCount. Two tests build scenes of their own, for a
 * scaled canvas and for loading the language.
 */
#include "frame/localization/Language.h"
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/dialogs/Toasts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

struct Dialogs : ::testing::Test {
    void SetUp() override
    {
        // The button sits near the lower right corner so that its menu has to be moved to fit.
        // Entry e1 names a text key that does not exist, which exercises the fallback to its
        // title, and the colour is set on the menu alone, so an entry that shows it must have
        // received it from there.
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    Rectangle { anchors.fill: parent; color: Theme.surface }
    ActionButton { id: options; objectName: "options"; x: 300; y: 850; text: "More"
        onClicked: opener.OnClick()
        ContextMenuButtonController { id: opener; objectName: "opener"; _contextMenuViewModel: menu; _contextMenuRoot: options; service: overlays.menus }
    }
    ContextMenuViewModel {
        id: menu; objectName: "menuModel"; _iconAndTextColor: "#1b5e20"
        _buttonViewModels: [
            ContextMenuButtonViewModel { objectName: "e0"; _icon: "download"; _title: "Download all" },
            ContextMenuButtonViewModel { objectName: "e1"; _icon: "delete"; _title: "Delete"; _multiLanguageTextId: "no_such_key" },
            ContextMenuButtonViewModel { objectName: "e2"; _icon: "info"; _title: "About this book" }
        ]
    }
    Overlays { id: overlays; objectName: "overlays" }
}
)")));
        test::ProcessEvents();
        auto* overlays = scene.Find(QStringLiteral("overlays"));
        // The properties hold plain QObject pointers; a cast to the wrong type gives null, which
        // the assertion below turns into a failed set-up, and the test body is then skipped.
        popUps = qobject_cast<FeedbackPopUpsController*>(overlays->property("popUps").value<QObject*>());
        toasts = qobject_cast<ToastMessagesController*>(overlays->property("toasts").value<QObject*>());
        menus = qobject_cast<ContextMenusController*>(overlays->property("menus").value<QObject*>());
        ASSERT_TRUE(popUps && toasts && menus);
    }
    // Builds a pop-up model owned by the scene's root item, so the tests never delete it. An empty
    // text leaves its part out: no headline, no confirm button, or a cancel button that shows its
    // icon in place of a text.
    FeedbackPopUpViewModel* Model(const QString& headline, const QString& message, const QString& confirm,
                                  const QString& cancel = {})
    {
        auto* vm = new FeedbackPopUpViewModel(scene.Root());
        vm->SetHeadlineText(headline);
        vm->SetMessageText(message);
        vm->SetConfirmButtonText(confirm);
        vm->SetCancelButtonText(cancel);
        return vm;
    }
    // Every pop-up instance has children of the same names, and hidden instances stay in the
    // holder, so a search from the scene's root could find a stale one. This looks inside the
    // visible pop-ups alone and also requires the part itself to be visible. It returns null when
    // nothing matches, which is how the tests check that a part is absent. With two pop-ups open
    // it finds the one earlier in child order, which is the lower one.
    QQuickItem* Visible(const char* name)
    {
        // The last instance made is the newest; find the visible one.
        QQuickItem* holder = scene.Find(QStringLiteral("popUpsHolder"));
        for (QQuickItem* popUp : holder->childItems()) {
            if (popUp->isVisible()) {
                if (auto* item =
                        qobject_cast<QQuickItem*>(test::QuickScene::FindObject(popUp, QString::fromLatin1(name)))) {
                    if (item->isVisible()) {
                        return item;
                    }
                }
            }
        }
        return nullptr;
    }
    // Moves the frame clock far enough for an opening or closing to finish; the tests call it
    // before they look at visibility, focus or position.
    void Settle() { test::Clock().Advance(0.6); }

    test::QuickScene scene;
    // The three controllers are borrowed from the loaded scene and are valid as long as it lives.
    FeedbackPopUpsController* popUps = nullptr;
    ToastMessagesController* toasts = nullptr;
    ContextMenusController* menus = nullptr;
};

}  // namespace

TEST_F(Dialogs, APopUpShowsWhatItsModelHoldsAndReportsTheTap)
{
    auto params = std::make_shared<CustomParameters>();
    params->Add(QStringLiteral("book"), QStringLiteral("Mathe 5"));
    FeedbackPopUpController* popUp =
        popUps->ShowPopUp(Model(QStringLiteral("Delete book?"), QStringLiteral("All <b>chapters</b> go."),
                                QStringLiteral("Delete"), QStringLiteral("Keep")),
                          params);
    ASSERT_TRUE(popUp);
    std::shared_ptr<CustomParameters> confirmed;
    popUp->ConfirmClicked().AddListener([&](const std::shared_ptr<CustomParameters>& p) { confirmed = p; });
    Settle();
    scene.SaveShot(QStringLiteral("popup"));
    EXPECT_TRUE(popUps->IsPopUpOpen());
    ASSERT_TRUE(Visible("popUpHeadline"));
    EXPECT_FALSE(Visible("popUpCancelIcon"));  // the cancel button has its text
    ASSERT_TRUE(Visible("popUpConfirm"));
    EXPECT_EQ(Visible("popUpConfirm")->property("icon").toString(), QStringLiteral("check"));
    // Made after the pop-up has opened, so that it counts nothing but changes caused by closing.
    QSignalSpy openChanges(popUps, &FeedbackPopUpsController::openChanged);
    scene.Click(Visible("popUpConfirm"));
    // Compares the shared pointers: the listener gets the very object passed to ShowPopUp, not a
    // copy of it.
    EXPECT_EQ(confirmed, params);
    Settle();
    EXPECT_FALSE(popUps->IsPopUpOpen());
    EXPECT_GE(openChanges.count(), 1);  // a binding on isPopUpOpen hears a close by the button too

    // A message only: no headline, no confirm button, the icon-only cancel; and nothing of the last use.
    FeedbackPopUpController* again = popUps->ShowPopUp(Model({}, QStringLiteral("No connection."), {}));
    EXPECT_EQ(again, popUp);
    // The two owners are params and confirmed, both local to this test. A count of three would
    // mean that the pop-up still held on to the parameters of its last showing.
    EXPECT_EQ(confirmed.use_count(), 2);  // the earlier listener is gone with its showing
    Settle();
    EXPECT_FALSE(Visible("popUpHeadline"));
    EXPECT_FALSE(Visible("popUpConfirm"));
    EXPECT_TRUE(Visible("popUpCancelIcon"));
    int cancels = 0;
    again->CancelClicked().AddListener([&](const std::shared_ptr<CustomParameters>& p) {
        ++cancels;
        // This showing was given no parameters, so its listeners receive a null pointer.
        EXPECT_EQ(p, nullptr);
    });
    scene.Click(Visible("popUpCancelIcon"));
    EXPECT_EQ(cancels, 1);
}

TEST_F(Dialogs, PopUpsStackAndTheNewestClosesFirst)
{
    FeedbackPopUpController* first = popUps->ShowPopUp(Model(QStringLiteral("One"), {}, QStringLiteral("OK")));
    // The first pop-up is still open and cannot be reused, so a second instance is made.
    FeedbackPopUpController* second = popUps->ShowPopUp(Model(QStringLiteral("Two"), {}, QStringLiteral("OK")));
    EXPECT_NE(first, second);
    EXPECT_GT(second->Object()->z() + second->Object()->parentItem()->childItems().indexOf(second->Object()),
              first->Object()->parentItem()->childItems().indexOf(first->Object()));
    int firstCancels = 0;
    int secondCancels = 0;
    first->CancelClicked().AddListener([&](const auto&) { ++firstCancels; });
    second->CancelClicked().AddListener([&](const auto&) { ++secondCancels; });
    // Closing from outside counts as a cancel and raises CancelClicked. No time passes between the
    // calls, so a pop-up stops being the current one as soon as its closing starts, and the next
    // call reaches the one below. With nothing open the call returns false.
    EXPECT_TRUE(popUps->CloseCurrentPopUp());
    EXPECT_EQ(secondCancels, 1);
    EXPECT_TRUE(popUps->CloseCurrentPopUp());
    EXPECT_EQ(firstCancels, 1);
    EXPECT_FALSE(popUps->CloseCurrentPopUp());

    // Reused after hiding: it opens above the one that is open now.
    Settle();
    FeedbackPopUpController* a = popUps->ShowPopUp(Model(QStringLiteral("A"), {}, QStringLiteral("OK")));
    FeedbackPopUpController* b = popUps->ShowPopUp(Model(QStringLiteral("B"), {}, QStringLiteral("OK")));
    // Siblings of equal z are drawn in child order, so the higher index lies on top. Both
    // instances are reused here, and their order must follow this opening and not the order in
    // which they were created.
    const QList<QQuickItem*> order = a->Object()->parentItem()->childItems();
    EXPECT_GT(order.indexOf(b->Object()), order.indexOf(a->Object()));

    popUps->CloseCurrentPopUp();
    popUps->CloseCurrentPopUp();
    Settle();
    // Opens and closes one pop-up per frame, many times over. No more than two were ever open
    // together, so the two existing instances must be enough; a larger count would mean that
    // closed ones are not given back.
    for (int i = 0; i < 200; ++i) {
        FeedbackPopUpController* p =
            popUps->ShowPopUp(Model({}, QStringLiteral("x"), QStringLiteral("OK")), nullptr, false);
        p->ClosePopUp(false);
        scene.Frame();
    }
    EXPECT_EQ(popUps->InstanceCount(), 2);
}

TEST_F(Dialogs, AToastGoesAfterSixSecondsAndANewOneReplacesIt)
{
    auto* vm = new ToastMessageViewModel(scene.Root());
    vm->SetTitleText(QStringLiteral("Download finished"));
    // The clock runs from here: the first toast would end at second 6. The second one is shown at
    // second 2 and therefore ends at second 8.
    ToastMessageController* first = toasts->ShowToast(vm);
    test::Clock().Advance(2);
    scene.SaveShot(QStringLiteral("toast"));
    EXPECT_TRUE(toasts->IsToastOpen());
    ToastMessageController* second = toasts->showToast(QStringLiteral("Mathe 5"), QStringLiteral("3 chapters"));
    // The first toast is told to close when the second one comes, but its instance is not free
    // yet, so another is used.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->GetPanel()->IsOpen());
    // Second 7.5: the first toast's time is over, while the second is 5.5 seconds old and must
    // still be open. One second later it is 6.5 seconds old and gone.
    test::Clock().Advance(5.5);
    EXPECT_TRUE(second->GetPanel()->IsOpen());  // its own six seconds, not the first's
    test::Clock().Advance(1);
    EXPECT_FALSE(toasts->IsToastOpen());
    EXPECT_FALSE(toasts->HideCurrentToast());
    // Seven seconds outlast a toast, so at most one is open at a time and ten of them need no
    // third instance.
    for (int i = 0; i < 10; ++i) {
        toasts->showToast(QStringLiteral("t"), {});
        test::Clock().Advance(7);
    }
    EXPECT_EQ(toasts->InstanceCount(), 2);
}

TEST_F(Dialogs, AContextMenuOpensAtItsButtonOnScreenAndAnEntryRunsItsAction)
{
    // The opener and the entry models are not visual items, so they are looked up as objects and
    // cast; Find is used for items.
    auto* opener = qobject_cast<ContextMenuButtonController*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("opener")));
    auto* e0 =
        qobject_cast<ContextMenuButtonViewModel*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("e0")));
    ASSERT_TRUE(opener && e0);
    int ran = 0;
    e0->ButtonClickedEvent().AddListener([&] { ++ran; });
    scene.Click(scene.Find(QStringLiteral("options")));
    Settle();
    scene.SaveShot(QStringLiteral("menu"));
    ASSERT_TRUE(menus->IsContextMenuOpen());
    // This scene has made a single menu so far, so the first child is the open one.
    QQuickItem* menu = scene.Find(QStringLiteral("menusHolder"))->childItems().first();
    // Opened at the button near the lower right corner: pushed up and to the left to lie on screen, the
    // service's margin away from its edges.
    const QRectF r = menu->mapRectToScene(menu->boundingRect());
    // Read from the service, so the limits below follow if the margin is changed. The window is
    // 412 by 915, and half a pixel is allowed for rounding.
    const double edge = menus->property("_edgeMargin").toDouble();
    EXPECT_LE(r.bottom(), 915.5 - edge);
    EXPECT_NEAR(r.right(), 412 - edge, 0.5);
    EXPECT_LT(r.left(), 300);
    auto* view = Component::FindOn<ContextMenuView>(menu);
    ASSERT_EQ(view->EntryViews().size(), 3);
    // The missing text key falls back to the title; the menu's colour is pushed into the entries.
    QQuickItem* entry1 = view->EntryViews().at(1)->Object();
    // Relies on the title being the last child of an entry's item; a child added behind it would
    // break this lookup.
    auto* title = qobject_cast<QQuickItem*>(entry1->childItems().last());
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Delete"));
    EXPECT_EQ(e0->IconAndTextColor(), QColor("#1b5e20"));

    opener->OnClick();  // open already: ignored
    // The second click neither closes the menu nor makes another instance for it.
    EXPECT_EQ(menus->InstanceCount(), 1);
    scene.Click(view->EntryViews().at(0)->Object());
    EXPECT_EQ(ran, 1);
    Settle();
    EXPECT_FALSE(menus->IsContextMenuOpen());
    EXPECT_FALSE(menus->CloseCurrentContextMenu());

    // A smaller menu after a bigger one reuses the entries and hides the rest.
    auto* small = new ContextMenuViewModel(scene.Root());
    // An entry model may be listed by more than one menu: e0 belongs to the menu from the scene
    // and to this one.
    small->SetButtonViewModels({e0});
    QQuickItem* placed = menus->ShowContextMenu(small, QPointF(20, 20))->Object();
    EXPECT_EQ(placed->position(), QPointF(20, 20));  // it fits: left where it was placed
    int active = 0;
    // view still points to the right object because the same menu instance is used again. It keeps
    // its three entry views and hides the two that have no model now.
    for (const auto& e : view->EntryViews()) {
        active += e->Object()->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(view->EntryViews().size(), 3);
    EXPECT_EQ(active, 1);
}

TEST_F(Dialogs, ALinkInAMessageOpensOnlyWebAndMailAddresses)
{
    FakeDevice device;
    // The fake device records the addresses it is asked to open, so nothing leaves the test. It is
    // a local variable and is withdrawn below before it goes out of scope.
    Device::SetCurrent(&device);
    popUps->ShowPopUp(Model({}, QStringLiteral("See <link=https://example.org/help>help</link>."), {}));
    Settle();
    QQuickItem* message = Visible("popUpMessage");
    ASSERT_TRUE(message);
    // As the label raises a tapped link.
    for (const char* link : {"https://example.org/help", "mailto:help@example.org", "file:///etc/passwd",
                             "file:///usr/bin/xterm", "javascript:alert(1)", "folivo://close"}) {
        // Raises the label's signal by name, which tests the filter on addresses without having to
        // hit the link's text with a tap. Of the six links two get through, https and mailto;
        // file, javascript and the app's own scheme are dropped.
        QMetaObject::invokeMethod(message, "linkActivated", Q_ARG(QString, QString::fromLatin1(link)));
    }
    Device::SetCurrent(nullptr);
    EXPECT_EQ(device.openedUrls, QList<QUrl>({QUrl(QStringLiteral("https://example.org/help")),
                                              QUrl(QStringLiteral("mailto:help@example.org"))}));
}

TEST_F(Dialogs, APopUpTakesTheKeyboardAndGivesItBackWhenItCloses)
{
    QQuickItem* options = scene.Find(QStringLiteral("options"));
    // The Tab reason marks the focus as coming from the keyboard, which the pop-up's button later
    // shows through focusVisible.
    options->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(options->hasActiveFocus());
    FeedbackPopUpController* popUp =
        popUps->ShowPopUp(Model(QStringLiteral("Delete book?"), {}, QStringLiteral("Delete"), QStringLiteral("Keep")));
    int confirms = 0;
    popUp->ConfirmClicked().AddListener([&](const auto&) { ++confirms; });
    Settle();
    ASSERT_TRUE(Visible("popUpConfirm"));
    EXPECT_TRUE(Visible("popUpConfirm")->hasActiveFocus());
    EXPECT_TRUE(Visible("popUpConfirm")->property("focusVisible").toBool());  // the keyboard was in use
    // Enter answers the pop-up; the button beneath that opened it is not pressed again.
    scene.Key(Qt::Key_Return);
    EXPECT_EQ(confirms, 1);
    // The options button opens the menu when it is pressed, so a menu open here would mean that
    // the key had also reached the button beneath.
    EXPECT_FALSE(menus->IsContextMenuOpen());
    Settle();
    // The focus returns to the item that had it before the pop-up opened.
    EXPECT_TRUE(options->hasActiveFocus());
}

TEST_F(Dialogs, AContextMenuOpenedByKeyboardIsWorkedByKeyboard)
{
    auto* e0 =
        qobject_cast<ContextMenuButtonViewModel*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("e0")));
    int ran = 0;
    e0->ButtonClickedEvent().AddListener([&] { ++ran; });
    QQuickItem* options = scene.Find(QStringLiteral("options"));
    options->forceActiveFocus(Qt::TabFocusReason);
    // Return presses the focused button and so opens the menu by keyboard; the first entry then
    // takes the focus, and a second Return runs it.
    scene.Key(Qt::Key_Return);
    Settle();
    ASSERT_TRUE(menus->IsContextMenuOpen());
    auto* view = Component::FindOn<ContextMenuView>(scene.Find(QStringLiteral("menusHolder"))->childItems().first());
    EXPECT_TRUE(view->EntryViews().at(0)->Object()->hasActiveFocus());
    scene.Key(Qt::Key_Return);
    EXPECT_EQ(ran, 1);
    Settle();
    EXPECT_FALSE(menus->IsContextMenuOpen());
    EXPECT_TRUE(options->hasActiveFocus());

    // Opened by a tap, the focus stays where it was.
    scene.Root()->forceActiveFocus(Qt::MouseFocusReason);
    scene.Click(options);
    Settle();
    EXPECT_TRUE(menus->IsContextMenuOpen());
    EXPECT_FALSE(view->EntryViews().at(0)->Object()->hasActiveFocus());
}

// The app's overlays sit on a canvas of constant physical size: on a dense screen one canvas unit is several
// window pixels. A menu opened from a button near the top and one near the bottom must take taps where they are
// drawn, at a phone's and a tablet's size.
TEST(ContextMenuOnCanvas, AnEntryTakesTheTapWhereItIsDrawn)
{
    struct Case {
        QSize window;
        double dpi;
    };
    // The canvas scale is the DPI over 160: 1 at 160, 1.5 at 240 and 2.625 at 420. At 420 the
    // phone window is thus about 157 canvas units wide, and a position used in the wrong unit
    // lands far from the button.
    const Case cases[] = {{{412, 915}, 160}, {{412, 915}, 420}, {{1280, 800}, 160}, {{1280, 800}, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " at " << c.dpi);
        FakeDevice device;
        device.dpi = c.dpi;
        device.screenSize = c.window;
        // Set before the scene is loaded, so that the scaler finds this DPI. The scene lives in an
        // inner block and is gone before the device is withdrawn.
        Device::SetCurrent(&device);
        {
            test::QuickScene scene(c.window);
            // The two buttons lie outside the UiCanvas and are placed in window pixels, while the
            // overlays lie inside it and are placed in canvas units. Opening a menu therefore has
            // to convert the button's position from one system to the other.
            ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    Rectangle { anchors.fill: parent; color: Theme.surface }
    ActionButton { id: top; objectName: "top"; x: parent.width - width - 8; y: 8; text: "More"
        onClicked: topOpener.OnClick()
        ContextMenuButtonController { id: topOpener; _contextMenuViewModel: menu; _contextMenuRoot: top; service: overlays.menus }
    }
    ActionButton { id: bottom; objectName: "bottom"; x: 8; y: parent.height - height - 8; text: "More"
        onClicked: bottomOpener.OnClick()
        ContextMenuButtonController { id: bottomOpener; _contextMenuViewModel: menu; _contextMenuRoot: bottom; service: overlays.menus }
    }
    ContextMenuViewModel {
        id: menu
        _buttonViewModels: [
            ContextMenuButtonViewModel { objectName: "e0"; _title: "Download all" },
            ContextMenuButtonViewModel { objectName: "e1"; _title: "Delete" },
            ContextMenuButtonViewModel { objectName: "e2"; _title: "About this book" }
        ]
    }
    UiCanvas {
        CanvasUIScaler { scalerMode: CanvasUIScaler.ConstantPhysicalSize }
        Overlays { id: overlays; objectName: "overlays" }
    }
}
)")));
            test::ProcessEvents();
            auto* menus = qobject_cast<ContextMenusController*>(
                scene.Find(QStringLiteral("overlays"))->property("menus").value<QObject*>());
            // The last entry lies farthest from the menu's top edge, so an error in scale moves it
            // the most.
            auto* last = qobject_cast<ContextMenuButtonViewModel*>(
                test::QuickScene::FindObject(scene.Root(), QStringLiteral("e2")));
            ASSERT_TRUE(menus && last);
            int ran = 0;
            last->ButtonClickedEvent().AddListener([&] { ++ran; });
            for (const char* opener : {"top", "bottom"}) {
                SCOPED_TRACE(opener);
                QQuickItem* button = scene.Find(QString::fromLatin1(opener));
                // The button's upper left corner in the scene, where the menu opened from the
                // upper button must begin.
                const QPointF anchor = button->mapToScene(QPointF(0, 0));
                scene.Click(button);
                test::Clock().Advance(0.6);
                scene.Layout();
                scene.SaveShot(QStringLiteral("menu-%1-%2x%3-%4")
                                   .arg(QString::fromLatin1(opener))
                                   .arg(c.window.width())
                                   .arg(c.window.height())
                                   .arg(c.dpi));
                ASSERT_TRUE(menus->IsContextMenuOpen());
                QQuickItem* menu = nullptr;
                // Both openers share one service, and its holder may also contain hidden
                // instances, so the visible menu is picked out.
                for (QQuickItem* m : scene.Find(QStringLiteral("menusHolder"))->childItems()) {
                    menu = m->isVisible() ? m : menu;
                }
                ASSERT_NE(menu, nullptr);
                // Drawn on screen, opened at its button (or pushed up just enough to keep the service's margin
                // from the lower edge, in the canvas's units).
                const QRectF r = menu->mapRectToScene(menu->boundingRect());
                // Turns the margin from canvas units into window pixels by mapping a rectangle of
                // that height; at 420 DPI it becomes 2.625 times as large.
                const double edge = menu->parentItem()
                                        ->mapRectToScene(QRectF(0, 0, 0, menus->property("_edgeMargin").toDouble()))
                                        .height();
                EXPECT_GE(r.top(), -0.5);
                EXPECT_LE(r.bottom(), c.window.height() + 0.5);
                EXPECT_LE(r.right(), c.window.width() + 0.5);
                if (QString::fromLatin1(opener) == QStringLiteral("top")) {
                    EXPECT_NEAR(r.top(), anchor.y(), 0.5);
                } else {
                    EXPECT_NEAR(r.bottom(), c.window.height() - edge, 0.5);
                }
                // A tap on the last entry's middle, as drawn, runs it and closes the menu.
                auto* view = Component::FindOn<ContextMenuView>(menu);
                ASSERT_NE(view, nullptr);
                ASSERT_EQ(view->EntryViews().size(), 3);
                QQuickItem* entry = view->EntryViews().at(2)->Object();
                const QRectF drawn = entry->mapRectToScene(entry->boundingRect());
                EXPECT_TRUE(r.contains(drawn));
                // The listener stays for both openers, so the count is compared with its value
                // before this tap.
                const int before = ran;
                scene.Click(drawn.center().toPoint());
                EXPECT_EQ(ran, before + 1);
                test::Clock().Advance(0.6);
                EXPECT_FALSE(menus->IsContextMenuOpen());
            }
        }
        Device::SetCurrent(nullptr);
    }
}

TEST_F(Dialogs, AnEntryMadeInCodeIsFoundByItsNameAndRunsItsAction)
{
    int ran = 0;
    auto* menu = new ContextMenuViewModel(scene.Root());
    ContextMenuButtonViewModel* entry =
        MakeContextMenuEntry(menu, QStringLiteral("codeEntry"), QStringLiteral("help"), [&] { ++ran; });
    entry->SetTitle(QStringLiteral("Help"));
    menu->SetButtonViewModels({entry});
    ContextMenuView* view = menus->ShowContextMenu(menu, QPointF(20, 20));
    Settle();
    // Searches below the view's own object, so it finds the drawn item that took over the entry's
    // name and not the view model.
    auto* item = qobject_cast<QQuickItem*>(test::QuickScene::FindObject(view->Object(), QStringLiteral("codeEntry")));
    ASSERT_NE(item, nullptr);
    scene.Click(item);
    EXPECT_EQ(ran, 1);
    Settle();
    EXPECT_FALSE(menus->IsContextMenuOpen());
}

// The first text that a binding reads loads the language; the binding must not see its own input change.
TEST(ToolkitTexts, TheFirstReadInABindingLoadsTheLanguageWithoutALoop)
{
    FakeDevice device;
    Device::SetCurrent(&device);
    // Drops a language that an earlier test may have loaded; otherwise the read in the binding
    // would not be the first one.
    Language::Reset();
    {
        test::QuickScene scene;
        QStringList warnings;
        // Connected before the scene is loaded, because the binding is evaluated during loading
        // and a binding loop is reported as a warning of the engine.
        QObject::connect(scene.Engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
            for (const QQmlError& e : list) {
                warnings << e.toString();
            }
        });
        // Passing UiTexts.revision makes the binding depend on it, so the text can follow a change
        // of language. If loading the language changed the revision during this very read, the
        // binding would invalidate itself.
        QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item { property string menuName: UiTexts.get("header_menu", UiTexts.revision, "Menu") }
)"));
        ASSERT_NE(root, nullptr);
        test::ProcessEvents();
        EXPECT_TRUE(Language::IsInitialized());
        EXPECT_FALSE(root->property("menuName").toString().isEmpty());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
    // The scene with its binding is gone by now, so the language can be dropped without setting
    // off another read.
    Language::Reset();
    Device::SetCurrent(nullptr);
}
