// Objects kept per interface type: each object at most once per type, walked in the order they were added. The
// set does not own them.
#pragma once

#include "engine/core/errors.h"

#include <algorithm>
#include <ranges>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class MultitypeSet
{
public:
    template <class T> void Add(T* object)
    {
        std::vector<void*>& set = SafeGetHashSet<T>();
        if (object != nullptr && std::find(set.begin(), set.end(), Erased(object)) == set.end())
        {
            set.push_back(Erased(object));
        }
    }
    // Creates the set of T even when the range is empty.
    template <class T, class Range> void AddRange(const Range& objects)
    {
        SafeGetHashSet<T>();
        for (T* object : objects)
        {
            Add<T>(object);
        }
    }
    // InvalidArgumentError "Trying to delete an unassigned listener." for null or an object not in the set;
    // MissingKeyError when no set of T exists.
    template <class T> void Remove(T* object)
    {
        std::vector<void*>& set = Existing<T>();
        auto it = object != nullptr ? std::find(set.begin(), set.end(), Erased(object)) : set.end();
        if (it == set.end())
        {
            throw engine::InvalidArgumentError("Trying to delete an unassigned listener.");
        }
        set.erase(it);
    }
    template <class T> void Clear() { m_types.erase(typeid(T)); }
    void Clear() { m_types.clear(); }
    template <class T> bool HasSet() const { return m_types.contains(typeid(T)); }
    bool Empty() const { return m_types.empty(); }

    // MissingKeyError when no set of T exists.
    template <class T> auto ElementsOf()
    {
        return Existing<T>() | std::views::transform([](void* object) { return static_cast<T*>(object); });
    }
    // Calls action(T&) on each object; the set of T must not change meanwhile. MissingKeyError without a set.
    template <class T, class Action> void ForEach(Action&& action)
    {
        const std::vector<void*>& set = Existing<T>();
        for (size_t i = 0; i < set.size(); ++i)
        {
            action(*static_cast<T*>(set[i]));
        }
    }

private:
    template <class T> static void* Erased(T* object) { return static_cast<void*>(object); }
    template <class T> std::vector<void*>& SafeGetHashSet() { return m_types[typeid(T)]; }
    template <class T> std::vector<void*>& Existing()
    {
        auto it = m_types.find(typeid(T));
        if (it == m_types.end())
        {
            throw engine::MissingKeyError(std::string("no listener set of ") + typeid(T).name());
        }
        return it->second;
    }

    std::unordered_map<std::type_index, std::vector<void*>> m_types;
};
