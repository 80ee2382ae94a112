// One hub event: an ordered list of handlers, identified by owner and member function so that unsubscribing with
// a freshly named handler removes the right one. The list is copy-on-write: a raise walks the list as it was when
// the raise began (handlers added meanwhile run from the next raise, handlers removed meanwhile still run), and
// walking it allocates nothing.
#pragma once

#include "framework/events/subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Dravik::Events
{
template <class... Args> class Event
{
public:
    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends owner->*Method; subscribing the same handler twice lists it twice.
    template <auto Method, class Owner> void Subscribe(Owner* owner)
    {
        _core->Append(Entry{owner, &InvokeMember<Owner, Method>, nullptr});
    }

    // Removes the last entry with this owner and member; one that is not listed changes nothing.
    template <auto Method, class Owner> void Unsubscribe(Owner* owner)
    {
        _core->RemoveLast(
            [owner](const Entry& e)
            { return e.owner == static_cast<const void*>(owner) && e.invoke == &InvokeMember<Owner, Method>; });
    }

    // Subscribes owner->*Method for as long as the returned subscription lives.
    template <auto Method, class Owner> [[nodiscard]] Subscription Connect(Owner* owner)
    {
        auto slot = std::make_shared<Slot>();
        _core->Append(Entry{owner, &InvokeMember<Owner, Method>, slot});
        return Subscription(_core, std::move(slot));
    }

    // A handler with data of its own, identified by the returned subscription.
    [[nodiscard]] Subscription Connect(std::function<void(Args...)> handler)
    {
        auto slot = std::make_shared<Slot>();
        slot->callable = std::move(handler);
        _core->Append(Entry{slot.get(), &InvokeCallable, slot});
        return Subscription(_core, std::move(slot));
    }

    // Calls every handler of the current list in order. A handler that throws ends the raise; the exception
    // reaches the raiser.
    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = _core->list;
        if (!snapshot)
        {
            return;
        }
        for (const Entry& entry : *snapshot)
        {
            if (entry.slot && !entry.slot->alive)
            {
                continue;
            }
            entry.invoke(entry.owner, entry.slot.get(), args...);
        }
    }

    std::size_t HandlerCount() const { return _core->list ? _core->list->size() : 0; }

private:
    struct Slot : Detail::SlotBase
    {
        std::function<void(Args...)> callable;
    };
    using Invoker = void (*)(const void* owner, Slot* slot, Args... args);

    struct Entry
    {
        const void* owner;
        Invoker invoke;
        std::shared_ptr<Slot> slot;
    };
    using List = std::vector<Entry>;

    struct Core : Detail::EventCoreBase
    {
        std::shared_ptr<const List> list;

        void Append(Entry entry)
        {
            List next = list ? *list : List{};
            next.push_back(std::move(entry));
            list = std::make_shared<const List>(std::move(next));
        }

        template <class Match> void RemoveLast(Match match)
        {
            if (!list)
            {
                return;
            }
            for (std::size_t i = list->size(); i-- > 0;)
            {
                if (match((*list)[i]))
                {
                    List next = *list;
                    next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                    list = next.empty() ? nullptr : std::make_shared<const List>(std::move(next));
                    return;
                }
            }
        }

        void RemoveSlot(const Detail::SlotBase* slot) override
        {
            RemoveLast([slot](const Entry& e) { return e.slot.get() == slot; });
        }
    };

    template <class Owner, auto Method> static void InvokeMember(const void* owner, Slot*, Args... args)
    {
        (static_cast<Owner*>(const_cast<void*>(owner))->*Method)(args...);
    }

    static void InvokeCallable(const void*, Slot* slot, Args... args) { slot->callable(args...); }

    std::shared_ptr<Core> _core;
};
} // namespace Dravik::Events
