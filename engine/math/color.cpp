/*
 * Converts colours to and from hex text and blends them channel by channel. Both writers share one
 * helper that differs only in whether alpha is included, and parsing builds a colour only once
 * every digit has been accepted. Clamped blending limits t and hands over to the unclamped form.
 */
#include "engine/math/color.h"

#include "engine/math/math_functions.h"

#include <cmath>

namespace engine
{
namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

std::string Hex(const Color& c, bool withAlpha)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    float channels[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i)
    {
        float v = channels[i];
        // NaN is caught first because Clamp01 lets it through and lround has no usable result for
        // it. A channel of 0.5 gives 127.5, which lround takes to 128, written as "80".
        int byte = std::isnan(v) ? 0 : static_cast<int>(std::lround(Clamp01(v) * 255.0f));
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
} // namespace

std::optional<Color> Color::FromHex(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    {
        return std::nullopt;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three passes, so alpha keeps its preset 1; nine give four.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0)
        {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const { return Hex(*this, false); }

std::string Color::ToHexWithAlpha() const { return Hex(*this, true); }

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace engine
