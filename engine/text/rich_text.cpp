#include "engine/text/rich_text.h"

#include "engine/math/color.h"

#include <charconv>

namespace engine
{
namespace
{
struct Style
{
    std::vector<glm::vec4> colors;
    int boldDepth = 0;
    std::vector<float> sizes;
};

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

// Applies one tag body (the text between '<' and '>'); false when it is not a tag we know in a valid form.
bool ApplyTag(std::string_view body, Style& style, std::string& text)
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
            style.colors.push_back(*color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size"))
        {
            const auto size = ParseSize(value);
            if (!size)
            {
                return false;
            }
            style.sizes.push_back(*size);
            return true;
        }
        return false;
    }
    if (EqualsIgnoreCase(name, "br"))
    {
        text.push_back('\n');
        return true;
    }
    if (EqualsIgnoreCase(name, "b"))
    {
        ++style.boldDepth;
        return true;
    }
    // A closing tag with nothing open is not markup: it stays visible.
    if (EqualsIgnoreCase(name, "/b") && style.boldDepth > 0)
    {
        --style.boldDepth;
        return true;
    }
    if (EqualsIgnoreCase(name, "/color") && !style.colors.empty())
    {
        style.colors.pop_back();
        return true;
    }
    if (EqualsIgnoreCase(name, "/size") && !style.sizes.empty())
    {
        style.sizes.pop_back();
        return true;
    }
    return false;
}

RichTextRun RunFor(const Style& style)
{
    RichTextRun run;
    if (!style.colors.empty())
    {
        run.color = style.colors.back();
    }
    run.bold = style.boldDepth > 0;
    if (!style.sizes.empty())
    {
        run.size = style.sizes.back();
    }
    return run;
}

bool SameStyle(const RichTextRun& a, const RichTextRun& b)
{
    return a.color == b.color && a.bold == b.bold && a.size == b.size;
}
} // namespace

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
    Style style;
    RichTextRun current = RunFor(style);
    auto flush = [&]()
    {
        if (current.text.empty())
        {
            return;
        }
        if (!runs.empty() && SameStyle(runs.back(), current))
        {
            runs.back().text += current.text;
        }
        else
        {
            runs.push_back(current);
        }
        current.text.clear();
    };

    size_t i = 0;
    while (i < markup.size())
    {
        const char c = markup[i];
        if (c == '<')
        {
            const size_t close = markup.find('>', i + 1);
            const size_t nextOpen = markup.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close))
            {
                const std::string_view body = markup.substr(i + 1, close - i - 1);
                std::string breaks;
                Style next = style;
                if (ApplyTag(body, next, breaks))
                {
                    current.text += breaks;
                    const RichTextRun styled = RunFor(next);
                    if (!SameStyle(styled, current))
                    {
                        flush();
                        current = styled;
                    }
                    style = std::move(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Bytes are copied as they are; tags are ASCII, so a multi-byte character is never split.
        current.text.push_back(c);
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view markup)
{
    std::string text;
    for (const RichTextRun& run : ParseRichText(markup))
    {
        text += run.text;
    }
    return text;
}
} // namespace engine
