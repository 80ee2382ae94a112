/*
 * Ends a subscription by marking its slot dead, then having the core remove it if the core still
 * exists.
 */
#include "framework/events/subscription.h"

#include <utility>

namespace Dravik::Events
{
Subscription::Subscription(std::weak_ptr<Detail::EventCoreBase> core, std::shared_ptr<Detail::SlotBase> slot)
    : _core(std::move(core)), _slot(std::move(slot))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other)
    {
        // The old handler must go first, because Reset finds it through the pointers overwritten
        // below.
        Reset();
        _core = std::move(other._core);
        _slot = std::move(other._slot);
    }
    return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset()
{
    if (!_slot)
    {
        return;
    }
    _slot->alive = false;
    if (auto core = _core.lock())
    {
        core->RemoveSlot(_slot.get());
    }
    _slot.reset();
    _core.reset();
}
} // namespace Dravik::Events
