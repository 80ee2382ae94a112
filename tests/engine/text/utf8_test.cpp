/*
 * Pins down how UTF-8 is decoded and encoded, above all for bad input: neither direction fails,
 * both put U+FFFD in place of what they cannot represent.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace
{
using engine::kReplacementCharacter;

TEST(Utf8Test, DecodesValidSequencesAndReplacesEachInvalidOneWithOneMark)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Bad input yields one mark for each byte that cannot be used, not one for each sequence: a
    // truncated E2 82 gives two marks and a surrogate's three bytes give three. After C3, the "A"
    // is not swallowed but decoded as itself.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"icon range", "\xEF\x80\x80", U"\uF000"},
        {"lone continuation", "a\x80z", U"a\uFFFDz"},
        {"bad lead byte", "\xFF", U"\uFFFD"},
        {"truncated at end", "ab\xE2\x82", U"ab\uFFFD\uFFFD"},
        {"lead followed by ascii",
         "\xC3"
         "A",
         U"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"empty", "", U""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected);
    }
}

TEST(Utf8Test, EncodingRoundTripsAndRejectsNonCharacters)
{
    // The values sit on both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and
    // 0x800, 0xFFFF and 0x10000, up to the last code point.
    const char32_t points[] = {U'A', 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF, 0xF2EE};
    for (char32_t point : points)
    {
        SCOPED_TRACE(static_cast<unsigned>(point));
        std::string bytes;
        engine::AppendUtf8(bytes, point);
        EXPECT_EQ(engine::DecodeUtf8(bytes), std::u32string(1, point));
    }
    for (char32_t bad : {char32_t{0xD800}, char32_t{0x110000}})
    {
        std::string bytes;
        engine::AppendUtf8(bytes, bad);
        EXPECT_EQ(engine::DecodeUtf8(bytes), std::u32string(1, kReplacementCharacter));
    }
}
} // namespace
