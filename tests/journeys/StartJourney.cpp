#include "journeys/Journey.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <QDir>

using folivo::test::Journey;

TEST(StartJourney, TheFirstSceneOpensInAPhoneWindowWithoutWarnings)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    journey.Wait(0.5);
    ASSERT_NE(journey.Window(), nullptr);
    EXPECT_EQ(journey.Window()->size(), QSize(412, 915));
    journey.Screenshot(QStringLiteral("start"));
    journey.ExpectNoQmlWarnings();
}

// The clean-up after an upgrade from the previous generation runs before anything stores a preference: a fresh
// install keeps the language's values of its first start, and the old folders are gone.
TEST(StartJourney, TheUpgradeCleanUpRunsBeforeTheLanguageIsSetUp)
{
    Journey journey;
    ASSERT_TRUE(QDir(journey.DataFolder()).mkpath(QStringLiteral("previous/files")));
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    EXPECT_FALSE(QDir(journey.DataFolder()).exists(QStringLiteral("previous")));
    const folivo::PreferenceStore& prefs = folivo::PreferenceStore::Instance();
    EXPECT_EQ(prefs.GetInt(QStringLiteral("Upgrade_to_FV3_Done"), 0), 1);
    EXPECT_TRUE(prefs.HasKey(QStringLiteral("LanguageSetByUser")));
    EXPECT_EQ(prefs.GetString(QStringLiteral("LastUsedLanguageResourcesAppVersion")),
              folivo::Device::Current().AppVersion());
}
