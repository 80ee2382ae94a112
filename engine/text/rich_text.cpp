/*
 * Scans markup from left to right and emits views of the text between valid tags, each styled by
 * the tags open at that point. ApplyTag updates the colour and size stacks and the bold depth, and
 * Span reads their tops. ParseRichText and StripRichText both run this reader and copy its views
 * into owned strings, so the two agree on what counts as a tag.
 */
#include "engine/text/rich_text.h"

#include "engine/math/color.h"

#include <charconv>

namespace engine
{
namespace
{
// Only the first argument is lowered, and only for ASCII letters, so the second must already be
// lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i])
        {
            return false;
        }
    }
    return true;
}

// The number must fill the whole value: "12.5" is accepted, while "12px", " 12", "0" and "-3" are
// refused. The negated comparison also refuses NaN.
std::optional<float> ParseSize(std::string_view text)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f))
    {
        return std::nullopt;
    }
    return value;
}

bool SameStyle(const RichTextRun& a, const RichTextSpan& b)
{
    return a.color == b.color && a.bold == b.bold && a.size == b.size;
}
} // namespace

// Without an equals sign the name is the whole body, since a substring up to npos runs to the end.
// Each value is parsed before anything is pushed, so a refused tag leaves the style as it was.
bool RichTextReader::ApplyTag(std::string_view body, bool& lineBreak)
{
    const size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    if (equals != std::string_view::npos)
    {
        const std::string_view value = body.substr(equals + 1);
        if (EqualsIgnoreCase(name, "color"))
        {
            const auto color = ParseHexColor(value);
            if (!color)
            {
                return false;
            }
            // Nested colours stack, so a closing tag brings back the enclosing colour rather than
            // the label's own.
            _colors.push_back(*color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size"))
        {
            const auto size = ParseSize(value);
            if (!size)
            {
                return false;
            }
            _sizes.push_back(*size);
            return true;
        }
        return false;
    }
    if (EqualsIgnoreCase(name, "br"))
    {
        lineBreak = true;
        return true;
    }
    if (EqualsIgnoreCase(name, "b"))
    {
        // A depth rather than a flag: after two opening tags, the first closing one leaves the
        // text bold.
        ++_boldDepth;
        return true;
    }
    // A closing tag with nothing open is not markup: it stays visible.
    if (EqualsIgnoreCase(name, "/b") && _boldDepth > 0)
    {
        --_boldDepth;
        return true;
    }
    if (EqualsIgnoreCase(name, "/color") && !_colors.empty())
    {
        _colors.pop_back();
        return true;
    }
    if (EqualsIgnoreCase(name, "/size") && !_sizes.empty())
    {
        _sizes.pop_back();
        return true;
    }
    return false;
}

// Unclosed tags simply stay in force until the end of the markup.
RichTextSpan RichTextReader::Span(std::string_view text) const
{
    RichTextSpan span;
    span.text = text;
    if (!_colors.empty())
    {
        span.color = _colors.back();
    }
    span.bold = _boldDepth > 0;
    if (!_sizes.empty())
    {
        span.size = _sizes.back();
    }
    return span;
}

const std::vector<RichTextSpan>& RichTextReader::Read(std::string_view markup)
{
    // Clearing keeps the capacity, and tags left open by the previous markup do not leak into this
    // one.
    _spans.clear();
    _colors.clear();
    _sizes.clear();
    _boldDepth = 0;
    size_t begin = 0; // first byte of the plain text not yet emitted
    size_t i = 0;
    while (i < markup.size())
    {
        const size_t open = markup.find('<', i);
        if (open == std::string_view::npos)
        {
            break;
        }
        const size_t close = markup.find('>', open + 1);
        const size_t nextOpen = markup.find('<', open + 1);
        // A '<' followed by another '<' before any '>' is plain text. In "1 < 2 <b>y</b>" the
        // first '<' is at 2, the next at 6 and the '>' at 8, so scanning resumes at 3 and "1 < 2 "
        // is emitted when the tag at 6 is applied.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close))
        {
            // The text before the tag keeps the style it was written in; a rejected tag stays part of the text.
            const RichTextSpan before = Span(markup.substr(begin, open - begin));
            bool lineBreak = false;
            if (ApplyTag(markup.substr(open + 1, close - open - 1), lineBreak))
            {
                if (!before.text.empty())
                {
                    _spans.push_back(before);
                }
                if (lineBreak)
                {
                    // The view points at a string literal, which outlives the reader, unlike the
                    // other spans that point into the markup.
                    _spans.push_back(Span("\n"));
                }
                begin = close + 1;
                i = close + 1;
                continue;
            }
        }
        // Bytes are kept as they are; tags are ASCII, so a multi-byte character is never split.
        i = open + 1;
    }
    if (begin < markup.size())
    {
        _spans.push_back(Span(markup.substr(begin)));
    }
    return _spans;
}

std::optional<glm::vec4> ParseHexColor(std::string_view text)
{
    if (const std::optional<Color> color = Color::FromHex(text))
    {
        return color->ToVec4();
    }
    return std::nullopt;
}

std::vector<RichTextRun> ParseRichText(std::string_view markup)
{
    std::vector<RichTextRun> runs;
    RichTextReader reader;
    for (const RichTextSpan& span : reader.Read(markup))
    {
        // Tags that cancel out leave neighbours of equal style: "a<b></b>b" is read as two spans
        // and becomes the single run "ab".
        if (!runs.empty() && SameStyle(runs.back(), span))
        {
            runs.back().text += span.text;
            continue;
        }
        RichTextRun& run = runs.emplace_back();
        run.text = span.text;
        run.color = span.color;
        run.bold = span.bold;
        run.size = span.size;
    }
    return runs;
}

std::string StripRichText(std::string_view markup)
{
    std::string text;
    RichTextReader reader;
    for (const RichTextSpan& span : reader.Read(markup))
    {
        text += span.text;
    }
    return text;
}
} // namespace engine
