/*
 * Splits marked-up text into tokens once, then builds the string for any number of revealed
 * characters from them. The constructor sorts the markup into characters, opening tags, closing
 * tags and breaks, and also keeps the characters alone as plain text. Find searches that plain
 * text and answers in visible characters, so its result can go straight into Shown as the start of
 * the highlight. Shown changes no state, so it can be asked for any count in any order.
 */
#include "ui/screens/tutorial/typewriter_text.h"

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <charconv>

namespace Dravik::UI::Menus
{
namespace
{
// The whole value must be a number above zero: "36" passes, "36px" and "0" do not. A size tag that
// fails here is typed out as ordinary characters.
bool IsSize(std::string_view value)
{
    float size = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    return error == std::errc() && end == value.data() + value.size() && size > 0.0f;
}

// The tag at the start of `text` the label's markup knows, with its kind and name; none for anything else.
bool ReadTag(std::string_view text, std::size_t& length, bool& closing, std::string& name)
{
    if (text.empty() || text[0] != '<')
    {
        return false;
    }
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos)
    {
        return false;
    }
    std::string_view body = text.substr(1, end - 1);
    // Set before the tag is known to be valid, so the out parameters mean something only when the
    // result is true.
    length = end + 1;
    closing = !body.empty() && body[0] == '/';
    if (closing)
    {
        body.remove_prefix(1);
        // A closing "br" is not in this list, so it counts as plain text.
        if (body == "color" || body == "b" || body == "size")
        {
            name = std::string(body);
            return true;
        }
        return false;
    }
    if (body == "br" || body == "b")
    {
        name = std::string(body);
        return true;
    }
    if (body.starts_with("color=") && engine::ParseHexColor(body.substr(6)))
    {
        name = "color";
        return true;
    }
    if (body.starts_with("size=") && IsSize(body.substr(5)))
    {
        name = "size";
        return true;
    }
    return false;
}
} // namespace

TypewriterText::TypewriterText(std::string_view markup) : _markup(markup)
{
    std::size_t at = 0;
    while (at < markup.size())
    {
        std::size_t length = 0;
        bool closing = false;
        std::string name;
        if (ReadTag(markup.substr(at), length, closing, name))
        {
            Token token{std::string(markup.substr(at, length)), Token::Kind::Open, name};
            // A break is tested first, since it has no closing partner and must not land in the
            // list of open tags.
            token.kind = name == "br" ? Token::Kind::Break : (closing ? Token::Kind::Close : Token::Kind::Open);
            _tokens.push_back(std::move(token));
            at += length;
            continue;
        }
        const std::size_t start = at;
        // Moves the position past one code point, so a two-byte letter becomes one token and one
        // typing step.
        engine::DecodeUtf8At(markup, at);
        _tokens.push_back(Token{std::string(markup.substr(start, at - start)), Token::Kind::Char, {}});
        _plain += _tokens.back().text;
        ++_length;
    }
}

std::optional<std::size_t> TypewriterText::Find(std::string_view needle) const
{
    const std::size_t byte = _plain.find(needle);
    // An empty needle would be found at 0, so it is refused separately. Tags are absent from the
    // plain text, so a needle with a tag in its middle is still found.
    if (needle.empty() || byte == std::string::npos)
    {
        return std::nullopt;
    }
    // Turns the byte offset into a character index: after one two-byte letter and a space, byte 3
    // becomes index 2.
    return engine::DecodeUtf8(std::string_view(_plain).substr(0, byte)).size();
}

std::string TypewriterText::Shown(std::size_t shown, std::optional<std::size_t> highlightFrom,
                                  std::string_view highlight) const
{
    // With a start of 5 the highlight begins at 6 shown characters, when the character at index 5
    // is out.
    const bool highlighting = highlightFrom && !highlight.empty() && shown > *highlightFrom;
    if (shown >= _length && !highlighting)
    {
        return _markup;
    }
    std::string out;
    out.reserve(_markup.size() * 2 + 64);
    std::vector<const Token*> open;
    std::size_t count = 0;
    std::size_t i = 0;
    // The revealed part, tags whole; the highlight opens before its first character.
    for (; i < _tokens.size(); ++i)
    {
        const Token& token = _tokens[i];
        if (token.kind == Token::Kind::Char)
        {
            // Stops before the first hidden character but after any tags in front of it, so those
            // tags are already in the list of open ones.
            if (count == shown)
            {
                break;
            }
            if (highlighting && count == *highlightFrom)
            {
                out += "<color=";
                out += highlight;
                out += ">";
            }
            ++count;
        }
        else if (token.kind == Token::Kind::Open)
        {
            open.push_back(&token);
        }
        else if (token.kind == Token::Kind::Close)
        {
            // Searches from the innermost open tag outwards. A closing tag without a partner
            // changes nothing in the list.
            auto match =
                std::find_if(open.rbegin(), open.rend(), [&](const Token* t) { return t->name == token.name; });
            if (match != open.rend())
            {
                // A reverse iterator's base lies one element further on, hence the step before
                // converting it.
                open.erase(std::next(match).base());
            }
        }
        out += token.text;
    }
    if (highlighting)
    {
        out += "</color>";
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
    {
        out += "</" + (*it)->name + ">";
    }
    // Everything is revealed, which happens here only with a highlight, so no transparent part is
    // needed.
    if (i >= _tokens.size())
    {
        return out;
    }
    // The rest, invisible: the same sizes and weights and line breaks, no colours of its own.
    out += Hidden;
    for (const Token* tag : open)
    {
        // Tags closed above are opened again so hidden letters keep their width. With 2 of 3
        // letters shown and the last two bold, bold is closed after the second and reopened for
        // the third.
        if (tag->name != "color")
        {
            out += tag->text;
        }
    }
    for (; i < _tokens.size(); ++i)
    {
        const Token& token = _tokens[i];
        // An opening colour would make hidden letters visible, and a closing one would end the
        // transparent ink too early.
        if ((token.kind == Token::Kind::Open || token.kind == Token::Kind::Close) && token.name == "color")
        {
            continue;
        }
        out += token.text;
    }
    out += "</color>";
    return out;
}
} // namespace Dravik::UI::Menus
