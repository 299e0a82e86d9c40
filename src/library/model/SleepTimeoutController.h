#pragma once

#include <functional>
#include <optional>

namespace folivo::library {

// The one rule for whether the device may dim and sleep: never while sync work runs or a media player shows,
// otherwise as the system is set. Whoever starts sync work switches sleep off itself; whoever ends work or
// leaves a player calls the rule.
class SleepTimeoutController {
public:
    SleepTimeoutController() = delete;

    static void ResetSleepTimeOutToSceneDefaultValue();
    // Whether the screen of a media player (video, audio, web view) shows; the photo viewer does not count.
    static bool CurrentScreenIsContentScreen();

    // The players stand above the library and are overlays, not navigation screens: they answer this themselves.
    using ContentScreenQuery = std::function<bool()>;
    static void SetContentScreenQuery(ContentScreenQuery query);
    // Whether the files controller is busy; nothing while there is no files controller.
    using BusyQuery = std::function<std::optional<bool>()>;
    static void SetBusyQuery(BusyQuery query);
};

}  // namespace folivo::library
