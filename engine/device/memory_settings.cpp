/*
 * Keeps settings as one JSON object in memory and answers typed reads from it. The getters go
 * through Find and return the caller's fallback when the key is absent or holds another JSON type.
 * The setters go through Store, which raises _dirty, while SetValues and Save lower it again.
 * Enforce erases the stored values that break a rule, so later reads of those keys yield the
 * caller's fallback.
 */
#include "engine/device/memory_settings.h"

#include "engine/core/log.h"

#include <cmath>
#include <limits>

namespace engine
{
MemorySettings::MemorySettings(nlohmann::json values) { SetValues(std::move(values)); }

void MemorySettings::SetValues(nlohmann::json values)
{
    // _values must stay an object: operator[] with a text key throws on an array, a number or a
    // text. Any other document is therefore replaced by an empty object.
    _values = values.is_object() ? std::move(values) : nlohmann::json::object();
    _dirty = false;
}

const nlohmann::json* MemorySettings::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

void MemorySettings::Store(std::string_view key, nlohmann::json value)
{
    _values[std::string(key)] = std::move(value);
    // Raised even when the new value equals the old one, as nothing is compared.
    _dirty = true;
}

bool MemorySettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemorySettings::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    // Deleting an absent key changes nothing, so it must not mark the settings dirty.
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
        _values = nlohmann::json::object();
        _dirty = true;
    }
}

bool MemorySettings::GetBool(std::string_view key, bool fallback) const
{
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int MemorySettings::GetInt(std::string_view key, int fallback) const
{
    const nlohmann::json* value = Find(key);
    // True for both of the library's integer forms, signed and unsigned. The parser stores a
    // literal without a minus sign as unsigned, hence the two range checks below.
    if (value == nullptr || !value->is_number_integer())
    {
        return fallback;
    }
    // A hand-edited file may hold a number no int can carry; that is as wrong as a string.
    if (value->is_number_unsigned())
    {
        auto number = value->get<std::uint64_t>();
        // Compared while still 64 bits wide: 3000000000 is above 2147483647 and gives the
        // fallback, where a plain cast would give some other number.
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
    const nlohmann::json* value = Find(key);
    // A stored integer such as 2 is not a float here and gives the fallback, while 2.0 is read.
    return value != nullptr && value->is_number_float() ? static_cast<float>(value->get<double>()) : fallback;
}

std::string MemorySettings::GetString(std::string_view key, std::string_view fallback) const
{
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void MemorySettings::SetBool(std::string_view key, bool value) { Store(key, value); }
void MemorySettings::SetInt(std::string_view key, int value) { Store(key, value); }
// Widening a float to double is exact, so GetFloat's cast back returns the same number.
void MemorySettings::SetFloat(std::string_view key, float value) { Store(key, static_cast<double>(value)); }
void MemorySettings::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

namespace
{
// Why the value breaks the rule, or empty.
std::string Breach(const SettingRule& rule, const nlohmann::json& value)
{
    using Kind = SettingRule::Kind;
    switch (rule.kind)
    {
    case Kind::Bool:
        return value.is_boolean() ? "" : "is not true or false";
    case Kind::Int:
    {
        if (!value.is_number_integer())
        {
            return "is not a whole number";
        }
        const double number = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                         : static_cast<double>(value.get<std::int64_t>());
        return number >= rule.min && number <= rule.max ? "" : "is out of range";
    }
    case Kind::Float:
    {
        if (!value.is_number_float())
        {
            return "is not a number with a fraction";
        }
        const double number = value.get<double>();
        // The finite test matters when a bound is itself infinite, as an infinite value would then
        // pass the comparison.
        return std::isfinite(number) && number >= rule.min && number <= rule.max ? "" : "is out of range";
    }
    case Kind::String:
        if (!value.is_string())
        {
            return "is not a text";
        }
        // A rule without a check accepts any text; otherwise the text that check returns becomes
        // the reason, and empty means accepted.
        return rule.check ? rule.check(value.get_ref<const std::string&>()) : "";
    }
    return "";
}
} // namespace

int MemorySettings::Enforce(const std::vector<SettingRule>& rules)
{
    int dropped = 0;
    for (const SettingRule& rule : rules)
    {
        auto it = _values.find(rule.key);
        if (it == _values.end())
        {
            continue;
        }
        // Held as a separate string because the warning is written after the value is erased, when
        // the iterator is no longer valid.
        const std::string why = Breach(rule, *it);
        if (why.empty())
        {
            continue;
        }
        // Erasing here is fine for the loop, which walks the rules and not _values. A second rule
        // for the same key finds nothing and is not counted again.
        _values.erase(it);
        _dirty = true;
        ++dropped;
        Log::Warning("setting \"" + rule.key + "\" " + why + "; its default is used");
    }
    return dropped;
}

FileResult MemorySettings::Save()
{
    ++_saveCount;
    _dirty = false;
    return FileResult::Success();
}
} // namespace engine
