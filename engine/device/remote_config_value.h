// One remote configuration value and its typed views. A value keeps the kind it was given (text, integer, real,
// switch); each view converts from any kind, and a missing value reads as empty text, 0, 0.0 and false.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine
{
enum class RemoteConfigSource
{
    None,    // neither fetched nor defaulted
    Default, // the in-app default
    Remote,  // a fetched and activated value
};

class RemoteConfigValue
{
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text) : _value(std::move(text)) {}
    RemoteConfigValue(const char* text) : _value(std::string(text)) {}
    RemoteConfigValue(std::int32_t number) : _value(static_cast<std::int64_t>(number)) {}
    RemoteConfigValue(std::int64_t number) : _value(number) {}
    RemoteConfigValue(double number) : _value(number) {}
    RemoteConfigValue(bool on) : _value(on) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    bool IsReal() const { return std::holds_alternative<double>(_value); }
    bool IsBool() const { return std::holds_alternative<bool>(_value); }

    // Integers in decimal, reals in the shortest text that reads back the same, switches as "true"/"false".
    std::string AsString() const;
    // Reals are truncated toward zero and saturated (NaN reads 0); a text must be a number, else 0.
    std::int64_t AsLong() const;
    // A text must be a number, else 0.
    double AsDouble() const;
    // Numbers are on when not 0; texts "1", "true", "t", "yes", "y", "on" in any case are on.
    bool AsBool() const;

    RemoteConfigSource Source() const { return _source; }
    RemoteConfigValue WithSource(RemoteConfigSource source) const;

    friend bool operator==(const RemoteConfigValue& a, const RemoteConfigValue& b) { return a._value == b._value; }

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool> _value;
    RemoteConfigSource _source = RemoteConfigSource::None;
};
} // namespace engine
