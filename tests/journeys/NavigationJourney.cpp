#include "frame/scenes/SceneLoader.h"
#include "journeys/Journey.h"

#include <gtest/gtest.h>

using folivo::test::Journey;

// From the splash through the start-up chain to the main scene's first screen; back on the root screen keeps it.
TEST(NavigationJourney, SplashThenTheFirstScreenWhichBackKeeps)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    journey.Wait(0.5);
    EXPECT_NE(journey.Find(QStringLiteral("splashTitle")), nullptr);  // the minimum time is not over yet
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    journey.Wait(0.1);  // the root screen settles in its place at the next step
    journey.Screenshot(QStringLiteral("main-start"));
    EXPECT_EQ(journey.Find(QStringLiteral("splashTitle")), nullptr);

    journey.PressBack();  // back on the root screen sends the app to the background; the screen stays
    journey.Wait(0.6);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    journey.ExpectNoQmlWarnings();
}

// The app's "Loading" scene serves a change of scene behind its fading panel.
TEST(NavigationJourney, TheLoadingSceneCoversAChangeOfScene)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    bool removed = false;
    QObject listener;
    folivo::SceneLoader::SceneLoaderRemoved()->AddListener(&listener, [&] { removed = true; });
    folivo::SceneLoader::Load(QStringLiteral("Main"), folivo::SceneLoader::SingleScene,
                              folivo::SceneLoader::LoadingScreenWithShowHideAnimation, true);
    journey.Wait(0.2);
    EXPECT_NE(journey.Find(QStringLiteral("loadingScreen")), nullptr);
    journey.Screenshot(QStringLiteral("loading"));
    journey.Wait(1.5);
    EXPECT_TRUE(removed);
    EXPECT_EQ(journey.Find(QStringLiteral("loadingScreen")), nullptr);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    journey.ExpectNoQmlWarnings();
}
