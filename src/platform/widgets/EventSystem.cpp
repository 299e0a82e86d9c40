/*
 * Finds event systems by walking the scene runtime's components on each call, so nothing is cached
 * and the first active one in that order decides.
 */
#include "platform/widgets/EventSystem.h"

namespace folivo {

QList<EventSystem*> EventSystem::All()
{
    QList<EventSystem*> all;
    for (const QPointer<Component>& c : SceneRuntime::Instance().Components()) {
        if (auto* system = qobject_cast<EventSystem*>(c.data()); system != nullptr && !system->IsRemoved()) {
            all.append(system);
        }
    }
    return all;
}

EventSystem* EventSystem::Current()
{
    for (EventSystem* system : All()) {
        if (system->IsActive()) {
            return system;
        }
    }
    return nullptr;
}

int EventSystem::PixelDragThreshold()
{
    // Without an active event system the default of 10 pixels applies.
    const EventSystem* system = Current();
    return system != nullptr ? system->PixelThreshold() : kDefaultPixelDragThreshold;
}

}  // namespace folivo
