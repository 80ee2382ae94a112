/*
 * Pins text layout to exact pixel values, using a glyph source with fixed, round sizes so that
 * expected positions can be worked out by hand. LayoutText turns text, settings and a rectangle
 * into quads plus the block's offset, size, line count and chosen font size; MeasureText returns
 * the size alone and leaves the atlas untouched. The tests cover alignment, wrapping, spacing,
 * markup runs and size fitting, and end with a check that reused buffers carry nothing from one
 * text to the next.
 */
#include "engine/text/null/fixed_glyph_source.h"
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
using engine::HorizontalAlignment;
using engine::TextOverflow;
using engine::TextSettings;
using engine::VerticalAlignment;

// FixedGlyphSource at size 20: letters advance 10 (bold 11), a space 5; ascent 15, line height 20; each ink box
// is 8x10, one pixel right of the pen, standing on the baseline.
constexpr float kAdvance = 10.0f;
constexpr float kSpace = 5.0f;
constexpr float kAscent = 15.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kBearingX = 1.0f;
constexpr float kInkHeight = 10.0f;

// The common starting point of the tests: size 20 is the size the constants above are valid for,
// so a test that changes it cannot use them unscaled.
TextSettings Settings()
{
    TextSettings settings;
    settings.fontSize = 20.0f;
    return settings;
}

// Glyph counts per line, top to bottom (every glyph of one line shares its top edge at one size).
std::vector<int> GlyphsPerLine(const engine::TextLayoutResult& result)
{
    // A std::map iterates its keys in ascending order and y grows downward, so the counts come out
    // top to bottom. A line without glyphs leaves no entry: "a\n\nb" gives {1, 1} although it has
    // three lines, so the line count has to be checked separately.
    std::map<float, int> lines;
    for (const auto& quad : result.quads)
    {
        ++lines[quad.position.y];
    }
    std::vector<int> counts;
    for (const auto& [y, count] : lines)
    {
        counts.push_back(count);
    }
    return counts;
}

class TextLayoutTest : public ::testing::Test
{
protected:
    engine::FixedGlyphSource source;
    engine::GlyphAtlas atlas{source, 256};
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle)
{
    struct Case
    {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left; // pen start of the line "ab" (20 wide)
        float top;  // top of the single 20-high line
    };
    // The block is 20x20 in a rectangle of 100x60. Centre gives (100 - 20) / 2 = 40 and right
    // gives 80; middle gives (60 - 20) / 2 = 20 and bottom gives 40.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Top, 40.0f, 0.0f},
        {HorizontalAlignment::Right, VerticalAlignment::Top, 80.0f, 0.0f},
        {HorizontalAlignment::Left, VerticalAlignment::Middle, 0.0f, 20.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 40.0f, 20.0f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 80.0f, 40.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "horizontal " << int(c.horizontal) << " vertical " << int(c.vertical));
        TextSettings settings = Settings();
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const auto result = engine::LayoutText(atlas, "ab", settings, {100.0f, 60.0f});
        ASSERT_EQ(result.quads.size(), 2u);
        // The quad is the ink box, not the pen cell: it starts one pixel right of the pen, and its
        // top is ascent minus ink height, 15 - 10 = 5, below the top of the line.
        EXPECT_EQ(result.quads[0].position, glm::vec2(c.left + kBearingX, c.top + kAscent - kInkHeight));
        EXPECT_EQ(result.quads[1].position.x, c.left + kAdvance + kBearingX);
        // The offset is the corner of the block itself. For right and bottom it is (80, 40), while
        // the first ink box starts at (81, 45).
        EXPECT_EQ(result.offset, glm::vec2(c.left, c.top));
        EXPECT_EQ(result.size, glm::vec2(2 * kAdvance, kLineHeight));
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksOverlongWordsAndHonoursLineBreaks)
{
    struct Case
    {
        const char* text;
        float width;
        bool wrap;
        std::vector<int> glyphsPerLine;
        int lineCount;
    };
    // Widths follow from 10 per letter and 5 per space. "aaa bbb" needs 30 + 5 + 30 = 65. In a
    // width of 35 three letters fit (30) and a fourth does not (40), so eight letters split into
    // 3, 3 and 2. "b c" needs 25, one more than the 24 it is given.
    const Case cases[] = {
        {"aaa bbb", 65.0f, true, {6}, 1},              // exactly fits
        {"aaa bbb", 64.0f, true, {3, 3}, 2},           // one pixel short: the space breaks
        {"aaa bbb", 45.0f, false, {6}, 1},             // wrapping off
        {"aaaaaaaa", 35.0f, true, {3, 3, 2}, 3},       // a word longer than the line breaks anywhere
        {"aa bbbbbbbb", 35.0f, true, {2, 3, 3, 2}, 4}, // word moves down, then breaks
        {"aa   bb", 35.0f, true, {2, 2}, 2},           // trailing spaces hang past the edge
        {"a b c d", 0.0f, true, {4}, 1},               // no width: no wrapping
        {"a\n\nb", 100.0f, true, {1, 1}, 3},           // empty middle line keeps its height
        {"a<br>b c", 24.0f, true, {1, 1, 1}, 3},       // markup break plus a wrap
        {"x\n", 100.0f, true, {1}, 2},                 // a final newline starts an empty line
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in width " << c.width);
        TextSettings settings = Settings();
        settings.wrap = c.wrap;
        const auto result = engine::LayoutText(atlas, c.text, settings, {c.width, 200.0f});
        EXPECT_EQ(GlyphsPerLine(result), c.glyphsPerLine);
        EXPECT_EQ(result.lineCount, c.lineCount);
        // Empty lines count in full, so "a\n\nb" is 60 high with only two glyphs.
        EXPECT_EQ(result.size.y, c.lineCount * kLineHeight);
        // The width is a limit only while wrapping is active. With wrapping off, "aaa bbb" runs
        // past its 45, and a width of 0 switches wrapping off as well.
        if (c.wrap && c.width > 0.0f)
        {
            EXPECT_LE(result.size.x, c.width);
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingSpreadsBaselinesAndBlockHeight)
{
    for (float spacing : {1.0f, 1.5f, 0.5f})
    {
        SCOPED_TRACE(spacing);
        TextSettings settings = Settings();
        settings.lineSpacing = spacing;
        const auto result = engine::LayoutText(atlas, "a\nb\nc", settings, {100.0f, 200.0f});
        ASSERT_EQ(result.quads.size(), 3u);
        EXPECT_EQ(result.quads[0].position.y, kAscent - kInkHeight) << "spacing never moves the first line";
        EXPECT_FLOAT_EQ(result.quads[1].position.y - result.quads[0].position.y, kLineHeight * spacing);
        EXPECT_FLOAT_EQ(result.quads[2].position.y - result.quads[1].position.y, kLineHeight * spacing);
        // Two gaps between baselines plus one unscaled line: spacing 1.5 gives 2 * 30 + 20 = 80,
        // and 0.5 gives 2 * 10 + 20 = 40.
        EXPECT_FLOAT_EQ(result.size.y, 2 * kLineHeight * spacing + kLineHeight);
    }
}

TEST_F(TextLayoutTest, RunsCarryColourTimesLabelAlphaBoldFaceSizeKerningAndIcons)
{
    TextSettings settings = Settings();
    settings.color = glm::vec4(0.2f, 0.4f, 0.6f, 0.5f);
    auto result = engine::LayoutText(atlas, "<color=#FF000080>a</color><b>b</b>c", settings, {200.0f, 100.0f});
    ASSERT_EQ(result.quads.size(), 3u);
    // The tag replaces the label's red, green and blue, but its alpha is multiplied by the
    // label's: 0x80 is 128 / 255, and half of that is about 0.25.
    EXPECT_EQ(result.quads[0].color, glm::vec4(1.0f, 0.0f, 0.0f, (128.0f / 255.0f) * 0.5f));
    EXPECT_EQ(result.quads[2].color, settings.color);
    // The pen stands at 10 + 11 = 21 after the regular "a" and the bold "b", so the ink of "c"
    // starts at 22.
    EXPECT_EQ(result.quads[2].position.x, kAdvance + (kAdvance + 1.0f) + kBearingX) << "bold advances one more";

    result = engine::LayoutText(atlas, "AVX", settings, {200.0f, 100.0f});
    ASSERT_EQ(result.quads.size(), 3u);
    // The source kerns A and V by -2, so V starts 8 after A; V and X have no kerning and stay 10
    // apart.
    EXPECT_EQ(result.quads[1].position.x - result.quads[0].position.x, kAdvance - 2.0f) << "kerned pair";
    EXPECT_EQ(result.quads[2].position.x - result.quads[1].position.x, kAdvance);

    // The literal is split because a hex escape takes in as many hex digits as follow it: with "a"
    // in the same literal, the last escape would read on into the letter.
    result = engine::LayoutText(atlas,
                                "\xEF\x80\x80"
                                "a",
                                settings, {200.0f, 100.0f});
    ASSERT_EQ(result.quads.size(), 2u);
    EXPECT_EQ(result.quads[1].position.x - result.quads[0].position.x, 2 * kAdvance) << "icons are square";

    // A larger run raises the shared baseline of its line.
    result = engine::LayoutText(atlas, "<size=40>a</size>b", settings, {200.0f, 100.0f});
    ASSERT_EQ(result.quads.size(), 2u);
    // The ascent of 15 at size 20 doubles to 30 at size 40. Ink stands on the baseline, so the
    // bottom edges of both glyphs must be at 30.
    EXPECT_EQ(result.quads[0].position.y + result.quads[0].size.y, 30.0f);
    EXPECT_EQ(result.quads[1].position.y + result.quads[1].size.y, 30.0f);
    EXPECT_EQ(result.size.y, 40.0f);

    settings.richText = false;
    result = engine::LayoutText(atlas, "<b>", settings, {200.0f, 100.0f});
    EXPECT_EQ(result.quads.size(), 3u) << "markup is text when rich text is off";
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFitsAndRasterizesOnlyThatSize)
{
    struct Case
    {
        const char* name;
        TextOverflow overflow;
        float fontSize;
        glm::vec2 rect;
        // A range, because the size for the small box is not written out by hand. Where both
        // bounds are equal the case demands one exact size; otherwise the fit checks below do the
        // precise work.
        float expectedMin;
        float expectedMax;
    };
    const Case cases[] = {
        {"shrinks into a small box", TextOverflow::BestFit, 20.0f, {60.0f, 45.0f}, 8.0f, 39.0f},
        {"grows to the maximum in a big box", TextOverflow::BestFit, 20.0f, {2000.0f, 400.0f}, 40.0f, 40.0f},
        {"shrink never grows", TextOverflow::ShrinkToFit, 20.0f, {2000.0f, 400.0f}, 20.0f, 20.0f},
        {"nothing fits: the minimum", TextOverflow::BestFit, 20.0f, {4.0f, 4.0f}, 8.0f, 8.0f},
    };
    const std::string text = "aaaa bbbb cccc dddd";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new atlas for each case, so the raster count belongs to this one layout. If the sizes
        // tried during the search were rasterized as well, the count would exceed the four letters
        // a, b, c and d.
        engine::GlyphAtlas fresh(source, 512);
        TextSettings settings = Settings();
        settings.overflow = c.overflow;
        settings.fontSize = c.fontSize;
        settings.minSize = 8.0f;
        settings.maxSize = 40.0f;
        const auto result = engine::LayoutText(fresh, text, settings, c.rect);
        EXPECT_GE(result.fontSize, c.expectedMin);
        EXPECT_LE(result.fontSize, c.expectedMax);
        EXPECT_EQ(fresh.RasterizedCount(), 4u) << "only the four letters at the chosen size";

        // Measures the text again at a given size, wrapped at the rectangle's width, to judge the
        // chosen size independently of the search that found it.
        auto fits = [&](float size)
        {
            TextSettings at = settings;
            at.fontSize = size;
            const glm::vec2 measured = engine::MeasureText(fresh, text, at, c.rect.x);
            return measured.x <= c.rect.x && measured.y <= c.rect.y;
        };
        // At the minimum size the text may still be too large, as in the 4x4 box, so fitting is
        // demanded only above it.
        if (result.fontSize > settings.minSize)
        {
            EXPECT_TRUE(fits(result.fontSize));
        }
        // Best fit may grow up to maxSize, while shrinking is capped by the label's own font size.
        // At that cap there is no larger size to try, so the check below is skipped.
        const float upper = c.overflow == TextOverflow::BestFit ? settings.maxSize : settings.fontSize;
        if (result.fontSize < upper)
        {
            EXPECT_FALSE(fits(result.fontSize + 1.0f)) << "a larger size would still fit";
        }
    }
}

TEST_F(TextLayoutTest, MeasureGivesPreferredSizeWithoutRasterizing)
{
    const TextSettings settings = Settings();
    EXPECT_EQ(engine::MeasureText(atlas, "aaa bbb", settings), glm::vec2(6 * kAdvance + kSpace, kLineHeight));
    // The width is that of the widest line. Each line is 30 wide, so the space at which the text
    // broke is not counted.
    EXPECT_EQ(engine::MeasureText(atlas, "aaa bbb", settings, 45.0f), glm::vec2(3 * kAdvance, 2 * kLineHeight));
    // Empty text has no lines at all and measures zero, not one line high; "x\n" above, by
    // contrast, has two lines.
    EXPECT_EQ(engine::MeasureText(atlas, "", settings), glm::vec2(0.0f));
    EXPECT_EQ(atlas.RasterizedCount(), 0u);

    const auto empty = engine::LayoutText(atlas, "", settings, {100.0f, 100.0f});
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_EQ(empty.lineCount, 0);
}
// Layouts keep their buffers (the result's and their own) from call to call: what one text leaves behind must
// never show in the next. Each layout is made once in one order and again in the reverse order into one kept
// result, with a measure between layouts, and must come out the same both times.
TEST_F(TextLayoutTest, AKeptResultAndReusedBuffersGiveTheSameLayoutWhateverCameBefore)
{
    struct Case
    {
        const char* name;
        const char* text;
        TextOverflow overflow;
        HorizontalAlignment horizontal;
        bool wrap;
        glm::vec2 rect;
    };
    // The order matters: the plain text directly follows the unclosed tag with the same letters
    // and settings, so a colour left over from the tag would show in it. The check at the end of
    // the test picks this case by its index, 6.
    const Case cases[] = {
        {"long wrapped text",
         "aaaa bbbb cccc dddd eeee ffff gggg",
         TextOverflow::Overflow,
         HorizontalAlignment::Left,
         true,
         {95.0f, 200.0f}},
        {"short centred", "ab", TextOverflow::Overflow, HorizontalAlignment::Center, false, {100.0f, 30.0f}},
        {"empty", "", TextOverflow::Overflow, HorizontalAlignment::Right, false, {100.0f, 30.0f}},
        {"best fit", "aaaa bbbb cccc", TextOverflow::BestFit, HorizontalAlignment::Left, true, {60.0f, 45.0f}},
        {"markup and a line break",
         "<b>a</b>b<br><size=30>c</size>",
         TextOverflow::Overflow,
         HorizontalAlignment::Right,
         false,
         {100.0f, 100.0f}},
        {"unclosed tag",
         "<color=#FF000080>aa",
         TextOverflow::Overflow,
         HorizontalAlignment::Left,
         false,
         {100.0f, 30.0f}},
        {"plain after an unclosed tag",
         "aa",
         TextOverflow::Overflow,
         HorizontalAlignment::Left,
         false,
         {100.0f, 30.0f}},
    };
    // The size limits matter to the best fit case; giving them to all the cases keeps the settings
    // equal in both passes.
    auto settingsOf = [](const Case& c)
    {
        TextSettings settings = Settings();
        settings.overflow = c.overflow;
        settings.horizontal = c.horizontal;
        settings.wrap = c.wrap;
        settings.minSize = 8.0f;
        settings.maxSize = 40.0f;
        return settings;
    };
    std::vector<engine::TextLayoutResult> first;
    for (const Case& c : cases)
    {
        first.push_back(engine::LayoutText(atlas, c.text, settingsOf(c), c.rect));
    }
    // The second pass writes each layout into this one object, so quads or values left from a
    // longer text would show up in the comparison.
    engine::TextLayoutResult kept;
    // The test reads i before lowering it, so the body sees 6 down to 0 and the unsigned index is
    // never compared after wrapping.
    for (std::size_t i = std::size(cases); i-- > 0;)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::LayoutText(atlas, c.text, settingsOf(c), c.rect, kept);
        const engine::TextLayoutResult& expected = first[i];
        EXPECT_EQ(kept.offset, expected.offset);
        EXPECT_EQ(kept.size, expected.size);
        EXPECT_EQ(kept.fontSize, expected.fontSize);
        EXPECT_EQ(kept.lineCount, expected.lineCount);
        // Stops on a different count, because the loop reads both lists with the same index.
        ASSERT_EQ(kept.quads.size(), expected.quads.size());
        for (std::size_t q = 0; q < kept.quads.size(); ++q)
        {
            EXPECT_EQ(kept.quads[q].position, expected.quads[q].position) << "glyph " << q;
            EXPECT_EQ(kept.quads[q].size, expected.quads[q].size) << "glyph " << q;
            // Comparable because both passes use one atlas, where a glyph drawn in the first pass
            // is found again in the second.
            EXPECT_EQ(kept.quads[q].uv, expected.quads[q].uv) << "glyph " << q;
            EXPECT_EQ(kept.quads[q].color, expected.quads[q].color) << "glyph " << q;
            EXPECT_EQ(kept.quads[q].page, expected.quads[q].page) << "glyph " << q;
        }
        // The result is not needed. The call runs a long, wrapped text through the measuring path
        // so that the next layout follows unrelated work.
        engine::MeasureText(atlas, "zzzzzzzz zzzzzzzz zzzzzzzz", Settings(), 30.0f);
    }
    // The unclosed colour does not reach the text laid out after it.
    EXPECT_EQ(first[6].quads.front().color, glm::vec4(1.0f));
}
} // namespace
