/*
 * Expands a pattern in one pass from left to right, copying characters and asking Lookup for the
 * value of each closed placeholder. Inserted values are not scanned again, so braces inside them
 * stay literal.
 */
#include "engine/text/text_format.h"

#include "engine/text/text_argument_source.h"

#include <charconv>
#include <optional>

namespace engine
{
namespace
{
std::optional<std::string> Lookup(std::string_view name, std::span<const std::string> positional,
                                  const TextArgumentSource* named)
{
    if (name.empty())
    {
        return std::nullopt;
    }
    size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // Only a name that is a number to its last character is an index: "1" is, "1a" goes to the
    // named source. An index past the list does not fall back to that source.
    if (error == std::errc() && end == name.data() + name.size())
    {
        if (index < positional.size())
        {
            return positional[index];
        }
        return std::nullopt;
    }
    return named ? named->GetArgument(name) : std::nullopt;
}
} // namespace

std::string FormatText(std::string_view pattern, std::span<const std::string> positional,
                       const TextArgumentSource* named)
{
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size())
    {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c)
        {
            // "{{0}}" gives "{0}": each pair is consumed whole, before the placeholder test.
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{')
        {
            const size_t close = pattern.find_first_of("{}", i + 1);
            if (close != std::string_view::npos && pattern[close] == '}')
            {
                if (const auto value = Lookup(pattern.substr(i + 1, close - i - 1), positional, named))
                {
                    out += *value;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the brace is copied, so a later placeholder still works: "{a{0}" with value "x"
        // gives "{ax".
        out.push_back(c);
        ++i;
    }
    return out;
}
} // namespace engine
