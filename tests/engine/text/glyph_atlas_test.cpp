/*
 * Checks how glyph images are placed on texture pages and reused. A shelf packer hands out
 * rectangles within one page, and the atlas rasterizes a glyph from its source on first request,
 * stores it on a page and returns the cached entry afterwards. Pages carry a dirty rectangle and a
 * version that grow with new glyphs, and a further page is opened when one is full. The atlas
 * tests use a fixed glyph source, so box sizes and pixels are predictable.
 */
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/null/fixed_glyph_source.h"
#include "engine/text/shelf_packer.h"

#include <gtest/gtest.h>

namespace
{
using engine::FontFace;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// with width 10 and one starting at x 10 fail the test 10 < 10.
bool Overlap(const engine::AtlasRect& a, const engine::AtlasRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ShelfPackerTest, PlacesMixedSizesInsidePageWithoutOverlapUntilFull)
{
    engine::ShelfPacker packer(64, 64, 1);
    std::vector<engine::AtlasRect> placed;
    // One round asks for 1535 pixels of area and the page has 4096, so twenty rounds are sure to
    // fill it.
    const int sizes[][2] = {{10, 12}, {5, 12}, {30, 20}, {7, 3}, {64, 5}, {12, 12}, {20, 9}, {3, 30}};
    for (int round = 0; round < 20; ++round)
    {
        for (const auto& size : sizes)
        {
            const auto rect = packer.Insert(size[0], size[1]);
            if (!rect)
            {
                // A refusal does not end the round, because a smaller size may still fit where a
                // larger one did not.
                continue;
            }
            EXPECT_EQ(rect->width, size[0]);
            EXPECT_EQ(rect->height, size[1]);
            EXPECT_GE(rect->x, 0);
            EXPECT_GE(rect->y, 0);
            EXPECT_LE(rect->x + rect->width, 64);
            EXPECT_LE(rect->y + rect->height, 64);
            // Comparing each new rectangle with all earlier ones covers every pair by the end.
            for (const auto& other : placed)
            {
                EXPECT_FALSE(Overlap(*rect, other))
                    << rect->x << "," << rect->y << " overlaps " << other.x << "," << other.y;
            }
            placed.push_back(*rect);
        }
    }
    EXPECT_FALSE(packer.Insert(12, 12).has_value()) << "a full page must refuse";
    // 65 is one more than the page width, and a width of 0 has no area. Both give no rectangle.
    EXPECT_FALSE(packer.Insert(65, 1).has_value());
    EXPECT_FALSE(packer.Insert(0, 4).has_value());
}

class GlyphAtlasTest : public ::testing::Test
{
protected:
    engine::FixedGlyphSource source;
};

TEST_F(GlyphAtlasTest, GlyphIsRasterizedOnceAndMeasuringRasterizesNothing)
{
    engine::GlyphAtlas atlas(source, 64);
    atlas.Measure(FontFace::Regular, 20, U'a');
    EXPECT_EQ(atlas.RasterizedCount(), 0u);
    EXPECT_EQ(atlas.PageCount(), 0u);

    const engine::AtlasGlyph& first = atlas.Glyph(FontFace::Regular, 20, U'a');
    const engine::AtlasGlyph& again = atlas.Glyph(FontFace::Regular, 20, U'a');
    // Comparing addresses shows that both lookups return the same cached entry and not an equal
    // copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(atlas.RasterizedCount(), 1u);

    // Face and size are part of the key; a space has no ink and costs no rasterization.
    atlas.Glyph(FontFace::Bold, 20, U'a');
    atlas.Glyph(FontFace::Regular, 21, U'a');
    atlas.Glyph(FontFace::Regular, 20, U' ');
    EXPECT_EQ(atlas.RasterizedCount(), 3u);
    // Page -1 marks a glyph that has no place on a page, so callers must check it before using the
    // page number.
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 20, U' ').page, -1);
}

TEST_F(GlyphAtlasTest, PixelsUvAndDirtyRectangleDescribeTheNewGlyph)
{
    engine::GlyphAtlas atlas(source, 64);
    const engine::AtlasGlyph& a = atlas.Glyph(FontFace::Regular, 20, U'a');
    ASSERT_EQ(atlas.PageCount(), 1u);
    const engine::AtlasPage& page = atlas.Page(0);
    EXPECT_EQ(page.dirty, a.rect);
    EXPECT_EQ(page.version, 1u);
    // Texture coordinates are page fractions, x being the left edge and w the bottom one. On this
    // 64-pixel page a bottom edge at 16 would give 0.25.
    EXPECT_FLOAT_EQ(a.uv.x, a.rect.x / 64.0f);
    EXPECT_FLOAT_EQ(a.uv.w, (a.rect.y + a.rect.height) / 64.0f);
    // Pixels are stored row by row, one byte each, so the index is y times the page width plus x.
    // This reads the glyph's top left pixel.
    EXPECT_EQ(page.pixels[static_cast<size_t>(a.rect.y) * 64 + static_cast<size_t>(a.rect.x)], 255);
    EXPECT_EQ(page.pixels[static_cast<size_t>(a.rect.y + a.rect.height) * 64 + static_cast<size_t>(a.rect.x)], 0)
        << "padding row below the glyph must stay empty";

    atlas.ClearDirty(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    atlas.Glyph(FontFace::Regular, 20, U'a');
    EXPECT_TRUE(atlas.Page(0).dirty.Empty()) << "a cached glyph must not dirty the page";
    // Clearing the dirty rectangle leaves the version alone, and so does a cached lookup.
    EXPECT_EQ(atlas.Page(0).version, 1u);

    const engine::AtlasGlyph& b = atlas.Glyph(FontFace::Regular, 20, U'b');
    const engine::AtlasGlyph& c = atlas.Glyph(FontFace::Regular, 20, U'c');
    // The rectangle covers what was added since the last clear, so b and c but not a. The version
    // counts all three additions.
    EXPECT_EQ(atlas.Page(0).dirty, engine::Union(b.rect, c.rect));
    EXPECT_EQ(atlas.Page(0).version, 3u);
    EXPECT_THROW(atlas.Page(1), engine::OutOfRangeError);
}

TEST_F(GlyphAtlasTest, FullPageOpensAnotherAndOversizedGlyphIsSkippedWithWarning)
{
    engine::GlyphAtlas atlas(source, 16);
    // Size 10 gives 3x5 boxes; with padding a 16-pixel page holds two shelves of four, so 26 letters need 4 pages.
    for (char32_t c = U'a'; c <= U'z'; ++c)
    {
        atlas.Glyph(FontFace::Regular, 10, c);
    }
    // Four letters of width 3 plus 1 padding fill the 16 pixels across, and a third shelf of
    // height 5 would not fit below two. At eight letters a page, three pages hold 24 and the last
    // two letters open the fourth.
    EXPECT_EQ(atlas.PageCount(), 4u);
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 10, U'z').page, static_cast<int>(atlas.PageCount()) - 1);

    engine::LogCapture capture;
    // Echo is turned off only around the lookup that is expected to warn. The capture still
    // receives the message.
    engine::Log::SetEcho(false);
    const engine::AtlasGlyph& huge = atlas.Glyph(FontFace::Regular, 80, U'a');
    engine::Log::SetEcho(true);
    EXPECT_EQ(huge.page, -1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "larger than an atlas page"));
}

TEST_F(GlyphAtlasTest, RequestedSizesRoundToWholePixels)
{
    struct Case
    {
        float requested;
        int expected;
    };
    // A half rounds up, so 24.5 becomes 25. Results are held between 1 and 1024, which is why 0.2
    // and -3 both give 1 and 5000 gives 1024.
    const Case cases[] = {{24.0f, 24}, {24.4f, 24}, {24.5f, 25}, {0.2f, 1}, {-3.0f, 1}, {5000.0f, 1024}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(engine::GlyphAtlas::PixelSize(c.requested), c.expected);
    }
}
} // namespace
