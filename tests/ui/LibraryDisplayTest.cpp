/*
 * Checks the library's own canvas scaler and screen metrics next to the toolkit's, and the handler
 * that turns a reference resolution with the screen. Each test sets the size and DPI of a fake
 * device, loads a QML scene and reads the results, partly through Qt properties by name, as QML
 * would. Device, preferences and screen values are global state, so the fixture prepares them
 * before a scene is loaded and resets the device and the values afterwards. Changing the fake
 * device does not by itself update a scaler: a test calls Handle or runs a frame to make that
 * happen.
 */
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/display/CanvasUIScaler.h"
#include "ui/display/ScreenSizeCanvasScaler.h"
#include "ui/display/ScreenValues.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

struct LibraryDisplay : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Preferences go to a file in a temporary directory and start empty, so a DPI stored by
        // one test can't reach the next.
        PreferenceStore::Instance().Open(dir.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
        device.screenSize = QSize(1080, 2340);
        device.dpi = 420;
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
        LibraryScreenValues::ResetForTests();
    }
    void TearDown() override
    {
        // The fake device dies with the fixture, so nothing global may still point to it.
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
        LibraryScreenValues::ResetForTests();
    }
    QTemporaryDir dir;
    FakeDevice device;
};

// Each scaler gets a canvas of its own, so the two can work side by side in the same mode without
// setting the scale of one canvas twice.
const QString kTwoCanvases = QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    UiCanvas {
        anchors.fill: parent
        CanvasUIScaler { objectName: "toolkit"; scalerMode: CanvasUIScaler.ConstantPhysicalSize }
    }
    UiCanvas {
        anchors.fill: parent
        LibraryCanvasUIScaler { objectName: "library"; scalerMode: CanvasUIScaler.ConstantPhysicalSize }
    }
}
)");

}  // namespace

TEST_F(LibraryDisplay, ScalerReadsTheReportedDpiAndNotTheOneStoredForTheDevice)
{
    test::QuickScene scene(QSize(1080, 2340));
    ASSERT_TRUE(scene.Load(kTwoCanvases));
    auto* toolkit = scene.Find<CanvasUIScaler>(QStringLiteral("toolkit"));
    auto* library = scene.Find<LibraryCanvasUIScaler>(QStringLiteral("library"));
    ASSERT_TRUE(toolkit && library);

    EXPECT_FLOAT_EQ(library->property("Dpi").toFloat(), 420);
    // From here the two sources differ: the store holds 300 while the device reports 0. The
    // toolkit's scaler answers with the stored value, the library's ignores it and falls back.
    ScreenValues::SaveOverwriteSystemScreenDPI(300);
    device.dpi = 0;
    EXPECT_FLOAT_EQ(toolkit->Dpi(), 300);
    EXPECT_FLOAT_EQ(library->property("Dpi").toFloat(), 160);  // the fallback
    // The fallback is read on each request: the new value shows at once, without a call to Handle.
    library->setProperty("FallbackDpi", 200);
    EXPECT_FLOAT_EQ(library->Dpi(), 200);
}

TEST_F(LibraryDisplay, ScalerAnswersUnderItsCapitalisedNamesWithTheModeTests)
{
    test::QuickScene scene(QSize(1080, 2340));
    ASSERT_TRUE(scene.Load(kTwoCanvases));
    auto* library = scene.Find<LibraryCanvasUIScaler>(QStringLiteral("library"));
    ASSERT_TRUE(library);
    struct Case {
        CanvasUIScaler::ScalerMode mode;
        bool physical, copy, dontChange;
    };
    // Each row sets one mode through the capitalised property and expects just the matching test
    // to be true.
    const Case cases[] = {{CanvasUIScaler::ScalerMode::ConstantPhysicalSize, true, false, false},
                          {CanvasUIScaler::ScalerMode::CopyOtherScaler, false, true, false},
                          {CanvasUIScaler::ScalerMode::DontChangeScale, false, false, true}};
    for (const Case& c : cases) {
        library->setProperty("ScalerMode", QVariant::fromValue(c.mode));
        EXPECT_EQ(library->GetScalerMode(), c.mode);
        EXPECT_EQ(library->property("IsScalerModeConstantPhysicalSize").toBool(), c.physical);
        EXPECT_EQ(library->property("IsScalerModeCopyOtherScaler").toBool(), c.copy);
        EXPECT_EQ(library->property("IsScalerModeDontChangeScale").toBool(), c.dontChange);
    }
    // The mode tests are read-only; the capitalised settings reach the same values as the toolkit's names.
    EXPECT_FALSE(library->setProperty("IsScalerModeDontChangeScale", false));
    library->setProperty("ScalerMode", QVariant::fromValue(CanvasUIScaler::ScalerMode::ConstantPhysicalSize));
    library->Handle();
    // 420 / 160 = 2.625.
    EXPECT_FLOAT_EQ(library->property("ScaleFactor").toFloat(), 2.625F);
    // The level is limited: 20 written under the capitalised name reads back as 16 under the other
    // one.
    library->setProperty("ScaleSnapLevel", 20);
    EXPECT_EQ(library->property("scaleSnapLevel").toInt(), 16);
    EXPECT_EQ(library->property("Canvas").value<UiCanvas*>(), library->Canvas());
    // The app's metrics never take the library's copy for the toolkit's scaler.
    EXPECT_EQ(CanvasUIScaler::FindFirstActive(), scene.Find<CanvasUIScaler>(QStringLiteral("toolkit")));
    EXPECT_EQ(LibraryCanvasUIScaler::FindFirstActive(), library);
}

TEST_F(LibraryDisplay, ScalerEmptiesItsCachesOnAChangeAndFillsThemOnTheNextRead)
{
    // A DPI change rescales both. The toolkit's scaler measures the diagonal at once, at 480 dpi; the
    // library's measures it when asked, after the DPI has changed again.
    test::QuickScene scene(QSize(1080, 2340));
    ASSERT_TRUE(scene.Load(kTwoCanvases));
    // Lets both scalers finish their start-up at 420 dpi, so that the calls to Handle below see a
    // real change.
    test::ProcessEvents();
    auto* toolkit = scene.Find<CanvasUIScaler>(QStringLiteral("toolkit"));
    auto* library = scene.Find<LibraryCanvasUIScaler>(QStringLiteral("library"));
    ASSERT_TRUE(toolkit && library);
    device.dpi = 480;
    toolkit->Handle();
    library->Handle();
    EXPECT_FLOAT_EQ(library->ScaleFactor(), 3.0F);
    // Changed without a call to Handle, so a diagonal that is already cached keeps its old DPI.
    // The diagonal is about 2577 pixels: 5.37 inches at 480 dpi for the toolkit, 12.27 at 210 for
    // the library.
    device.dpi = 210;
    const float diagonal = std::sqrt(1080.0F * 1080.0F + 2340.0F * 2340.0F);
    EXPECT_NEAR(toolkit->ScreenSizeDigonal(), diagonal / 480, 1e-3);
    EXPECT_NEAR(library->property("ScreenSizeDigonal").toFloat(), diagonal / 210, 1e-3);
    EXPECT_EQ(library->property("ScreenWidth").toInt(), 1080);
    EXPECT_EQ(library->property("ScreenHeight").toInt(), 2340);
    device.dpi = 420;
    EXPECT_NEAR(library->ScreenSizeDigonal(), diagonal / 210, 1e-3);  // kept until the next change
    // Unlike the diagonal, the DPI is not cached and follows the device at once.
    EXPECT_FLOAT_EQ(library->property("Dpi").toFloat(), 420);
}

TEST_F(LibraryDisplay, MetricsWithoutSettingsTakeTheReferenceFromTheScalersOnTheirObject)
{
    LibraryScreenValues::SetSettingsForTests(nullptr);
    // Capturing starts before the scene is loaded, since the messages come up while the metrics
    // and scalers start.
    test::LogCapture log;
    test::QuickScene scene(QSize(1080, 2340));
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
UiCanvas {
    LibraryScreenValues {}
    LibraryCanvasUIScaler { scalerMode: CanvasUIScaler.ConstantPhysicalSize; baseDpi: 200.4 }
    ScreenSizeCanvasScaler { referenceResolution: Qt.size(1280.4, 719.6) }
}
)")));
    test::ProcessEvents();
    EXPECT_TRUE(log.Contains(QStringLiteral("No ScreenValuesSettings asset is set")));
    // The references are rounded to whole numbers: 200.4 becomes 200, and below 1280.4 becomes
    // 1280 and 719.6 becomes 720.
    EXPECT_EQ(LibraryScreenValues::DpiReferenceApp(), 200);
    // The landscape reference is turned to the portrait screen.
    EXPECT_EQ(LibraryScreenValues::WidthReferenceApp(), 720);
    EXPECT_EQ(LibraryScreenValues::HeightReferenceApp(), 1280);
    // 420 / 200.4 snaps to 2.125, which the metrics take over from the reference's 2.1.
    EXPECT_FLOAT_EQ(LibraryScreenValues::DPIScaleFactor(), 2.125F);
    EXPECT_TRUE(LibraryScreenValues::IsDPIScaledUI());
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Warning: Scale factors are different, so there could be an issue with the execution order.")));
}

TEST_F(LibraryDisplay, OrientationHandlerTurnsTheReferenceWhenTheScreenWidthChanges)
{
    struct Case {
        QSize screen;
        QSizeF reference;
        QSizeF expected;
        double expectedMatch;
    };
    // Columns: screen, reference in the scene, reference expected after the first frame, expected
    // match. The scene starts with a match of 0.5, so a 0.5 in the last column means that the
    // handler left the scaler alone.
    const Case cases[] = {
        {{2340, 1080}, {640, 1136}, {1136, 640}, 1},    // landscape: turned, matching the height
        {{1080, 2340}, {1136, 640}, {640, 1136}, 0},    // portrait: turned, matching the width
        {{1080, 2340}, {640, 1136}, {640, 1136}, 0.5},  // already upright: nothing changes
        {{2340, 1080}, {1136, 640}, {1136, 640}, 0.5},
        {{1000, 1000}, {1136, 640}, {640, 1136}, 0},  // a square screen counts as portrait
    };
    for (const Case& c : cases) {
        // The size is set before the scene is built, and each row gets a new scene and so a new
        // handler that has not seen any width yet.
        device.screenSize = c.screen;
        test::QuickScene scene(c.screen);
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
UiCanvas {
    ScreenSizeCanvasScaler {
        id: scaler
        objectName: "scaler"
        referenceResolution: Qt.size(%1, %2)
        matchWidthOrHeight: 0.5
    }
    ScreenScaledCanvasOrientationChangedHandler { _canvasScaler: scaler }
}
)")
                                   .arg(c.reference.width())
                                   .arg(c.reference.height())));
        auto* scaler = scene.Find<ScreenSizeCanvasScaler>(QStringLiteral("scaler"));
        ASSERT_TRUE(scaler);
        scene.Frame();
        EXPECT_EQ(scaler->ReferenceResolution(), c.expected) << c.screen.width();
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.expectedMatch) << c.screen.width();

        // Nothing more happens until the width changes.
        scaler->SetReferenceResolution(c.reference);
        scene.Frame();
        EXPECT_EQ(scaler->ReferenceResolution(), c.reference);
        // Turning a square screen leaves its width as it was, so there is no change to react to.
        if (c.screen.width() == c.screen.height()) {
            continue;
        }
        // Now the last two non-square rows do the work: 640 x 1136 on a screen turned to 2340 x
        // 1080 has to become wider than high. In the first two rows the restored reference already
        // fits the turned screen.
        device.screenSize = c.screen.transposed();
        scene.Frame();
        EXPECT_EQ(scaler->ReferenceResolution().width() > scaler->ReferenceResolution().height(),
                  device.screenSize.width() > device.screenSize.height())
            << c.screen.width();
    }
}
