// What a stored settings key may hold. A file is edited by hand or damaged: a value of another type, or out of
// range, is dropped so that its reader's default applies, with one warning naming the key.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace engine
{
struct SettingRule
{
    enum class Kind
    {
        Bool,
        Int,
        Float,
        String,
    };
    // A string's own check: empty when the text is usable, else why not (never quoting the text).
    using TextCheck = std::function<std::string(std::string_view)>;

    std::string key;
    Kind kind = Kind::Int;
    double min = std::numeric_limits<int>::min(); // Int and Float, inclusive
    double max = std::numeric_limits<int>::max();
    TextCheck check;

    static SettingRule Bool(std::string key) { return {std::move(key), Kind::Bool, 0, 0, {}}; }
    static SettingRule Int(std::string key, int min = std::numeric_limits<int>::min(),
                           int max = std::numeric_limits<int>::max())
    {
        return {std::move(key), Kind::Int, static_cast<double>(min), static_cast<double>(max), {}};
    }
    static SettingRule Float(std::string key, double min, double max)
    {
        return {std::move(key), Kind::Float, min, max, {}};
    }
    static SettingRule String(std::string key, TextCheck check = {})
    {
        return {std::move(key), Kind::String, 0, 0, std::move(check)};
    }
};
} // namespace engine
