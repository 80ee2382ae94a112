// Rich-text markup: <color=#RRGGBB[AA]>..</color> (nested), <b>..</b>, <size=N>..</size> and the line break
// <br>. Anything that is not a complete, valid tag is kept as plain text, so a typo shows instead of vanishing.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct RichTextRun
{
    std::string text;               // UTF-8; a line break is "\n"
    std::optional<glm::vec4> color; // none: the label's own colour
    bool bold = false;
    std::optional<float> size; // pixel size from <size=N>; none: the label's size

    bool operator==(const RichTextRun&) const = default;
};

// Splits marked-up text into runs of one style each; neighbouring runs always differ in style.
std::vector<RichTextRun> ParseRichText(std::string_view markup);

// The text a reader sees: markup removed, <br> as "\n".
std::string StripRichText(std::string_view markup);

// "#RRGGBB" or "#RRGGBBAA" as 0..1 channels; anything else gives none.
std::optional<glm::vec4> ParseHexColor(std::string_view text);
} // namespace engine
