/*
 * Holds the defaults, the active values and one fetched map that waits for activation. Reads look
 * in the active map first and then in the defaults. SetFetched fills only the waiting map, and
 * Activate moves it over the active one, so reads change at that point and not before.
 */
#include "engine/device/remote_config_memory.h"

#include <algorithm>

namespace engine
{
namespace
{
void AddKeysWithPrefix(const RemoteConfigMap& values, std::string_view prefix, std::vector<std::string>& out)
{
    // The maps are ordered, so the keys with a prefix are one run starting at the prefix itself.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it)
    {
        out.push_back(it->first);
    }
}
} // namespace

void RemoteConfigMemory::SetDefaults(RemoteConfigMap defaults) { _defaults = std::move(defaults); }

RemoteConfigValue RemoteConfigMemory::GetValue(std::string_view key) const
{
    if (auto it = _active.find(key); it != _active.end())
    {
        // The source is stamped on the returned copy, since it depends on which table answered and
        // not on what the stored value carries.
        return it->second.WithSource(RemoteConfigSource::Remote);
    }
    if (auto it = _defaults.find(key); it != _defaults.end())
    {
        return it->second.WithSource(RemoteConfigSource::Default);
    }
    return {};
}

std::vector<std::string> RemoteConfigMemory::GetKeysByPrefix(std::string_view prefix) const
{
    std::vector<std::string> keys;
    AddKeysWithPrefix(_defaults, prefix, keys);
    AddKeysWithPrefix(_active, prefix, keys);
    // std::unique drops only neighbouring duplicates, so a key found in both tables must first be
    // sorted next to its twin.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool RemoteConfigMemory::Activate()
{
    // A flag and not a test for an empty map: an empty fetch is valid and clears the active
    // values.
    if (!_hasPending)
    {
        return false;
    }
    _hasPending = false;
    // Must be compared before the move empties _pending.
    bool changed = _pending != _active;
    _active = std::move(_pending);
    _pending.clear();
    return changed;
}

void RemoteConfigMemory::SetFetched(RemoteConfigMap fetched)
{
    _pending = std::move(fetched);
    _hasPending = true;
}
} // namespace engine
