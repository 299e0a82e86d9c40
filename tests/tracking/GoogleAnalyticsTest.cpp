#include "TrackingFixture.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"
#include "tracking/GoogleAnalytics.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::tracking;

using GoogleAnalyticsTest = PrefsTest;

TEST_F(GoogleAnalyticsTest, PreparesItsValuesOnceAndAKeepsClientIdPerInstallation)
{
    FakeDevice device;
    device.screenSize = QSize(1080, 1920);
    device.appVersion = QStringLiteral("3.4.5");
    Device::SetCurrent(&device);

    auto* object = new QQuickItem;
    object->setObjectName(QStringLiteral("analytics"));
    auto* first = new GoogleAnalytics(object);
    first->setProperty("_defaultPropertyID", QStringLiteral("UA-1"));
    SceneRuntime::Instance().Adopt(object);
    ASSERT_EQ(GoogleAnalytics::Instance(), first);
    EXPECT_EQ(GoogleAnalytics::PropertyId(), QStringLiteral("UA-1"));
    EXPECT_EQ(GoogleAnalytics::ScreenResolution(), QStringLiteral("1080x1920"));
    EXPECT_EQ(first->AppVersion(), QStringLiteral("3.4.5"));
    EXPECT_EQ(object->objectName(), QStringLiteral("analytics_original"));
    const QString client = GoogleAnalytics::ClientId();
    EXPECT_EQ(client.size(), 36);
    Reopen();
    EXPECT_EQ(Prefs().GetString(GoogleAnalytics::kClientIdKey), client);
    GoogleAnalytics::LogScreen(QStringLiteral("Library"));  // sends nothing, and does not fail

    // A second one in a later scene removes its object; the first keeps its client id.
    auto* later = new QQuickItem;
    const QPointer<QQuickItem> laterObject = later;
    new GoogleAnalytics(later);
    SceneRuntime::Instance().Adopt(later);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(laterObject.isNull());
    EXPECT_EQ(GoogleAnalytics::Instance(), first);
    EXPECT_EQ(GoogleAnalytics::ClientId(), client);

    // The next start reads the stored id back.
    delete object;
    auto* next = new QQuickItem;
    new GoogleAnalytics(next);
    SceneRuntime::Instance().Adopt(next);
    EXPECT_EQ(GoogleAnalytics::ClientId(), client);
    delete next;
    Device::SetCurrent(nullptr);
}
