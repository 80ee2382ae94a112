// An event subscription that ends with its owner: destroying it removes the handler, and a raise already walking
// its list skips the handler from then on, so a subscriber destroyed during a raise is never called afterwards.
#pragma once

#include <memory>

namespace Dravik::Events
{
namespace Detail
{
struct SlotBase
{
    bool alive = true;
    virtual ~SlotBase() = default;
};

class EventCoreBase
{
public:
    virtual ~EventCoreBase() = default;
    virtual void RemoveSlot(const SlotBase* slot) = 0;
};
} // namespace Detail

class Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventCoreBase> core, std::shared_ptr<Detail::SlotBase> slot);
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Unsubscribes now; also safe after the event itself is gone.
    void Reset();
    bool Active() const { return _slot != nullptr; }

private:
    std::weak_ptr<Detail::EventCoreBase> _core;
    std::shared_ptr<Detail::SlotBase> _slot;
};
} // namespace Dravik::Events
