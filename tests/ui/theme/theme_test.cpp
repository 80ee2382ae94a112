// The theme's picture glyphs: the screens draw designer-data pictures through them, so a missing family must fall
// back instead of showing nothing, and a bad code point must stop the load naming the field.
#include "engine/core/errors.h"
#include "ui/theme/theme.h"

#include <gtest/gtest.h>

namespace
{
using Dravik::UI::Theme;

TEST(ThemeTest, IconGlyphsFallFromThePictureToItsFamilyToUnknown)
{
    const Theme theme = Theme::FromJson(nlohmann::json::parse(R"({"icons": {
        "unknown": "F128", "ore_*": "F1B3", "ore_lumenite": "F0EB", "item_*": "F085"}})"));
    struct Case
    {
        const char* picture;
        char32_t glyph;
    };
    const Case cases[] = {
        {"ore_lumenite", 0xF0EB}, // its own entry wins over the family
        {"ore_rustite", 0xF1B3},  // the family
        {"item_bolt", 0xF085},
        {"alloy_plate", 0xF128}, // no family: unknown
        {"ore", 0xF128},         // no separator, so no family
        {"", 0xF128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(theme.IconGlyph(c.picture), Theme::Utf8(c.glyph));
    }
    // Without an unknown entry an unlisted picture draws nothing rather than a wrong glyph.
    EXPECT_EQ(Theme::FromJson(nlohmann::json::object()).IconGlyph("ore_rustite"), "");
}

TEST(ThemeTest, ABadIconCodePointNamesItsField)
{
    for (const char* bad : {R"({"icons": {"ore_*": "zz"}})", R"({"icons": {"ore_*": 12}})",
                            R"({"icons": {"ore_*": ""}})", R"({"icons": {"ore_*": "110000"}})"})
    {
        SCOPED_TRACE(bad);
        try
        {
            Theme::FromJson(nlohmann::json::parse(bad));
            ADD_FAILURE() << "accepted";
        }
        catch (const engine::DataError& e)
        {
            EXPECT_NE(std::string(e.what()).find("icons.ore_*"), std::string::npos) << e.what();
        }
    }
}

TEST(ThemeTest, TheGameDataNamesAGlyphForEveryPictureFamily)
{
    const Theme theme = Theme::Load(OREBIT_SOURCE_DIR "/data/ui/theme.json");
    for (const char* picture : {"ore_rustite", "alloy_cobaltplate", "item_bolt", "building_smelter", "no_such"})
    {
        SCOPED_TRACE(picture);
        EXPECT_FALSE(theme.IconGlyph(picture).empty());
    }
    EXPECT_NE(theme.IconGlyph("building_smelter"), theme.IconGlyph("building_crafter"));
}
} // namespace
