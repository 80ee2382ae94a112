/*
 * Converts a stored value of any kind into text, integer, real or switch. Each view first looks
 * for its own kind and then converts the others, ending in an empty or zero result when nothing is
 * stored. Texts read as numbers or switches share Trimmed, so blanks around them do not matter.
 */
#include "engine/device/remote_config_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine
{
namespace
{
// Cuts the fraction off and clamps to the 64-bit range, because casting a double that is NaN or
// out of range is undefined behaviour.
std::int64_t Truncate(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    constexpr double low = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    // The largest 64-bit integer has no exact double and rounds up to 2^63, which no longer fits.
    // The test below therefore has to be >= and not >.
    constexpr double high = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value <= low)
    {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (value >= high)
    {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(value);
}

// The whole text must be the number; surrounding blanks are allowed because hand-edited remote values carry them.
std::string_view Trimmed(const std::string& text)
{
    std::string_view view = text;
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
    {
        view.remove_prefix(1);
    }
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
    {
        view.remove_suffix(1);
    }
    // std::from_chars does not accept a leading plus, so "+5" is passed on as "5".
    if (!view.empty() && view.front() == '+')
    {
        view.remove_prefix(1);
    }
    return view;
}

bool ParseReal(const std::string& text, double& out)
{
    std::string_view view = Trimmed(text);
    if (view.empty())
    {
        return false;
    }
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    // Parsing stops at the first character that does not fit, so "12abc" succeeds with 12 but is
    // refused here because end is not the end of the text.
    return error == std::errc() && end == view.data() + view.size();
}
} // namespace

std::string RemoteConfigValue::AsString() const
{
    if (const std::string* text = std::get_if<std::string>(&_value))
    {
        return *text;
    }
    if (const std::int64_t* number = std::get_if<std::int64_t>(&_value))
    {
        return std::to_string(*number);
    }
    if (const double* real = std::get_if<double>(&_value))
    {
        // Enough room for the shortest form of any double, which takes at most 24 characters.
        // to_chars writes no terminating zero, so the string is built from the range up to end.
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), *real);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const bool* on = std::get_if<bool>(&_value))
    {
        return *on ? "true" : "false";
    }
    return {};
}

std::int64_t RemoteConfigValue::AsLong() const
{
    if (const std::int64_t* number = std::get_if<std::int64_t>(&_value))
    {
        return *number;
    }
    if (const double* real = std::get_if<double>(&_value))
    {
        return Truncate(*real);
    }
    if (const bool* on = std::get_if<bool>(&_value))
    {
        return *on ? 1 : 0;
    }
    if (const std::string* text = std::get_if<std::string>(&_value))
    {
        std::string_view view = Trimmed(*text);
        std::int64_t number = 0;
        // Tried as an integer first, since large whole numbers such as 9007199254740993 would lose
        // their last digit as a double.
        auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), number);
        if (!view.empty() && error == std::errc() && end == view.data() + view.size())
        {
            return number;
        }
        double real = 0.0;
        // Reached by texts that are not plain integers: "2.7" gives 2 and "1e3" gives 1000.
        // "99999999999999999999" overflows the integer parse, is read as a real and saturates to
        // the maximum.
        return ParseReal(*text, real) ? Truncate(real) : 0;
    }
    return 0;
}

double RemoteConfigValue::AsDouble() const
{
    if (const double* real = std::get_if<double>(&_value))
    {
        return *real;
    }
    if (const std::int64_t* number = std::get_if<std::int64_t>(&_value))
    {
        return static_cast<double>(*number);
    }
    if (const bool* on = std::get_if<bool>(&_value))
    {
        return *on ? 1.0 : 0.0;
    }
    if (const std::string* text = std::get_if<std::string>(&_value))
    {
        double real = 0.0;
        return ParseReal(*text, real) ? real : 0.0;
    }
    return 0.0;
}

bool RemoteConfigValue::AsBool() const
{
    if (const bool* on = std::get_if<bool>(&_value))
    {
        return *on;
    }
    if (const std::int64_t* number = std::get_if<std::int64_t>(&_value))
    {
        return *number != 0;
    }
    if (const double* real = std::get_if<double>(&_value))
    {
        // NaN differs from 0.0 and so counts as on, although AsLong reads it as 0.
        return *real != 0.0;
    }
    if (const std::string* text = std::get_if<std::string>(&_value))
    {
        std::string lower(Trimmed(*text));
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Texts are matched against this list and not parsed as numbers: the text "2" is off,
        // while the integer 2 is on.
        return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
    }
    return false;
}

RemoteConfigValue RemoteConfigValue::WithSource(RemoteConfigSource source) const
{
    // Works on a copy, so the value kept in a table is not changed by a read.
    RemoteConfigValue copy = *this;
    copy._source = source;
    return copy;
}
} // namespace engine
