// The hub a trigger or objective listens on. Triggers and objectives are designer data and outlive a scene, whose
// hubs go with it: a link only ever unsubscribes from the hub of the current registry.
#pragma once

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::Tutorial
{
class HubLink
{
public:
    // The hubs of the current registry, or null.
    static Events::GameEvents* Current();
    // The current hubs when not yet linked to them (subscribe there), else null.
    Events::GameEvents* Link();
    // The linked hubs when they are still the current ones (unsubscribe there), else null; unlinks.
    Events::GameEvents* Unlink();
    bool IsLinked() const { return _events != nullptr && _events == Current(); }

private:
    Events::GameEvents* _events = nullptr;
};
} // namespace Dravik::Tutorial
