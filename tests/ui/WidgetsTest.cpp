/*
 * Exercises the widgets with small QML scenes: spinner, progress views, pagers, object pools,
 * toggles, buttons and a slider switch. Each scene is loaded from text, its components are fetched
 * by object name, and the tests then call setters or simulate clicks and drags. Results are read
 * from the properties of the items the widgets act on, such as colour, width, rotation and
 * visibility. Animated changes need the test clock advanced, and creation, deletion and child
 * changes need events processed, before the outcome can be read.
 */
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/ScreenValues.h"
#include "ui/widgets/ColoredButtons.h"
#include "ui/widgets/LibraryPager.h"
#include "ui/widgets/Pager.h"
#include "ui/widgets/Pools.h"
#include "ui/widgets/ProgressViews.h"
#include "ui/widgets/Spinner.h"
#include "ui/widgets/Toggles.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace folivo;

namespace {
// Gives null both when no object has the name and when the object found is not a T, because
// qobject_cast checks the type at run time.
template <typename T>
T* Named(const test::QuickScene& scene, const char* name)
{
    return qobject_cast<T*>(test::QuickScene::FindObject(scene.Root(), QString::fromLatin1(name)));
}
}  // namespace

TEST(Widgets, SpinnerTurnsInStepsAndRestsWhenStopped)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    Rectangle { objectName: "wheel"; width: 40; height: 40
        Spinner { objectName: "spinner"; _degreesPerAxisPerSecond: Qt.vector3d(0, 0, -180) } }
}
)")));
    auto* spinner = Named<Spinner>(scene, "spinner");
    auto* wheel = scene.Find(QStringLiteral("wheel"));
    ASSERT_TRUE(spinner && wheel);
    spinner->EnableSpinning();
    // One second at -180 degrees per second, in steps of a 60 Hz frame. The tolerance of 0.5
    // allows for rounding over the many steps.
    test::Clock().Advance(1.0, 1.0 / 60);
    EXPECT_NEAR(spinner->CurrentRotation().z(), -180, 0.5);
    spinner->EnableSpinning();  // again: no reset
    EXPECT_NEAR(spinner->CurrentRotation().z(), -180, 0.5);
    spinner->DisableSpinning();
    // Stopping leaves the wheel at the angle it has reached; it does not turn back to its start.
    const double stopped = wheel->rotation();
    test::Clock().Advance(0.5);
    EXPECT_EQ(wheel->rotation(), stopped);

    // The shown angle is rounded down to a multiple of the step, also below zero: -10 gives -30,
    // not 0, and 400 gives 390. The current angle is not stepped but wrapped into one turn, so 400
    // reads as 40.
    spinner->SetStepSizePerAxis(QVector3D(0, 0, 30));
    spinner->SetRotation(QVector3D(0, 0, -10));
    EXPECT_FLOAT_EQ(spinner->ShownRotation().z(), -30);
    spinner->SetRotation(QVector3D(0, 0, 400));
    EXPECT_FLOAT_EQ(spinner->ShownRotation().z(), 390);
    EXPECT_FLOAT_EQ(spinner->CurrentRotation().z(), 40);
}

TEST(Widgets, ProgressShowsWholePercentagesAndNeverABadWidth)
{
    struct Case {
        float progress;
        int percent;
    };
    // Halves go to the even number: 12.5 becomes 12, 13.5 becomes 14 and 0.5 becomes 0. Values
    // that are not finite count as 0, since converting them to an integer is undefined.
    for (const Case& c :
         {Case{0.125F, 12}, Case{0.135F, 14}, Case{0.005F, 0}, Case{1.0F, 100}, Case{NAN, 0}, Case{INFINITY, 0}}) {
        EXPECT_EQ(Progress::Percent(c.progress), c.percent) << c.progress;
    }
    test::QuickScene scene;
    // Both text views share one model, and the second takes its wording from a template in which
    // XX stands for the number. The slider is a plain Item, as the loading view needs only its
    // value property.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    ProgressViewModel { id: model; objectName: "model" }
    Text { id: label; objectName: "label" }
    Text { id: template; text: "Loading XX of 100" }
    Text { id: label2; objectName: "label2" }
    TextfieldProgressInPercentView { _viewModel: model; _textfield: label }
    TextfieldProgressInPercentView { _viewModel: model; _textfield: label2; _localizedTextGivertextfield: template }
    ProgressBar { objectName: "bar"; width: 200; viewModel: barModel }
    RectMaskedProgressBarViewModel { id: barModel; objectName: "barModel" }
    ProgressViewModel { id: loading; objectName: "loading" }
    Item { id: slider; objectName: "slider"; property real value }
    Text { id: counter; objectName: "counter" }
    InitialLoadingProgressBarView { _viewModel: loading; _progressBar: slider; _currentProgressCounterTextField: counter }
}
)")));
    auto* model = Named<ProgressViewModel>(scene, "model");
    auto* label = scene.Find(QStringLiteral("label"));
    test::ProcessEvents();
    model->SetProgress(0);
    // The text view does not show 0: an unstarted progress reads as 1 %, although
    // Progress::Percent itself would give 0.
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("1 %"));
    model->SetProgress(0.42F);
    EXPECT_EQ(scene.Find(QStringLiteral("label2"))->property("text").toString(), QStringLiteral("Loading 42 of 100"));

    auto* barModel = Named<RectMaskedProgressBarViewModel>(scene, "barModel");
    QQuickItem* bar = scene.Find(QStringLiteral("bar"));
    // The mask is found by position, as the bar's second child, so this line depends on the order
    // of the children inside ProgressBar.
    QQuickItem* mask = bar->childItems().at(1);
    barModel->SetProgress(0.5F);
    EXPECT_DOUBLE_EQ(mask->width(), 100);
    // Only the limits are checked, not which width a bad value leads to: it has to be finite and
    // within the bar's 200.
    for (float bad : {NAN, -1.0F, 7.0F}) {
        barModel->SetProgress(bad);
        EXPECT_TRUE(std::isfinite(mask->width()));
        EXPECT_GE(mask->width(), 0);
        EXPECT_LE(mask->width(), 200);
    }

    // The loading bar starts at its minimum, and its counter rounds as every percentage does.
    auto* loading = Named<ProgressViewModel>(scene, "loading");
    QQuickItem* slider = scene.Find(QStringLiteral("slider"));
    QQuickItem* counter = scene.Find(QStringLiteral("counter"));
    struct Shown {
        float progress;
        double value;
        const char* text;
    };
    // Zero and NaN are raised to the minimum of 0.01, and 3 is cut to 1. The slider gets the exact
    // value, 0.125, while only the counter's text is rounded, to 12 %.
    for (const Shown& c : {Shown{0, 0.01, "1 %"}, Shown{0.125F, 0.125, "12 %"}, Shown{0.135F, 0.135, "14 %"},
                           Shown{1, 1, "100 %"}, Shown{3, 1, "100 %"}, Shown{NAN, 0.01, "1 %"}}) {
        loading->SetProgress(c.progress);
        EXPECT_NEAR(slider->property("value").toDouble(), c.value, 1e-6) << c.progress;
        EXPECT_EQ(counter->property("text").toString(), QLatin1String(c.text)) << c.progress;
    }
}

TEST(Widgets, PagerBuildsIconsFromItsTemplateAndMarksThePage)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Row {
    objectName: "row"
    Pager {
        objectName: "pager"; idleColor: "grey"; selectedColor: "black"
        _pageIconTemplate: Component {
            Rectangle { id: dot; width: 8; height: 8; PagerIcon { selectorImage: dot } }
        }
    }
}
)")));
    auto* pager = Named<Pager>(scene, "pager");
    QQuickItem* row = scene.Root();
    test::ProcessEvents();
    pager->SetPageCount(3);
    // The icons are placed in the Row around the pager. The pager itself does not appear among the
    // Row's child items, so child index and page index agree.
    ASSERT_EQ(row->childItems().size(), 3);
    // Object names count from 1, page indices from 0.
    EXPECT_EQ(row->childItems().at(0)->objectName(), QStringLiteral("PagerIcon_1"));
    EXPECT_EQ(row->childItems().at(2)->objectName(), QStringLiteral("PagerIcon_3"));
    // Two pages in turn, so that the icon of the first has to go back to the idle colour when the
    // second is marked.
    pager->SetPage(1);
    pager->SetPage(2);
    EXPECT_EQ(row->childItems().at(1)->property("color").value<QColor>(), QColor("grey"));
    EXPECT_EQ(row->childItems().at(2)->property("color").value<QColor>(), QColor("black"));
    // Pages outside 0..2 are ignored rather than limited, so the page stays at 2.
    pager->SetPage(7);
    pager->SetPage(-1);
    EXPECT_EQ(pager->CurrentPage(), 2);

    int clicked = -1;
    pager->PagerIconClicked().AddListener([&](int i) { clicked = i; });
    // A click on an icon only reports its index. The page changes when the listener's owner calls
    // SetPage.
    Component::FindOn<PagerIcon>(row->childItems().at(1))->OnClick();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(pager->CurrentPage(), 2);

    pager->SetPageCount(5);
    pager->SetPageCount(2);
    // Shrinking hides the surplus icons and keeps them as children, so the Row still has the five
    // from the larger count and shows two.
    ASSERT_EQ(row->childItems().size(), 5);
    EXPECT_TRUE(row->childItems().at(1)->isVisible());
    EXPECT_FALSE(row->childItems().at(2)->isVisible());
    pager->SetPageCount(0);
    pager->SetPage(0);  // no pages: ignored
}

TEST(Widgets, PoolsHandOutSparesInOrderAndGrowFromTheTemplate)
{
    test::QuickScene scene;
    // A, B and C are children from the start and serve as the first spares of the pool; the
    // template is used only once they are gone.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    Item {
        objectName: "pool"
        Item { objectName: "A" }
        Item { objectName: "B" }
        Item { objectName: "C" }
        SceneObjectPool { objectName: "poolComponent"; _template: Component { Item { objectName: "copy" } } }
    }
    Item { id: holder; objectName: "holder" }
    SimpleSceneObjectPool { objectName: "simple"; _instancesHolder: holder; _template: Component { Item {} } }
}
)")));
    test::ProcessEvents();
    auto* pool = Named<SceneObjectPool>(scene, "poolComponent");
    ASSERT_TRUE(pool);
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QQuickItem* item = pool->GetInstance();
        ASSERT_TRUE(item);
        // Spares are handed out hidden, and showing them is up to the caller. The condition leaves
        // out the fourth item, which is new from the template.
        EXPECT_FALSE(item->isVisible() && i < 3);
        order << item->objectName();
    }
    // Spares are taken from the end of the child list, hence C before A.
    EXPECT_EQ(order, QStringList({"C", "B", "A", "copy"}));

    auto* simple = Named<SimpleSceneObjectPool>(scene, "simple");
    simple->SetPoolCount(5, true);
    // The count sets a minimum: asking for 2 after 5 removes nothing. Valid indices therefore
    // remain 0..4, and anything else gives null.
    simple->SetPoolCount(2, true);
    EXPECT_EQ(simple->PoolCount(), 5);
    EXPECT_EQ(simple->GetInstanceAtIndex(5), nullptr);
    EXPECT_EQ(simple->GetInstanceAtIndex(-1), nullptr);
    simple->GetInstanceAtIndex(3)->setVisible(false);
    // A hidden instance counts as free. Taking it does not reserve it: until it is shown, the next
    // GetInstance returns the same one, as it does again below.
    EXPECT_EQ(simple->GetInstance(), simple->GetInstanceAtIndex(3));
    // Below a hidden holder (its screen not on view) an instance in use is still in use.
    QQuickItem* holder = scene.Find(QStringLiteral("holder"));
    holder->setVisible(false);
    // QQuickItem::isVisible is false for every child of a hidden parent, so a pool that relied on
    // it would take instance 0 for free here. Only instance 3 was hidden itself.
    QQuickItem* spare = simple->GetInstance();
    EXPECT_EQ(spare, simple->GetInstanceAtIndex(3));
    simple->DisableInstances();
    // DisableInstances frees them all, so the search finds the first one again.
    EXPECT_EQ(simple->GetInstance(), simple->GetInstanceAtIndex(0));
    holder->setVisible(true);
    simple->ClearPool();
    test::ProcessEvents();
    EXPECT_EQ(simple->PoolCount(), 0);
}

TEST(Widgets, ADuplicatePoolsControllerGoesAndLeavesTheRealOneRegistered)
{
    test::QuickScene scene;
    // The second controller sits in a Component and does not exist until bringLater creates it,
    // which makes sure that the first one registers before it.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    id: root
    Item { objectName: "first"; ObjectPoolsController { objectName: "real"; _contentButtonsPool: pool }
        SceneObjectPool { id: pool } }
    Component { id: later; Item { objectName: "later"; ObjectPoolsController {} } }
    function bringLater() { later.createObject(root) }
}
)")));
    test::ProcessEvents();
    auto* real = Named<ObjectPoolsController>(scene, "real");
    ASSERT_TRUE(real);
    EXPECT_EQ(ObjectPoolsController::Instance(), real);
    EXPECT_TRUE(real->ContentButtonsPool());
    // A later scene brings a second one: it removes its object, and the first stays registered.
    QMetaObject::invokeMethod(scene.Root(), "bringLater");
    // The second round of events lets a deletion that was queued during the first go through.
    test::ProcessEvents();
    test::ProcessEvents();
    // This also covers the duplicate's destruction: had it cleared the registration without
    // checking whose it was, the instance would be null here.
    EXPECT_EQ(ObjectPoolsController::Instance(), real);
    EXPECT_EQ(scene.Find(QStringLiteral("later")), nullptr);
    // Deleting the registered controller clears the registration, so no dangling pointer is left
    // for later callers.
    delete real;
    EXPECT_EQ(ObjectPoolsController::Instance(), nullptr);
}

TEST(Widgets, ASingleSelectionGroupKeepsOneToggle)
{
    test::QuickScene scene;
    // The toggles sit inside rectangles, not directly in the row, so the group has to look below
    // the row's children. Only C may be switched off by a click.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Row {
    id: row
    MUToggleGroup { objectName: "group"; _togglesHolder: row }
    Rectangle { id: a; MUToggle { objectName: "A"; _targetGraphic: a; _idleColor: "white"; _selectedColor: "red" } }
    Rectangle { id: b; MUToggle { objectName: "B"; _targetGraphic: b; _idleColor: "white"; _selectedColor: "red" } }
    Rectangle { id: c; MUToggle { objectName: "C"; _targetGraphic: c; _deselectAllowed: true } }
}
)")));
    test::ProcessEvents();
    auto* group = Named<MUToggleGroup>(scene, "group");
    auto* a = Named<MUToggle>(scene, "A");
    auto* b = Named<MUToggle>(scene, "B");
    auto* c = Named<MUToggle>(scene, "C");
    ASSERT_TRUE(group && a && b && c);
    EXPECT_EQ(a->Group(), group);
    a->OnClick();
    b->OnClick();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // Losing the selection also restores the idle colour, not just the flag.
    EXPECT_EQ(a->Object()->property("color").value<QColor>(), QColor("white"));
    EXPECT_EQ(group->GetSelectedTogglesByClickedOrder(), QList<MUToggle*>{b});
    int selected = 0;
    group->ToggleSelected().AddListener([&](MUToggle*) { ++selected; });
    // Selecting what is already selected is no change and raises no event.
    group->SelectToggle(b);
    EXPECT_EQ(selected, 0);

    int clicks = 0;
    b->ToggleClicked().AddListener([&](MUToggle*) { ++clicks; });
    b->OnClick();  // no deselecting allowed: stays
    EXPECT_TRUE(b->IsSelected());
    // The click is reported even though it changed nothing.
    EXPECT_EQ(clicks, 1);
    // The first click selects C and thereby deselects B; the second leaves the group with no
    // selection at all.
    c->OnClick();
    c->OnClick();  // allowed: off and out of the list
    EXPECT_FALSE(c->IsSelected());
    EXPECT_TRUE(group->GetSelectedTogglesByClickedOrder().isEmpty());

    test::LogCapture log;
    // The row has three toggles, so index 5 names none. The group logs this and carries on.
    group->SelectToggleByChildIndex(5, true);
    EXPECT_TRUE(log.Contains(QStringLiteral("Toggle with childIndex 5 not existing!")));

    // A selected toggle whose list is rebuilt leaves the group; the next selection does not touch it.
    b->OnClick();
    delete b->Object();
    EXPECT_TRUE(group->GetSelectedTogglesByClickedOrder().isEmpty());
    // The group deselects the previous toggle on a new selection. Had it kept the deleted B in its
    // list, this click would use freed memory.
    a->OnClick();
    EXPECT_EQ(group->GetSelectedTogglesByClickedOrder(), QList<MUToggle*>{a});
}

TEST(Widgets, AMultipleSelectionGroupKeepsClickOrderAndHierarchyOrder)
{
    test::QuickScene scene;
    // The toggles use three ways of showing their state: A swaps a picture, B shows and hides an
    // object, and C keeps the default mode. The group allows several selections at once.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Row {
    id: row
    MUToggleGroup { objectName: "group"; _togglesHolder: row; _canSelectMultiple: true }
    Item {
        id: a; objectName: "a"; property url source
        MUToggle { objectName: "A"; _highlightMode: MUToggle.ChangeTexture; _targetGraphic: a
            _idleSprite: "qrc:/idle.png"; _selectedSprite: "qrc:/selected.png" }
    }
    Item {
        Rectangle { id: mark; objectName: "mark" }
        MUToggle { objectName: "B"; _highlightMode: MUToggle.SelectedObjectOnOff; _selectedObject: mark }
    }
    Rectangle { id: c; MUToggle { objectName: "C"; _targetGraphic: c; _deselectAllowed: true } }
}
)")));
    test::ProcessEvents();
    auto* group = Named<MUToggleGroup>(scene, "group");
    auto* a = Named<MUToggle>(scene, "A");
    auto* b = Named<MUToggle>(scene, "B");
    auto* c = Named<MUToggle>(scene, "C");
    QQuickItem* picture = scene.Find(QStringLiteral("a"));
    QQuickItem* mark = scene.Find(QStringLiteral("mark"));
    ASSERT_TRUE(group && a && b && c && picture && mark);
    // The idle look is applied on loading, without any click: the picture is set and the mark
    // hidden, although the scene does not say so.
    EXPECT_EQ(picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/idle.png")));
    EXPECT_FALSE(mark->isVisible());

    a->OnClick();
    c->OnClick();
    b->OnClick();
    EXPECT_TRUE(a->IsSelected() && b->IsSelected() && c->IsSelected());
    // The same selection in two orders: A, C, B as clicked and A, B, C as they stand in the row.
    EXPECT_EQ(group->GetSelectedTogglesByClickedOrder(), (QList<MUToggle*>{a, c, b}));
    EXPECT_EQ(group->GetSelectedTogglesByChildIndexOrder(), (QList<MUToggle*>{a, b, c}));
    EXPECT_EQ(picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/selected.png")));
    EXPECT_TRUE(mark->isVisible());

    c->OnClick();  // off again; the others stay
    // B does not allow deselecting by click, but code may still do it through the group.
    group->DeselectToggle(b);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(group->GetSelectedTogglesByClickedOrder(), QList<MUToggle*>{a});
    EXPECT_EQ(group->GetSelectedTogglesByChildIndexOrder(), QList<MUToggle*>{a});
    // Deselecting on the toggle itself has to reach the group as well, or its list would still
    // name A.
    a->Deselect(false);
    EXPECT_EQ(picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/idle.png")));
    EXPECT_TRUE(group->GetSelectedTogglesByClickedOrder().isEmpty());
}

TEST(Widgets, AMultiTargetButtonTintsEveryGraphicBelowItOnlyWhenShownAndTinting)
{
    test::QuickScene scene;
    // The three buttons differ in one point each: the first tints its graphics, the second swaps
    // sprites instead, and the third tints but is not visible. Only the first may change colour.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Column {
    MultiTargetButton {
        objectName: "button"; width: 100; height: 40; targetGraphic: bg; fadeDuration: 0.2
        disabledColor: Qt.rgba(0.5, 0.5, 0.5, 1); highlightedColor: "white"
        Rectangle { id: bg; objectName: "bg"; anchors.fill: parent; color: "white" }
        Text { objectName: "label"; color: "white"; text: "Go" }
    }
    MultiTargetButton {
        objectName: "swap"; width: 100; height: 40; targetGraphic: bg2; transition: MultiTargetButton.SpriteSwap
        disabledColor: Qt.rgba(0.5, 0.5, 0.5, 1)
        Rectangle { id: bg2; objectName: "bg2"; anchors.fill: parent; color: "white" }
    }
    MultiTargetButton {
        objectName: "hidden"; width: 100; height: 40; targetGraphic: bg3; visible: false
        disabledColor: Qt.rgba(0.5, 0.5, 0.5, 1)
        Rectangle { id: bg3; objectName: "bg3"; anchors.fill: parent; color: "white" }
    }
}
)")));
    test::ProcessEvents();
    auto colour = [&](const char* name) {
        return scene.Find(QString::fromLatin1(name))->property("color").value<QColor>();
    };
    for (const char* name : {"button", "swap", "hidden"}) {
        scene.Find(QString::fromLatin1(name))->setEnabled(false);
    }
    // A disable draws at once, on the target and on every other graphic below the button.
    EXPECT_NEAR(colour("bg").redF(), 0.5, 0.01);
    // The label is not the button's target graphic. It is tinted because it lies below the button.
    EXPECT_NEAR(colour("label").redF(), 0.5, 0.01);
    EXPECT_EQ(colour("bg2"), QColor("white"));
    EXPECT_EQ(colour("bg3"), QColor("white"));

    // Enabled again at once; a press fades to its colour over the fade time.
    QQuickItem* button = scene.Find(QStringLiteral("button"));
    button->setEnabled(true);
    EXPECT_NEAR(colour("bg").redF(), 1, 0.01);
    QTest::mousePress(scene.Window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // Halfway through the fade of 0.2 s. From 1 to the pressed 0.784 an even fade stands near
    // 0.89, so the two limits rule out both a jump to the end and a fade that has not begun.
    test::Clock().Advance(0.1, 1.0 / 60);
    EXPECT_GT(colour("bg").redF(), 0.8);
    EXPECT_LT(colour("bg").redF(), 0.98);
    test::Clock().Advance(0.2, 1.0 / 60);
    // The scene sets no pressed colour, so 200 / 255 is the button's default.
    EXPECT_NEAR(colour("bg").redF(), 200 / 255.0, 0.01);
    EXPECT_NEAR(colour("label").redF(), 200 / 255.0, 0.01);
    QTest::mouseRelease(scene.Window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
}

TEST(Widgets, TheSliderSwitchFollowsTheFingerAndTheSideWhereTheDragEndsWins)
{
    // A phone's screen: its reference factor (640 / 1080) is no measure of the window's layout units.
    FakeDevice device;
    device.screenSize = QSize(1080, 2400);
    Device::SetCurrent(&device);
    ScreenValues::ResetForTests();
    // Restores the globals in a destructor, so that a failed ASSERT, which returns early, still
    // does it. Locals are destroyed in reverse order: the scene goes first, then this, and the
    // device it unregisters last.
    struct Restore {
        ~Restore()
        {
            Device::SetCurrent(nullptr);
            ScreenValues::ResetForTests();
        }
    } restore;
    test::QuickScene scene;
    // The knob is 48 wide on a track of 120, which leaves (120 - 48) / 2 = 36 to either side of
    // the centre. ThumbX counts from that centre, so it runs from -36 to 36.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    Rectangle {
        x: 250; y: 100; width: 120; height: 48
        ButtonSliderSwitch { id: sw; objectName: "switch"; thumbBehaviour: thumb; thumbImage: knob }
        Rectangle {
            id: knob; objectName: "knob"; anchors.centerIn: parent; width: 48; height: 48; radius: 24
            ButtonSliderSwitchThumb { id: thumb; anchors.fill: parent; _buttonSliderSwitch: sw
                _moveBorderLeft: Qt.vector3d(-36, 0, 0); _moveBorderRight: Qt.vector3d(36, 0, 0) }
        }
    }
}
)")));
    test::ProcessEvents();
    auto* sw = Named<ButtonSliderSwitch>(scene, "switch");
    QQuickItem* knob = scene.Find(QStringLiteral("knob"));
    ASSERT_TRUE(sw && knob);
    EXPECT_DOUBLE_EQ(sw->ThumbX(), -36);  // starts on the left
    int rights = 0;
    int lefts = 0;
    sw->SwitchToRightEvent().AddListener([&] { ++rights; });
    sw->SwitchToLeftEvent().AddListener([&] { ++lefts; });

    // A tap switches at once; the thumb slides over.
    scene.Click(knob);
    // The event is raised with the tap and does not wait for the thumb to arrive.
    EXPECT_EQ(rights, 1);
    test::Clock().Advance(0.5);
    EXPECT_DOUBLE_EQ(sw->ThumbX(), 36);

    // A drag moves the thumb with the finger, within its ends.
    QPoint at = test::QuickScene::CenterOf(knob);
    QTest::mousePress(scene.Window(), Qt::LeftButton, Qt::NoModifier, at);
    // Moves the pressed pointer in six steps with a frame before each. The position is kept in the
    // outer variable, so one call goes on from where the last one ended, and the release uses it
    // too.
    auto moveBy = [&](int dx) {
        const QPoint start = at;
        for (int i = 1; i <= 6; ++i) {
            scene.Frame();
            at = start + QPoint(dx * i / 6, 0);
            QTest::mouseMove(scene.Window(), at);
        }
        scene.Frame();
    };
    moveBy(-30);
    // 36 - 30 = 6: the thumb moves one to one with the finger and is not scaled by the device's
    // reference factor.
    EXPECT_NEAR(sw->ThumbX(), 6, 0.01);
    moveBy(-170);
    EXPECT_NEAR(sw->ThumbX(), -36, 0.01);
    // Back to exactly 0 and let go: the left side wins, and says so.
    moveBy(36);
    // The finger had gone 128 further than the thumb could follow. Coming back 36 moves the thumb
    // by 36 at once, so the overshoot does not have to be made up first.
    EXPECT_NEAR(sw->ThumbX(), 0, 0.01);
    QTest::mouseRelease(scene.Window(), Qt::LeftButton, Qt::NoModifier, at);
    test::ProcessEvents();
    // One event for the whole drag, although the thumb had crossed the centre and been at the left
    // end before the release.
    EXPECT_EQ(lefts, 1);
    test::Clock().Advance(0.5);
    EXPECT_DOUBLE_EQ(sw->ThumbX(), -36);
    EXPECT_EQ(rights, 1);
}

TEST(Widgets, FilledButtonsTakeTheirColoursAndTheBurgerTurnsIntoACross)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    FilledColoredButtonViewModel { id: vm; objectName: "vm" }
    Rectangle { id: bg; objectName: "bg"; Text { id: label; objectName: "label" } }
    FilledColoredButtonView { _viewModel: vm; _text: label; _buttonBG: bg }
    OutlinedColoredButtonViewModel { id: outlined; objectName: "outlined" }
    Rectangle { id: frame; objectName: "frame"; color: "white"; border.width: 2; Text { id: caption; objectName: "caption" } }
    OutlinedColoredButtonView { _viewModel: outlined; _outlineImage: frame; _textField: caption }
    Item {
        Rectangle { id: s1; objectName: "s1"; y: 0; width: 20; height: 2 }
        Rectangle { id: s2; objectName: "s2"; y: 8; width: 20; height: 2 }
        Rectangle { id: s3; objectName: "s3"; y: 16; width: 20; height: 2 }
        AnimatedBurgerButton { objectName: "burger"; _stripe1Rect: s1; _stripe2Image: s2; _stripe3Rect: s3 }
    }
}
)")));
    test::ProcessEvents();
    auto* vm = Named<FilledColoredButtonViewModel>(scene, "vm");
    vm->SetButtonColor(QColor(10, 80, 200));
    vm->SetTextColor(Qt::white);
    // The view takes the colours over inside the setters, so no frame or event round is needed
    // before reading them.
    EXPECT_EQ(scene.Find(QStringLiteral("bg"))->property("color").value<QColor>(), QColor(10, 80, 200));
    EXPECT_EQ(scene.Find(QStringLiteral("label"))->property("color").value<QColor>(), QColor(Qt::white));
    // An outlined button colours its frame's border and its text; the frame's fill stays.
    Named<OutlinedColoredButtonViewModel>(scene, "outlined")->SetHighlightColor(QColor(218, 35, 42));
    QQuickItem* frame = scene.Find(QStringLiteral("frame"));
    // A rectangle's border is an object of its own with its own colour, hence the read in two
    // steps.
    EXPECT_EQ(frame->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(218, 35, 42));
    EXPECT_EQ(frame->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(scene.Find(QStringLiteral("caption"))->property("color").value<QColor>(), QColor(218, 35, 42));

    auto* burger = Named<AnimatedBurgerButton>(scene, "burger");
    burger->Toggle();
    test::Clock().Advance(0.5);
    EXPECT_TRUE(burger->IsInCloseState());
    // The outer stripes turn by 45 degrees in opposite directions to form the cross, while the
    // middle one fades out.
    EXPECT_NEAR(scene.Find(QStringLiteral("s1"))->rotation(), 45, 1e-6);
    EXPECT_NEAR(scene.Find(QStringLiteral("s2"))->opacity(), 0, 1e-6);
    burger->Toggle();
    // The animation back is cut off after 0.1 s. The third toggle heads for the cross again and
    // has to end exactly on it, whatever angle it started from.
    test::Clock().Advance(0.1);
    burger->Toggle();  // reverses from where the stripes are
    test::Clock().Advance(0.5);
    EXPECT_NEAR(scene.Find(QStringLiteral("s3"))->rotation(), -45, 1e-6);
}

TEST(Widgets, TheLibraryPagerFollowsTheChildCountOfWhatItObserves)
{
    test::QuickScene scene;
    // The observed item starts with a single child, so the pager has one page at first.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    Item { id: pages; objectName: "pages"; Item {} }
    Rectangle { id: prev; objectName: "prev" }
    Rectangle { id: next; objectName: "next" }
    Row {
        objectName: "dots"
        LibraryPager {
            objectName: "pager"; _oberservedTransform: pages; _buttonPrev: prev; _buttonNext: next
            _dotTemplate: Component { Item { width: 8; height: 8; Rectangle { id: on; anchors.fill: parent } PagerDot { _activeGO: on } } }
        }
    }
    Component { id: page; Item {} }
}
)")));
    test::ProcessEvents();
    auto* pager = Named<LibraryPager>(scene, "pager");
    QQuickItem* pages = scene.Find(QStringLiteral("pages"));
    ASSERT_TRUE(pager && pages);
    // One page needs no paging: there is no dot and the button is hidden.
    EXPECT_EQ(pager->DotCount(), 0);
    EXPECT_FALSE(scene.Find(QStringLiteral("prev"))->isVisible());
    auto* second = new QQuickItem;
    // This sets the visual parent only, and the child count the pager follows is that of visual
    // children. The dots are expected after a round of events.
    second->setParentItem(pages);
    test::ProcessEvents();
    EXPECT_EQ(pager->DotCount(), 2);
    EXPECT_TRUE(scene.Find(QStringLiteral("next"))->isVisible());
    // The pager stands on the first page, so there is nothing to go back to, while next can be
    // used.
    EXPECT_FALSE(scene.Find(QStringLiteral("prev"))->isEnabled());
    EXPECT_TRUE(scene.Find(QStringLiteral("next"))->isEnabled());
    QQuickItem* dots = scene.Find(QStringLiteral("dots"));
    // The first child of each dot is the rectangle given as _activeGO. It shows only on the dot of
    // the current page, here the first.
    EXPECT_TRUE(dots->childItems().at(0)->childItems().at(0)->isVisible());
    EXPECT_FALSE(dots->childItems().at(1)->childItems().at(0)->isVisible());
}
