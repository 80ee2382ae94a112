// The remote configuration service as the game sees it: in-app defaults, fetched values that become visible on
// activation, typed reads by key and the listing of keys by prefix (from which indexed families take their length).
#pragma once

#include "engine/device/remote_config_value.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
using RemoteConfigMap = std::map<std::string, RemoteConfigValue, std::less<>>;

class RemoteConfig
{
public:
    virtual ~RemoteConfig() = default;

    // Replaces the whole defaults table.
    virtual void SetDefaults(RemoteConfigMap defaults) = 0;
    // The activated fetched value of the key, else its default, else an empty value (source None).
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
    // Keys of defaults and activated values together, each once, in ascending text order.
    virtual std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const = 0;
    // Makes the last fetched values the active ones. True when that changed what reads return.
    virtual bool Activate() = 0;

    bool GetBool(std::string_view key) const { return GetValue(key).AsBool(); }
    std::int64_t GetLong(std::string_view key) const { return GetValue(key).AsLong(); }
    // The 64-bit view cut to 32 bits, as integer fields take it.
    std::int32_t GetInt(std::string_view key) const { return static_cast<std::int32_t>(GetLong(key)); }
    double GetDouble(std::string_view key) const { return GetValue(key).AsDouble(); }
    // The real view rounded to float.
    float GetFloat(std::string_view key) const { return static_cast<float>(GetDouble(key)); }
    std::string GetString(std::string_view key) const { return GetValue(key).AsString(); }
};
} // namespace engine
