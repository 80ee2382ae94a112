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

// One stretch of marked-up text in one style, viewed where it stands in the markup (a <br> is "\n").
struct RichTextSpan
{
    std::string_view text;
    std::optional<glm::vec4> color;
    bool bold = false;
    std::optional<float> size;
};

// Reads markup into spans without copying its text. Neighbouring spans may share a style, and no span is empty.
// The reader keeps its buffers, so reading again allocates nothing once they have grown.
class RichTextReader
{
public:
    // Valid until the next Read and while `markup` lives.
    const std::vector<RichTextSpan>& Read(std::string_view markup);

private:
    // Applies one tag body (the text between '<' and '>'); false, and nothing changed, when it is not a tag we
    // know in a valid form.
    bool ApplyTag(std::string_view body, bool& lineBreak);
    // `text` in the style the tags read so far give.
    RichTextSpan Span(std::string_view text) const;

    std::vector<glm::vec4> _colors;
    std::vector<float> _sizes;
    int _boldDepth = 0;
    std::vector<RichTextSpan> _spans;
};

// Splits marked-up text into runs of one style each; neighbouring runs always differ in style.
std::vector<RichTextRun> ParseRichText(std::string_view markup);

// The text a reader sees: markup removed, <br> as "\n".
std::string StripRichText(std::string_view markup);

// "#RRGGBB" or "#RRGGBBAA" as 0..1 channels; anything else gives none.
std::optional<glm::vec4> ParseHexColor(std::string_view text);
} // namespace engine
