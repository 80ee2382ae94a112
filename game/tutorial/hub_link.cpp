/*
 * Remembers which event hub a listener subscribed to, so that it subscribes once per hub and
 * unsubscribes only from the current one.
 */
#include "game/tutorial/hub_link.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace Dravik::Tutorial
{
Events::GameEvents* HubLink::Current()
{
    return Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
}

Events::GameEvents* HubLink::Link()
{
    Events::GameEvents* current = Current();
    if (current == nullptr || current == _events)
    {
        return nullptr;
    }
    _events = current;
    return current;
}

Events::GameEvents* HubLink::Unlink()
{
    Events::GameEvents* linked = _events;
    _events = nullptr;
    // Compares addresses only, so a stale pointer is never dereferenced.
    return linked != nullptr && linked == Current() ? linked : nullptr;
}
} // namespace Dravik::Tutorial
