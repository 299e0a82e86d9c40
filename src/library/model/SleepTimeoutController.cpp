/*
 * Combines two registered queries into one decision and hands it to the current device. The
 * queries live in function-local statics, created on first use, so they can be registered at any
 * point of start-up; until then neither keeps the device awake.
 */
#include "library/model/SleepTimeoutController.h"

#include "platform/device/Device.h"

namespace folivo::library {

namespace {

SleepTimeoutController::BusyQuery& Busy()
{
    static SleepTimeoutController::BusyQuery query;
    return query;
}

SleepTimeoutController::ContentScreenQuery& ContentScreen()
{
    static SleepTimeoutController::ContentScreenQuery query;
    return query;
}

}  // namespace

void SleepTimeoutController::SetBusyQuery(BusyQuery query)
{
    Busy() = std::move(query);
}

void SleepTimeoutController::SetContentScreenQuery(ContentScreenQuery query)
{
    ContentScreen() = std::move(query);
}

bool SleepTimeoutController::CurrentScreenIsContentScreen()
{
    return ContentScreen() && ContentScreen()();
}

void SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue()
{
    // An unset query and an empty answer both end up as "not busy".
    const std::optional<bool> busy = Busy() ? Busy()() : std::nullopt;
    const bool keepAwake = busy.value_or(false) || CurrentScreenIsContentScreen();
    Device::Current().SetSleepAllowed(!keepAwake);
}

}  // namespace folivo::library
