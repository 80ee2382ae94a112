/*
 * Runs the SDL glyph source on real font files and checks the metrics, ink, kerning and fallback
 * it reports, then the atlas and layout that draw from it. One source is built for the whole suite
 * and shared by its tests, while each atlas is local to its test so that raster counts start at
 * zero. The last test builds its own source from broken paths, so it stays outside the fixture.
 */
#include "engine/core/log.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace
{
using engine::FontFace;

// The start value 0 is an int, so the 8-bit coverage values are summed as int and do not wrap at
// 255.
int InkSum(const engine::GlyphBitmap& bitmap) { return std::accumulate(bitmap.alpha.begin(), bitmap.alpha.end(), 0); }

class SdlGlyphSourceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { source = new engine::SdlGlyphSource(); }
    static void TearDownTestSuite()
    {
        delete source;
        source = nullptr;
    }
    static engine::SdlGlyphSource* source;
};
engine::SdlGlyphSource* SdlGlyphSourceTest::source = nullptr;

TEST_F(SdlGlyphSourceTest, PackagedFontsOpenAndDrawTextIconsAndBold)
{
    ASSERT_TRUE(source->Problems().empty()) << source->Problems().front();
    const engine::FontMetrics metrics = source->Metrics(FontFace::Regular, 24);
    EXPECT_GT(metrics.ascent, 0);
    // Descent is negative below the baseline, so ascent minus descent is the full extent: 22 and
    // -6 would give 28.
    EXPECT_LT(metrics.descent, 0);
    EXPECT_GE(metrics.lineHeight, metrics.ascent - metrics.descent);

    struct Case
    {
        const char* name;
        FontFace face;
        char32_t codePoint;
    };
    const Case cases[] = {
        {"letter", FontFace::Regular, U'A'},        {"descender", FontFace::Regular, U'g'},
        {"accented", FontFace::Regular, U'\u00C5'}, {"bold", FontFace::Bold, U'm'},
        {"first icon", FontFace::Regular, 0xF000},  {"icon in bold text", FontFace::Bold, 0xF0C0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const engine::GlyphMetrics glyph = source->Glyph(c.face, 24, c.codePoint);
        const engine::GlyphBitmap bitmap = source->Rasterize(c.face, 24, c.codePoint);
        EXPECT_GT(glyph.advance, 0);
        // These two stop the test on a mismatch, because the row check below walks alpha by the
        // bitmap's dimensions.
        ASSERT_EQ(bitmap.width, glyph.width);
        ASSERT_EQ(bitmap.height, glyph.height);
        EXPECT_EQ(bitmap.alpha.size(), static_cast<size_t>(glyph.width * glyph.height));
        // The cut-out must hold the ink: its first and last rows both have coverage.
        const auto row = [&](int y)
        {
            return std::any_of(bitmap.alpha.begin() + y * bitmap.width, bitmap.alpha.begin() + (y + 1) * bitmap.width,
                               [](uint8_t a) { return a > 0; });
        };
        EXPECT_TRUE(row(0));
        EXPECT_TRUE(row(bitmap.height - 1));
    }
    // bearingY is the ink's height above the baseline. With a bearing of 13 and a height of 18,
    // five rows would lie below it.
    EXPECT_LT(source->Glyph(FontFace::Regular, 24, U'g').bearingY, source->Glyph(FontFace::Regular, 24, U'g').height)
        << "a descender reaches below the baseline";
    EXPECT_GT(InkSum(source->Rasterize(FontFace::Bold, 24, U'l')),
              InkSum(source->Rasterize(FontFace::Regular, 24, U'l')))
        << "bold must use the heavier face";
    EXPECT_NE(source->Glyph(FontFace::Regular, 24, 0xF000).advance,
              source->Glyph(FontFace::Regular, 24, engine::kReplacementCharacter).advance)
        << "icon code points must come from the icon font";
}

TEST_F(SdlGlyphSourceTest, KerningAppliesWithinOneFontOnly)
{
    EXPECT_LT(source->Kerning(FontFace::Regular, 24, U'T', U'o'), 0);
    // T comes from the text font and 0xF000 from the icon font, so the pair has no common kerning
    // and must give 0.
    EXPECT_EQ(source->Kerning(FontFace::Regular, 24, U'T', 0xF000), 0);

    engine::GlyphAtlas atlas(*source);
    engine::TextSettings settings;
    settings.fontSize = 24.0f;
    const float kerned = engine::MeasureText(atlas, "To", settings).x;
    // The plain sum of advances is the width without kerning; a smaller measured width shows that
    // the layout applies the pair's kerning too.
    const float apart = static_cast<float>(source->Glyph(FontFace::Regular, 24, U'T').advance +
                                           source->Glyph(FontFace::Regular, 24, U'o').advance);
    EXPECT_LT(kerned, apart);
}

TEST_F(SdlGlyphSourceTest, MissingGlyphDrawsReplacementMark)
{
    // U+0378 is not assigned in Unicode, so the source has to fall back to the replacement mark.
    const char32_t unassigned = 0x0378;
    EXPECT_EQ(source->Glyph(FontFace::Regular, 24, unassigned).advance,
              source->Glyph(FontFace::Regular, 24, engine::kReplacementCharacter).advance);
    EXPECT_GT(InkSum(source->Rasterize(FontFace::Regular, 24, unassigned)), 0);
}

TEST_F(SdlGlyphSourceTest, RealFontAtlasReusesGlyphsAcrossLayouts)
{
    engine::GlyphAtlas atlas(*source);
    engine::TextSettings settings;
    settings.fontSize = 24.3f; // drawn at 24, shares the cache with 24
    engine::LayoutText(atlas, "Ore 1,250 \xEF\x80\x80", settings, {400.0f, 60.0f});
    const uint64_t first = atlas.RasterizedCount();
    EXPECT_EQ(first, 9u) << "O r e 1 , 2 5 0 and the icon; spaces cost nothing";

    settings.fontSize = 24.0f;
    engine::LayoutText(atlas, "Ore 1,250 \xEF\x80\x80", settings, {400.0f, 60.0f});
    EXPECT_EQ(atlas.RasterizedCount(), first);
    // Only the last digit differs from the text before, and 7 is the one glyph the atlas has not
    // drawn yet.
    engine::LayoutText(atlas, "Ore 1,257 \xEF\x80\x80", settings, {400.0f, 60.0f});
    EXPECT_EQ(atlas.RasterizedCount(), first + 1);
}

TEST(SdlGlyphSourceMissingFileTest, MissingFontIsReportedAndTextIsBlankNotACrash)
{
    // The capture has to exist before the source is built, since the error is logged during
    // construction.
    engine::LogCapture capture;
    engine::Log::SetEcho(false);
    engine::FontFiles files = engine::FontFiles::Default();
    // The bold path keeps its default, which is why two problems are expected below and bold text
    // still gives quads.
    files.regular = "/nonexistent/Missing.ttf";
    files.icons = "/nonexistent/Icons.ttf";
    engine::SdlGlyphSource broken(files);
    engine::Log::SetEcho(true);

    ASSERT_EQ(broken.Problems().size(), 2u);
    EXPECT_NE(broken.Problems()[0].find("/nonexistent/Missing.ttf"), std::string::npos);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "/nonexistent/Icons.ttf"));

    engine::GlyphAtlas atlas(broken);
    engine::TextSettings settings;
    const auto regular = engine::LayoutText(atlas, "abc \xEF\x80\x80", settings, {200.0f, 50.0f});
    EXPECT_TRUE(regular.quads.empty());
    settings.bold = true; // the bold file is still there
    const auto bold = engine::LayoutText(atlas, "abc", settings, {200.0f, 50.0f});
    EXPECT_EQ(bold.quads.size(), 3u);
}
} // namespace
