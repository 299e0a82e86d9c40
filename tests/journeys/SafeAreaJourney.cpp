#include "journeys/Journey.h"
#include "platform/device/FakeDevice.h"
#include "support/QuickScene.h"
#include "ui/display/Orientation.h"

#include <gtest/gtest.h>

using folivo::Device;
using folivo::FakeDevice;
using folivo::test::Journey;
using folivo::test::QuickScene;

namespace {
QRectF InScene(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
}  // namespace

// On a phone with a notch and a home bar, the screens keep clear of both strips, their background reaches into
// them, and toasts stand inside the safe area; the fitted area keeps its shares as the window changes.
TEST(SafeAreaJourney, TheScreensAndToastsKeepClearOfANotchAndTheHomeBar)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 5));
    journey.Wait(1);
    QQuickItem* screens = journey.Find(QStringLiteral("screens"));
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(InScene(screens), QRectF(0, 0, 412, 915));  // the desktop has no unsafe strips

    // A notch of 47 above, a home bar of 34 below (the safe area's origin is at the lower left).
    FakeDevice phone;
    phone.screenSize = QSize(412, 915);
    phone.safeArea = QRectF(0, 34, 412, 915 - 34 - 47);
    Device& desktop = Device::Current();
    Device::SetCurrent(&phone);
    QObject* content = journey.Window()->contentItem();
    auto* safeArea = qobject_cast<folivo::SafeAreaHelper*>(QuickScene::FindObject(content, "safeArea"));
    auto* toastsArea = qobject_cast<folivo::SafeAreaHelper_FV*>(QuickScene::FindObject(content, "toastsSafeArea"));
    ASSERT_TRUE(safeArea && toastsArea);
    safeArea->UpdateSafeArea();
    toastsArea->Check();
    journey.Wait(0.1);
    journey.Screenshot(QStringLiteral("safe-area"));

    EXPECT_EQ(InScene(screens), QRectF(0, 47, 412, 834));
    ASSERT_TRUE(safeArea->UnsafePaddings());
    EXPECT_FLOAT_EQ(safeArea->UnsafePaddings()->Top, 47);
    EXPECT_FLOAT_EQ(safeArea->UnsafePaddings()->Bottom, 34);
    EXPECT_EQ(InScene(journey.Find(QStringLiteral("unsafeTopStrip"))), QRectF(0, 0, 412, 47));
    EXPECT_EQ(InScene(journey.Find(QStringLiteral("unsafeBottomStrip"))), QRectF(0, 881, 412, 34));
    const QRectF toasts = InScene(journey.Find(QStringLiteral("toastsHolder")));
    EXPECT_NEAR(toasts.top(), 47, 0.5);
    EXPECT_NEAR(toasts.bottom(), 881, 0.5);

    // A taller window: the screens and the strips keep their shares of it.
    journey.Window()->resize(412, 1000);
    journey.Wait(0.1);
    const QRectF taller = InScene(screens);
    EXPECT_NEAR(taller.top(), 47.0 / 915 * 1000, 0.5);
    EXPECT_NEAR(taller.bottom(), 881.0 / 915 * 1000, 0.5);
    EXPECT_NEAR(InScene(journey.Find(QStringLiteral("unsafeBottomStrip"))).bottom(), 1000, 0.5);
    Device::SetCurrent(&desktop);
    journey.ExpectNoQmlWarnings();
}
