/*
 * Converts between UTF-8 bytes and code points without failing on bad input: whatever is not valid
 * becomes the replacement character. DecodeUtf8 repeats DecodeUtf8At to the end of the text, and
 * AppendUtf8 goes the other way.
 */
#include "engine/text/utf8.h"

namespace engine
{
namespace
{
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
} // namespace

// Needs offset < text.size(). Malformed input consumes one byte, so decoding picks up again at the
// next valid lead byte.
char32_t DecodeUtf8At(std::string_view text, size_t& offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        ++offset;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        // The smallest value that needs this length; the check after the loop uses it to find
        // overlong forms, such as C0 80 for 0.
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++offset;
        return kReplacementCharacter;
    }
    // A sequence cut off by the end gives one replacement per byte: E2 82 yields two.
    if (offset + length > text.size())
    {
        ++offset;
        return kReplacementCharacter;
    }
    for (size_t i = 1; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte))
        {
            ++offset;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms and surrogates are rejected so one character has exactly one encoding.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++offset;
        return kReplacementCharacter;
    }
    offset += length;
    return value;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // Enough for any input, since each character takes at least one byte.
    out.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size())
    {
        out.push_back(DecodeUtf8At(text, offset));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    // Replaced before encoding, so the bytes written can be read back by DecodeUtf8At.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80)
    {
        out.push_back(static_cast<char>(codePoint));
    }
    else if (codePoint < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else if (codePoint < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}
} // namespace engine
