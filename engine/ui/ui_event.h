// A list of listeners a widget raises (a button's click, a toggle's value change). Listeners are removed exactly:
// by the id AddListener returned, or by the (owner, member function) pair they were added with. A raise walks the
// list as it was when the raise began, so listeners may add or remove others from inside.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{
using UiListenerId = std::uint64_t;

template <class... Args> class UiEvent
{
public:
    UiListenerId AddListener(std::function<void(Args...)> listener)
    {
        UiListenerId id = _nextId++;
        _entries.push_back({id, nullptr, {}, std::move(listener)});
        return id;
    }

    // Bound to an owner: RemoveListener(owner, method) takes exactly this pair away again.
    template <class Owner> UiListenerId AddListener(Owner* owner, void (Owner::*method)(Args...))
    {
        UiListenerId id = _nextId++;
        _entries.push_back(
            {id, owner, MethodKey(method), [owner, method](Args... args) { (owner->*method)(args...); }});
        return id;
    }

    // Returns whether a listener went.
    bool RemoveListener(UiListenerId id)
    {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
        {
            if (it->id == id)
            {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    template <class Owner> bool RemoveListener(Owner* owner, void (Owner::*method)(Args...))
    {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
        {
            if (it->owner == owner && it->method == MethodKey(method))
            {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { _entries.clear(); }
    std::size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args)
    {
        std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot)
        {
            if (IsListed(entry.id))
            {
                entry.call(args...);
            }
        }
    }

private:
    struct Entry
    {
        UiListenerId id;
        const void* owner;
        std::vector<unsigned char> method;
        std::function<void(Args...)> call;
    };

    // Member pointers compare only within one type; their bytes identify them across the list.
    template <class Method> static std::vector<unsigned char> MethodKey(Method method)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        return std::vector<unsigned char>(bytes, bytes + sizeof(Method));
    }
    bool IsListed(UiListenerId id) const
    {
        for (const Entry& entry : _entries)
        {
            if (entry.id == id)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> _entries;
    UiListenerId _nextId = 1;
};
} // namespace engine
