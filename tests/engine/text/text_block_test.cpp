/*
 * Checks when a text block redoes its layout and what that costs the atlas. The setters store a
 * value and report whether it changed; the work waits until Layout is called with an atlas.
 * LayoutCount shows how often the block was laid out and RasterizedCount how many glyphs the atlas
 * drew, so the tests compare these two counters around each change.
 */
#include "engine/text/null/fixed_glyph_source.h"
#include "engine/text/text_block.h"

#include <gtest/gtest.h>

#include <new>

namespace
{
class TextBlockTest : public ::testing::Test
{
protected:
    engine::FixedGlyphSource source;
    // Declared after source because it is built from it: members are constructed in this order and
    // destroyed in reverse.
    engine::GlyphAtlas atlas{source, 256};
    engine::TextBlock block;
};

TEST_F(TextBlockTest, LaysOutLazilyAndOnlyAgainAfterARealChange)
{
    block.SetText("Cash 100");
    block.SetRectSize({200.0f, 40.0f});
    EXPECT_EQ(block.LayoutCount(), 0u) << "setting text must not lay out";
    EXPECT_EQ(atlas.RasterizedCount(), 0u);

    block.Layout(atlas);
    block.Layout(atlas);
    EXPECT_EQ(block.LayoutCount(), 1u);

    struct Step
    {
        const char* name;
        std::function<bool(engine::TextBlock&)> change;
        // Stands for three expectations at once: the setter's return value, the dirty flag, and
        // whether the next Layout counts.
        bool relayout;
    };
    // The steps share one block, so their order matters: the equal values repeat what was set
    // above, or the default settings, and must come before the steps that change them.
    const Step steps[] = {
        {"equal text", [](engine::TextBlock& b) { return b.SetText("Cash 100"); }, false},
        {"equal rectangle",
         [](engine::TextBlock& b) {
             return b.SetRectSize({200.0f, 40.0f});
         },
         false},
        {"equal settings", [](engine::TextBlock& b) { return b.SetSettings(engine::TextSettings{}); }, false},
        {"new text", [](engine::TextBlock& b) { return b.SetText("Cash 101"); }, true},
        {"new width",
         [](engine::TextBlock& b) {
             return b.SetRectSize({100.0f, 40.0f});
         },
         true},
        {"new size",
         [](engine::TextBlock& b)
         {
             engine::TextSettings settings;
             settings.fontSize = 30.0f;
             return b.SetSettings(settings);
         },
         true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const uint64_t before = block.LayoutCount();
        EXPECT_EQ(step.change(block), step.relayout);
        EXPECT_EQ(block.IsDirty(), step.relayout);
        // Also clears the dirty flag, so the next step starts from an up-to-date block.
        block.Layout(atlas);
        EXPECT_EQ(block.LayoutCount(), before + (step.relayout ? 1u : 0u));
    }
}

TEST_F(TextBlockTest, TextChangeRasterizesOnlyItsNewGlyphs)
{
    block.SetRectSize({400.0f, 40.0f});
    block.SetText("Cash 100");
    block.Layout(atlas);
    const uint64_t first = atlas.RasterizedCount();
    EXPECT_EQ(first, 6u) << "C a s h 1 0";

    block.SetText("Cash 1000");
    block.Layout(atlas);
    EXPECT_EQ(atlas.RasterizedCount(), first) << "no new glyph, nothing rasterized";

    block.SetText("Cash 2090");
    block.Layout(atlas);
    EXPECT_EQ(atlas.RasterizedCount(), first + 2) << "only 2 and 9 are new";

    engine::TextBlock other;
    other.SetRectSize({400.0f, 40.0f});
    other.SetText("Cash 100");
    other.Layout(atlas);
    EXPECT_EQ(atlas.RasterizedCount(), first + 2) << "a second label shares the atlas";
    // Seven quads from six atlas glyphs: the repeated 0 gets a quad of its own, the space gets
    // none.
    EXPECT_EQ(other.Layout(atlas).quads.size(), 7u);
}

TEST_F(TextBlockTest, PlainTextAndPreferredSizeFollowTheSettings)
{
    block.SetText("<b>Rank</b><br>5");
    EXPECT_EQ(block.PlainText(), "Rank\n5");
    engine::TextSettings settings;
    settings.richText = false;
    block.SetSettings(settings);
    // The text was not set again; the new settings alone change how the stored string is read.
    EXPECT_EQ(block.PlainText(), "<b>Rank</b><br>5");

    settings = engine::TextSettings{};
    settings.fontSize = 20.0f;
    block.SetSettings(settings);
    block.SetText("aaa bbb");
    block.SetRectSize({45.0f, 10.0f});
    // At size 20 one line takes 6 * 10 + 5 = 65. The rectangle is 45 wide, so the text wraps into
    // two lines of 20; its height of 10 does not limit the result.
    EXPECT_EQ(block.PreferredSize(atlas), glm::vec2(65.0f, 40.0f)) << "unwrapped width, height wrapped in 45";
}
TEST_F(TextBlockTest, AnAtlasMadeWhereADestroyedOneStoodGetsItsOwnLayout)
{
    // The same storage for both: the glyph rectangles of the first must not be drawn from the second.
    alignas(engine::GlyphAtlas) unsigned char storage[sizeof(engine::GlyphAtlas)];
    // Placement new puts both atlases at one address, so the address alone cannot tell the block
    // that its atlas was replaced.
    auto* first = new (storage) engine::GlyphAtlas(source, 256);
    block.SetText("Rank 1");
    block.SetRectSize({200.0f, 40.0f});
    block.Layout(*first);
    first->~GlyphAtlas();
    auto* place = new (storage) engine::GlyphAtlas(source, 256);
    EXPECT_EQ(place->RasterizedCount(), 0u);
    block.Layout(*place);
    EXPECT_EQ(block.LayoutCount(), 2u);
    EXPECT_GT(place->RasterizedCount(), 0u) << "the new atlas holds the glyphs the layout points at";
    place->~GlyphAtlas();
}
} // namespace
