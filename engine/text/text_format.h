// Fills placeholders: "{0}", "{1}".. from the positional list, "{name}" from the named source. "{{" and "}}"
// write single braces. A placeholder with no value stays as written, so a missing argument shows in the text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine
{
class TextArgumentSource;

std::string FormatText(std::string_view pattern, std::span<const std::string> positional,
                       const TextArgumentSource* named = nullptr);
} // namespace engine
