// The inventory lookup the three resource kinds share: find this definition's stock entry, or make it, keep the
// list in the configuration's order and announce it.
#pragma once

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Dravik::Data
{
// Entry: a stock record with a `Definition(entry)` accessor given by the caller; Make creates a new entry.
template <class Entry, class Definition, class GetDefinition, class Make>
Entry* FindOrCreateResourceItem(std::vector<std::unique_ptr<Entry>>& list, const Definition* self, bool create,
                                const std::vector<Definition*>& order, GetDefinition definitionOf, Make make)
{
    for (const std::unique_ptr<Entry>& entry : list)
    {
        if (definitionOf(*entry) == self)
        {
            return entry.get();
        }
    }
    if (!create)
    {
        return nullptr;
    }
    list.push_back(make());
    Entry* made = list.back().get();
    // Definitions the configuration does not list go last, keeping their relative order.
    std::unordered_map<const Definition*, size_t> position;
    for (size_t i = 0; i < order.size(); ++i)
    {
        position.emplace(order[i], i);
    }
    auto rank = [&](const std::unique_ptr<Entry>& entry)
    {
        auto it = position.find(definitionOf(*entry));
        return it == position.end() ? order.size() : it->second;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b)
                     { return rank(a) < rank(b); });
    if (auto* events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>())
    {
        events->Resources.OnCreated(made);
    }
    return made;
}
} // namespace Dravik::Data
