#include "engine/device/memory_settings.h"

#include <limits>

namespace engine
{
MemorySettings::MemorySettings(nlohmann::ordered_json values) { SetValues(std::move(values)); }

void MemorySettings::SetValues(nlohmann::ordered_json values)
{
    _values = values.is_object() ? std::move(values) : nlohmann::ordered_json::object();
    _dirty = false;
}

const nlohmann::ordered_json* MemorySettings::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

void MemorySettings::Store(std::string_view key, nlohmann::ordered_json value)
{
    _values[std::string(key)] = std::move(value);
    _dirty = true;
}

bool MemorySettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemorySettings::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    if (it != _values.end())
    {
        _values.erase(it);
        _dirty = true;
    }
}

void MemorySettings::DeleteAll()
{
    if (!_values.empty())
    {
        _values = nlohmann::ordered_json::object();
        _dirty = true;
    }
}

bool MemorySettings::GetBool(std::string_view key, bool fallback) const
{
    const nlohmann::ordered_json* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int MemorySettings::GetInt(std::string_view key, int fallback) const
{
    const nlohmann::ordered_json* value = Find(key);
    if (value == nullptr || !value->is_number_integer())
    {
        return fallback;
    }
    // A hand-edited file may hold a number no int can carry; that is as wrong as a string.
    if (value->is_number_unsigned())
    {
        auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                                     : fallback;
    }
    auto number = value->get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
               ? static_cast<int>(number)
               : fallback;
}

float MemorySettings::GetFloat(std::string_view key, float fallback) const
{
    const nlohmann::ordered_json* value = Find(key);
    return value != nullptr && value->is_number_float() ? static_cast<float>(value->get<double>()) : fallback;
}

std::string MemorySettings::GetString(std::string_view key, std::string_view fallback) const
{
    const nlohmann::ordered_json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void MemorySettings::SetBool(std::string_view key, bool value) { Store(key, value); }
void MemorySettings::SetInt(std::string_view key, int value) { Store(key, value); }
void MemorySettings::SetFloat(std::string_view key, float value) { Store(key, static_cast<double>(value)); }
void MemorySettings::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

FileResult MemorySettings::Save()
{
    ++_saveCount;
    _dirty = false;
    return FileResult::Success();
}
} // namespace engine
