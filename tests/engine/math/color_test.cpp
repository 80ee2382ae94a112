/*
 * Checks Color's conversion to and from hex text and its blending. Parsing is strict and returns
 * an empty optional for bad text, while formatting accepts channels of any size and clamps them.
 * Channels are floats where 1 corresponds to the byte 255.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
TEST(Color, ParsesHexTextAndRejectsEverythingElse)
{
    struct Case
    {
        const char* text;
        // Six digits imply an alpha of 1; eight digits carry it in the last two. Either letter
        // case is accepted.
        std::optional<Color> expected;
    } cases[] = {
        {"#FF8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#ff800080", Color(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f)},
        {"#00000000", Color::Clear},
        {"#FFFFFF", Color::White},
        {"#aBcDeF", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1.0f)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF8000", std::nullopt},     // no '#'
        {"#FF800", std::nullopt},     // short
        {"#FF80000", std::nullopt},   // between the two lengths
        {"#FF8000001", std::nullopt}, // long
        {"#GG8000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"#-F8000", std::nullopt},
        {"#FF8000\n", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::FromHex(c.text), c.expected);
    }
}

TEST(Color, HexTextRoundTripsAndClampsOutOfRangeChannels)
{
    // Eight upper-case digits, the form ToHexWithAlpha writes, so the text can be compared as it
    // stands.
    for (const char* text : {"#000000FF", "#FF8000FF", "#12345678", "#FFFFFF00", "#7F7F7F80"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Color::FromHex(text)->ToHexWithAlpha(), text);
    }
    EXPECT_EQ(Color(0.5f, 0.25f, 1.0f, 0.2f).ToHex(), "#8040FF"); // 127.5 rounds up, 63.75 to 64
    // Clamping comes before the conversion to bytes: 2 and 1.5 become FF, and -1 becomes 00.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 1.5f).ToHexWithAlpha(), "#FF0000FF");
}

TEST(Color, LerpClampsTAndMovesEveryChannelAlphaIncluded)
{
    Color from(0.0f, 1.0f, 0.2f, 0.0f);
    Color to(1.0f, 0.0f, 0.6f, 1.0f);
    Color mid = Color::Lerp(from, to, 0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.25f);
    EXPECT_FLOAT_EQ(mid.g, 0.75f);
    // 0.2 + (0.6 - 0.2) * 0.25 = 0.3.
    EXPECT_FLOAT_EQ(mid.b, 0.3f);
    EXPECT_FLOAT_EQ(mid.a, 0.25f);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    // Without the clamp, t = 2 carries red past the end: 0 + 1 * 2 = 2.
    EXPECT_FLOAT_EQ(Color::LerpUnclamped(from, to, 2.0f).r, 2.0f);
}

TEST(Color, WithAlphaChangesOnlyAlpha) { EXPECT_EQ(Color::Red.WithAlpha(0.5f), Color(1.0f, 0.0f, 0.0f, 0.5f)); }
} // namespace
} // namespace engine
