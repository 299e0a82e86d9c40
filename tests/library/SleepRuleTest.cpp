#include "library/model/SleepTimeoutController.h"
#include "platform/device/FakeDevice.h"

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

// The device stays awake while sync work runs or a player shows; without a files controller only the player
// decides.
TEST(SleepRule, AwakeWhileSyncingOrPlaying)
{
    FakeDevice device;
    Device::SetCurrent(&device);
    struct Case {
        std::optional<bool> busy;  // nothing: no files controller
        bool player;
        bool sleepAllowed;
    };
    const Case cases[] = {
        {false, false, true}, {true, false, false},        {false, true, false},
        {true, true, false},  {std::nullopt, false, true}, {std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SleepTimeoutController::SetBusyQuery([&c] { return c.busy; });
        SleepTimeoutController::SetContentScreenQuery([&c] { return c.player; });
        device.SetSleepAllowed(!c.sleepAllowed);
        SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
        EXPECT_EQ(device.SleepAllowed(), c.sleepAllowed) << c.busy.value_or(false) << c.player;
    }
    // No players in the scene: no content screen.
    SleepTimeoutController::SetContentScreenQuery({});
    EXPECT_FALSE(SleepTimeoutController::CurrentScreenIsContentScreen());
    SleepTimeoutController::SetBusyQuery({});
    Device::SetCurrent(nullptr);
}
