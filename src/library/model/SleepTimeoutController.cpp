#include "library/model/SleepTimeoutController.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationHelper.h"
#include "platform/device/Device.h"

#include <QList>

namespace folivo::library {

namespace {

SleepTimeoutController::BusyQuery& Busy()
{
    static SleepTimeoutController::BusyQuery query;
    return query;
}

QList<const QMetaObject*>& ContentScreenTypes()
{
    static QList<const QMetaObject*> types;
    return types;
}

}  // namespace

void SleepTimeoutController::SetBusyQuery(BusyQuery query)
{
    Busy() = std::move(query);
}

void SleepTimeoutController::RegisterContentScreenType(const QMetaObject* viewType)
{
    if (viewType != nullptr && !ContentScreenTypes().contains(viewType)) {
        ContentScreenTypes().append(viewType);
    }
}

bool SleepTimeoutController::CurrentScreenIsContentScreen()
{
    // The photo viewer is not among them: looking at a photo may let the screen sleep.
    const NavigationScreen* current = NavigationHelper::GetCurrentScreen();
    if (current == nullptr) {
        return false;
    }
    for (const QMetaObject* type : std::as_const(ContentScreenTypes())) {
        if (Container::ResolveNavigationScreen(type) == current) {
            return true;
        }
    }
    return false;
}

void SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue()
{
    const std::optional<bool> busy = Busy() ? Busy()() : std::nullopt;
    const bool keepAwake = busy.value_or(false) || CurrentScreenIsContentScreen();
    Device::Current().SetSleepAllowed(!keepAwake);
}

}  // namespace folivo::library
