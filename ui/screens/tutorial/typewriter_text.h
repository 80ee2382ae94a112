// A rich text revealed one character at a time. Characters are code points, tags are never cut: the shown text is
// the first n characters with the tags among them, the tags still open closed again, and the rest laid out in
// transparent ink (without its own colours, which would show through), so lines never re-wrap while typing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::UI::Menus
{
class TypewriterText
{
public:
    TypewriterText() = default;
    explicit TypewriterText(std::string_view markup);

    // Visible characters (code points outside tags; a line break tag is not one).
    std::size_t Length() const { return _length; }
    const std::string& Markup() const { return _markup; }
    // The text with `shown` characters revealed; at the full length, the markup itself. When `highlight` is set,
    // the characters from that index on are drawn in its colour ("#4365D2").
    std::string Shown(std::size_t shown, std::optional<std::size_t> highlightFrom = std::nullopt,
                      std::string_view highlight = {}) const;
    // The visible-character index at which `needle` (plain text) starts, or none.
    std::optional<std::size_t> Find(std::string_view needle) const;

    static constexpr std::string_view Hidden = "<color=#00000000>";

private:
    struct Token
    {
        std::string text;
        enum class Kind
        {
            Char,
            Open,
            Close,
            Break,
        } kind = Kind::Char;
        std::string name; // tag name for Open and Close ("color", "b", "size")
    };

    std::string _markup;
    std::vector<Token> _tokens;
    std::size_t _length = 0;
    std::string _plain;
};
} // namespace Dravik::UI::Menus
