/*
 * Checks the arithmetic that turns a display's pixels, DPI, safe area and orientation into sizes
 * for the UI, largely by giving a fake device known numbers and reading the results. ScreenValues
 * and LibraryScreenValues are separate calculators with static state: both compute on first use,
 * and the tests call ReInitialize when the screen changes after that. The Display fixture gives
 * each test an empty preference store, a current device and both calculators reset. The fake
 * device also records orientation requests, from which the lock and its release are judged.
 */
#include "platform/device/FakeDevice.h"
#include "platform/device/linux/LinuxDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/CanvasUIScaler.h"
#include "ui/display/Orientation.h"
#include "ui/display/ScreenValues.h"

#include <QtQml/qqml.h>
#include <QQmlProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace folivo;

namespace {

// The current device, the preferences and both calculators are shared by the whole process, so
// they are set up before each test and the device and calculators are cleared after it; values
// computed for one screen would otherwise reach the next test.
struct Display : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PreferenceStore::Instance().Open(dir.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
        LibraryScreenValues::ResetForTests();
    }
    void TearDown() override
    {
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
        LibraryScreenValues::ResetForTests();
    }
    // Changes the fake device alone; values computed earlier stay as they are until ReInitialize.
    void Screen(int w, int h, double dpi)
    {
        device.screenSize = QSize(w, h);
        device.dpi = dpi;
    }
    QTemporaryDir dir;
    FakeDevice device;
};

}  // namespace

TEST(CanvasScaler, PhysicalScaleSnapsToEighthsExceptInTheFirstQuarterStep)
{
    struct Case {
        float dpi;
        int snap;
        float expected;
    };
    // The plain scale is DPI / 160, counted here in eighths. 403 gives 20.15 eighths and drops to
    // 20 (2.5), while 405 gives 20.25 and goes up to 21 (2.625); 326 gives 16.3 and goes up to 17
    // (2.125). Level 0 leaves 2.0375 as it is. 3.2 DPI would drop to zero and keeps its 0.02, and
    // a huge DPI ends at 125.
    const Case cases[] = {{420, 8, 2.625F}, {326, 8, 2.125F},  {403, 8, 2.5F},    {405, 8, 2.625F},
                          {480, 8, 3.0F},   {160, 8, 1.0F},    {326, 0, 2.0375F}, {326, 16, 2.0625F},
                          {3.2F, 8, 0.02F}, {1e6F, 8, 125.0F}, {0, 8, 0.0F}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasUIScaler::PhysicalScale(c.dpi, 160, 1, c.snap), c.expected, 1e-5) << c.dpi << " " << c.snap;
    }
    // A base DPI of 0 never divides by zero.
    EXPECT_EQ(CanvasUIScaler::PhysicalScale(420, 0, 1, 8), 1.0F);
    CanvasUIScaler scaler;
    // The level is kept within 0 to 16: 20 becomes 16 and -3 becomes 0, which turns snapping off.
    scaler.SetScaleSnapLevel(20);
    EXPECT_EQ(scaler.ScaleSnapLevel(), 16);
    scaler.SetScaleSnapLevel(-3);
    EXPECT_EQ(scaler.ScaleSnapLevel(), 0);
}

TEST_F(Display, PhoneWithAPhysicalSizeCanvasInBothOrientations)
{
    Screen(1080, 2340, 420);
    test::QuickScene scene(QSize(1080, 2340));
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    UiCanvas {
        objectName: "canvas"
        CanvasUIScaler { objectName: "scaler"; scalerMode: CanvasUIScaler.ConstantPhysicalSize }
    }
}
)")));
    test::ProcessEvents();
    auto* scaler = test::QuickScene::FindObject(scene.Root(), QStringLiteral("scaler"));
    ASSERT_TRUE(scaler);
    EXPECT_FLOAT_EQ(static_cast<CanvasUIScaler*>(scaler)->ScaleFactor(), 2.625F);
    auto* canvas = scene.Find<UiCanvas>(QStringLiteral("canvas"));
    // The canvas is measured in its own units: 1080 pixels at scale 2.625 are about 411.4 units.
    EXPECT_NEAR(canvas->width(), 1080 / 2.625, 0.01);

    test::LogCapture log;
    // Called with the scene in place, so that the scaler is found. The DPI factor is then the
    // scaler's 2.625 and not 420 / 326, about 1.288, and the difference is logged.
    ScreenValues::ReInitialize();
    EXPECT_EQ(ScreenValues::WidthReferenceApp(), 640);
    EXPECT_EQ(ScreenValues::HeightReferenceApp(), 1136);
    EXPECT_FLOAT_EQ(ScreenValues::AspectRatioRefereneApp(), 0.563F);
    EXPECT_FLOAT_EQ(ScreenValues::AspectRatioCurrentApp(), 0.462F);
    // The aspect ratio is rounded to three places before it is used: 1080 / 2340 becomes 0.462,
    // and 1136 * 0.462 = 524.8 gives 525. In landscape, below, 2340 / 1080 becomes 2.167, and 1136
    // / 2.167 = 524.2 gives 524. The same phone thus differs by one between its orientations.
    EXPECT_EQ(ScreenValues::WidthCurrentApp(), 525);
    EXPECT_EQ(ScreenValues::HeightCurrentApp(), 1136);
    EXPECT_FLOAT_EQ(ScreenValues::ScreenScaleFactor(), 640.0F / 1080.0F);
    EXPECT_FLOAT_EQ(ScreenValues::DPIScaleFactor(), 2.625F);
    EXPECT_TRUE(ScreenValues::IsDPIScaledUI());
    EXPECT_TRUE(log.Contains(QStringLiteral("WATCH OUT, the CanvasUIScaler has other scaleFactor")));
    EXPECT_FALSE(ScreenValues::IsTablet());
    // 20 units times the factor 2.625.
    EXPECT_FLOAT_EQ(ScreenValues::GetUIPixelDistanceByDPI(20), 52.5F);

    Screen(2340, 1080, 420);
    ScreenValues::ReInitialize();
    // In landscape the reference size is swapped as well, so the longer side stays 1136 and the
    // scale still compares the shorter sides.
    EXPECT_EQ(ScreenValues::WidthReferenceApp(), 1136);
    EXPECT_EQ(ScreenValues::HeightReferenceApp(), 640);
    EXPECT_EQ(ScreenValues::WidthCurrentApp(), 1136);
    EXPECT_EQ(ScreenValues::HeightCurrentApp(), 524);
    EXPECT_FLOAT_EQ(ScreenValues::ScreenScaleFactor(), 640.0F / 1080.0F);
    EXPECT_FALSE(ScreenValues::IsTablet());
}

TEST_F(Display, TabletsAndTheAspectLimit)
{
    // The diagonal is 2560 pixels, about 9.7 inches at 264 DPI, with an aspect ratio of 1.333. The
    // phone in the test above has about 6.1 inches.
    Screen(1536, 2048, 264);
    EXPECT_TRUE(ScreenValues::IsTablet());  // computed on first use
    Screen(2048, 1536, 264);
    ScreenValues::ReInitialize();
    EXPECT_TRUE(ScreenValues::IsTablet());
    // 1.778 is still a tablet, 1.779 is not (both 10 inches and more).
    Screen(1778, 1000, 150);
    ScreenValues::ReInitialize();
    EXPECT_TRUE(ScreenValues::IsTablet());
    Screen(1779, 1000, 150);
    ScreenValues::ReInitialize();
    EXPECT_FALSE(ScreenValues::IsTablet());
}

TEST_F(Display, WithoutAReportedDpiTheStoredOneThenTheReferenceIsUsed)
{
    Screen(1080, 2340, 0);
    EXPECT_FALSE(ScreenValues::SystemDPIValid());
    ScreenValues::ReInitialize();
    // With neither a reported nor a stored DPI the reference of 326 stands in for it, and 326 /
    // 326 is 1.
    EXPECT_FLOAT_EQ(ScreenValues::DPIScaleFactor(), 1.0F);  // never 0
    EXPECT_TRUE(std::isfinite(ScreenValues::GetInchDistanceFromUIPixels(100)));

    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 0);
    ScreenValues::SaveOverwriteSystemScreenDPI(420);
    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 420);
    ScreenValues::ReInitialize();
    // The stored 420 now takes the place of the missing report, against the same reference.
    EXPECT_FLOAT_EQ(ScreenValues::DPIScaleFactor(), 420.0F / 326.0F);

    // The stored value belongs to one device model, exactly.
    device.model = QStringLiteral("Test phone");
    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 0);
    device.model = QStringLiteral("Test Phone");
    // The DPI itself is still stored, but without the model it belongs to it is not used.
    PreferenceStore::Instance().DeleteKey(ScreenValues::kModelKey);
    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 0);
}

TEST_F(Display, TheDesktopWindowIsAPhoneOrATabletByItsSize)
{
    LinuxDevice linuxDevice;
    Device::SetCurrent(&linuxDevice);
    struct Case {
        QSize window;
        bool tablet;
        Orientation orientation;
    };
    // At 160 DPI and a pixel ratio of 1, the 412 by 915 window has a diagonal of about 6.3 inches
    // and the 1280 by 800 window about 9.4, so the size alone separates phone from tablet.
    for (const Case& c :
         {Case{{412, 915}, false, Orientation::Portrait}, Case{{1280, 800}, true, Orientation::LandscapeLeft},
          Case{{360, 640}, false, Orientation::Portrait}, Case{{800, 1280}, true, Orientation::Portrait}}) {
        test::QuickScene scene(c.window);
        // The device takes its size and orientation from this window, so it must be set before the
        // values are computed again.
        linuxDevice.SetWindow(scene.Window());
        ScreenValues::ReInitialize();
        EXPECT_EQ(ScreenValues::IsTablet(), c.tablet) << c.window.width();
        EXPECT_EQ(linuxDevice.CurrentOrientation(), c.orientation) << c.window.width();
        EXPECT_EQ(linuxDevice.Dpi(), 160 * scene.Window()->devicePixelRatio());
    }
}

TEST_F(Display, TheLibraryCopyKeepsTheShorterSideTakesItsSettingsAndStoresItsOwnDpi)
{
    ASSERT_TRUE(ScreenValuesSettings::DefaultSettings());
    EXPECT_EQ(ScreenValuesSettings::DefaultSettings()->ReferenceDPI(), 326);
    // Settings are refused as a whole when the text is empty, the root element is another one, the
    // reference DPI is 0 or the height is missing; the DPI is a divisor further on.
    for (const char* bad : {"", "<other/>", R"(<screenValuesSettings referenceDpi="0" referenceWidth="640"
        referenceHeight="1136"/>)",
                            R"(<screenValuesSettings referenceDpi="326" referenceWidth="640"/>)"}) {
        EXPECT_FALSE(ScreenValuesSettings::Parse(bad)) << bad;
    }

    Screen(1080, 2340, 420);
    EXPECT_EQ(LibraryScreenValues::WidthCurrentApp(), 640);  // computed on first use
    // The shorter side is held at 640 and the longer one follows from the rounded ratio: 640 /
    // 0.462 = 1385.3. In landscape, below, 640 * 2.167 = 1386.9 gives 1387.
    EXPECT_EQ(LibraryScreenValues::HeightCurrentApp(), 1385);
    EXPECT_FLOAT_EQ(LibraryScreenValues::ScreenScaleFactor(), 640.0F / 1080.0F);
    EXPECT_FLOAT_EQ(LibraryScreenValues::DPIScaleFactor(), 420.0F / 326.0F);
    EXPECT_FALSE(LibraryScreenValues::IsTablet());
    Screen(2340, 1080, 420);
    // Size and orientation are separate fields of the fake device, so turning the phone means
    // setting both.
    device.orientation = Orientation::LandscapeLeft;
    LibraryScreenValues::ReInitialize();
    EXPECT_EQ(LibraryScreenValues::WidthReferenceApp(), 1136);
    EXPECT_EQ(LibraryScreenValues::WidthCurrentApp(), 1387);
    EXPECT_EQ(LibraryScreenValues::HeightCurrentApp(), 640);
    EXPECT_TRUE(LibraryScreenValues::IsLandscape());
    EXPECT_FALSE(LibraryScreenValues::IsPortrait());
    EXPECT_EQ(ScreenValues::WidthCurrentApp(), 1136);  // the app's copy keeps the longer side

    // Its stored DPI is its own, and stands in for a display that reports none.
    LibraryScreenValues::SaveOverwriteDPI(300);
    EXPECT_EQ(LibraryScreenValues::GetOverwriteDPI(0), 300);
    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 0);
    Screen(2340, 1080, 0);
    LibraryScreenValues::ReInitialize();
    EXPECT_FALSE(LibraryScreenValues::IsDPIValid());
    EXPECT_FLOAT_EQ(LibraryScreenValues::DPIScaleFactor(), 300.0F / 326.0F);

    // A second component removes its whole object; the first stays.
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Ui
Item {
    Item { objectName: "first"; LibraryScreenValues {} }
    Item { objectName: "second"; LibraryScreenValues {} }
}
)")));
    // Processed twice, so that a deletion posted in the first round is carried out before the
    // items are looked up.
    test::ProcessEvents();
    test::ProcessEvents();
    QQuickItem* first = scene.Find(QStringLiteral("first"));
    QQuickItem* second = scene.Find(QStringLiteral("second"));
    // Exactly one of the two is left. Which one depends on the order in which they were created,
    // so the test does not fix it, but the registered instance must sit on the one that stayed.
    EXPECT_TRUE((first == nullptr) != (second == nullptr));
    ASSERT_TRUE(LibraryScreenValues::Instance());
    EXPECT_EQ(LibraryScreenValues::Instance()->Object(), first != nullptr ? first : second);
}

TEST(SafeArea, AnchorsAndPaddingsOfANotchedPhone)
{
    // The origin is at the lower left: 102 pixels are lost at the bottom and 2436 - 102 - 2202 =
    // 132 at the top. The anchors are therefore 102 / 2436 = 0.04187 and 2304 / 2436 = 0.94581.
    const QRectF safe(0, 102, 1125, 2202);
    const QSizeF screen(1125, 2436);
    QRectF a = SafeAreaHelper::AnchorsFor(safe, screen, true, true);
    EXPECT_NEAR(a.top(), 0.04187, 1e-5);  // the lower anchor (y up)
    EXPECT_NEAR(a.bottom(), 0.94581, 1e-5);
    // The first flag is for the upper side and the second for the lower one; a side switched off
    // runs to the screen's edge, at 1 or 0.
    a = SafeAreaHelper::AnchorsFor(safe, screen, false, true);
    EXPECT_DOUBLE_EQ(a.bottom(), 1);
    a = SafeAreaHelper::AnchorsFor(safe, screen, true, false);
    EXPECT_DOUBLE_EQ(a.top(), 0);
    EXPECT_EQ(SafeAreaHelper::AnchorsFor(safe, QSizeF(0, 0), true, true), QRectF(0, 0, 1, 1));  // no division by 0

    PaddingRect p = SafeAreaHelper::PaddingsFor(safe, screen, QSizeF(1125, 2436));
    EXPECT_FLOAT_EQ(p.Top, 132);
    EXPECT_FLOAT_EQ(p.Bottom, 102);
    EXPECT_FLOAT_EQ(p.Left, 0);
    // A canvas of half the screen's size halves the paddings: 132 becomes 66 and 102 becomes 51.
    p = SafeAreaHelper::PaddingsFor(safe, screen, QSizeF(562.5, 1218));
    EXPECT_FLOAT_EQ(p.Top, 66);
    EXPECT_FLOAT_EQ(p.Bottom, 51);
}

TEST_F(Display, OrientationHelperAllowsRotationAndRestoresTheRules)
{
    ScreenOrientationHelper helper;
    helper.SetNewScreenOrientation(ScreenOrientation::Unknown);
    helper.ChangeBackToFormerScreenOrientation();  // nothing in force: nothing happens
    EXPECT_TRUE(device.requestedOrientations.isEmpty());

    device.autoRotation = AutoRotation{true, false, false, false};
    helper.SetNewScreenOrientation(ScreenOrientation::AutoRotation);
    // The two landscape flags are switched on and the two portrait flags stay as they were.
    EXPECT_EQ(device.autoRotation, (AutoRotation{true, false, true, true}));
    device.orientation = Orientation::LandscapeLeft;  // the user turned the phone
    helper.ChangeBackToFormerScreenOrientation();
    // It goes back to the orientation found when the helper took over, not to the one the phone
    // has now.
    EXPECT_EQ(device.requestedOrientations.value(0), Orientation::Portrait);
    EXPECT_EQ(device.autoRotation, (AutoRotation{true, false, false, false}));
}

// The web view's lock, for each code it is given, and its release after the pupil turned the phone the other way.
TEST_F(Display, OrientationLockOfTheWebViewIsUndoneWhateverTheCode)
{
    using O = Orientation;
    const AutoRotation before{true, false, false, false};
    struct Case {
        ScreenOrientation code;
        std::optional<O> requested;
        AutoRotation rules;
    };
    // No requested value means that the code turns nothing. Portrait and LandscapeLeft also change
    // the rotation rules, PortraitUpsideDown and LandscapeRight request a turn and leave the rules
    // alone, and AutoRotation changes the rules alone.
    const Case cases[] = {
        {ScreenOrientation::Unknown, std::nullopt, before},
        {ScreenOrientation::Portrait, O::Portrait, {true, false, false, false}},
        {ScreenOrientation::PortraitUpsideDown, O::PortraitUpsideDown, before},
        {ScreenOrientation::LandscapeLeft, O::LandscapeLeft, {false, false, true, true}},
        {ScreenOrientation::LandscapeRight, O::LandscapeRight, before},
        {ScreenOrientation::AutoRotation, std::nullopt, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        device.orientation = O::Portrait;
        device.autoRotation = before;
        device.requestedOrientations.clear();
        ScreenOrientationHelper helper;
        helper.LockScreenOrientation(c.code);
        // A missing request becomes O(0) on both sides, so the two compare equal.
        EXPECT_EQ(device.requestedOrientations.value(0, O(0)), c.requested.value_or(O(0)));
        EXPECT_EQ(device.autoRotation, c.rules);
        // Cleared so that the list holds nothing but what the release asks for.
        device.requestedOrientations.clear();
        device.orientation = O::LandscapeRight;
        helper.ReleaseScreenOrientation();
        helper.ReleaseScreenOrientation();  // once only
        if (c.code == ScreenOrientation::Unknown) {
            EXPECT_TRUE(device.requestedOrientations.isEmpty());
        } else {
            // Compares the whole list, so a second request from the repeated release would fail
            // here.
            EXPECT_EQ(device.requestedOrientations, QList<O>{O::Portrait});
        }
        EXPECT_EQ(device.autoRotation, before);
    }
}

// The two helpers for layouts: a group takes the home bar's height as its bottom padding, and an element takes
// its object's width as its minimum width, whenever either changes.
TEST_F(Display, ALayoutGroupPadsForTheHomeBarAndAnElementFollowsItsObjectsWidth)
{
    Screen(412, 915, 420);
    // 34 is the inset at the bottom, for the home bar, and 47 the one at the top.
    device.safeArea = QRectF(0, 34, 412, 915 - 34 - 47);  // the safe area's origin is at the lower left
    test::QuickScene scene(QSize(412, 915));
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import QtQuick.Layouts
import Folivo.Ui
Item {
    anchors.fill: parent
    SafeAreaHelper { id: safeArea; objectName: "safeArea"; _calculateUnsafePaddings: true }
    Column { id: group; objectName: "group" }
    LayoutGroupSafeAreaListener { _safeAreaHelper: safeArea; _layoutGroup: group }
    ColumnLayout {
        Item { id: element; objectName: "element" }
    }
    Item {
        objectName: "sizer"
        width: 120
        LayoutElementWidthSetter { _controlledLE: element }
    }
})"));
    ASSERT_NE(root, nullptr);
    auto* safeArea = qobject_cast<SafeAreaHelper*>(test::QuickScene::FindObject(root, QStringLiteral("safeArea")));
    ASSERT_NE(safeArea, nullptr);
    // Computes the paddings now; the listener passes the bottom one on to the group. There is no
    // scaled canvas here, so the 34 arrives unchanged.
    safeArea->UpdateSafeArea();
    test::ProcessEvents();
    QQuickItem* group = qobject_cast<QQuickItem*>(test::QuickScene::FindObject(root, QStringLiteral("group")));
    EXPECT_DOUBLE_EQ(group->property("bottomPadding").toDouble(), 34);

    QQuickItem* element = qobject_cast<QQuickItem*>(test::QuickScene::FindObject(root, QStringLiteral("element")));
    // Layout.minimumWidth is an attached property, which a plain property() call does not reach;
    // the element's QML context is needed to resolve the name.
    const auto minimumWidth = [&] {
        return QQmlProperty(element, QStringLiteral("Layout.minimumWidth"), qmlContext(element)).read().toDouble();
    };
    EXPECT_DOUBLE_EQ(minimumWidth(), 120);
    // No events are processed before the next check, so the new width has to arrive directly with
    // the change.
    qobject_cast<QQuickItem*>(test::QuickScene::FindObject(root, QStringLiteral("sizer")))->setWidth(200);
    EXPECT_DOUBLE_EQ(minimumWidth(), 200);
}
