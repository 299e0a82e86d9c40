#pragma once

#include <QMetaObject>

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
    // Whether the current navigation screen is the screen of a media player (video, audio, web view).
    static bool CurrentScreenIsContentScreen();

    // The media players stand above the library: they name their screen view types here.
    static void RegisterContentScreenType(const QMetaObject* viewType);
    // Whether the files controller is busy; nothing while there is no files controller.
    using BusyQuery = std::function<std::optional<bool>()>;
    static void SetBusyQuery(BusyQuery query);
};

}  // namespace folivo::library
