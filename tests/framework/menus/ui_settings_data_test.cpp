// The game's own menu settings in data/ui.
#include "engine/assets/asset_database.h"
#include "framework/menus/menu_assets.h"
#include "framework/menus/ui_settings.h"

#include <gtest/gtest.h>

namespace
{
TEST(UISettingsDataTest, GameSettingsHoldTheSixGroupsAndALayerForEach)
{
    engine::AssetDatabase assets;
    // OREBIT_SOURCE_DIR must expand to a string literal, because it is joined to the path beside
    // it at compile time.
    assets.SetRoot(OREBIT_SOURCE_DIR "/data");
    Halbrook::UI::MenuAssets::Register(assets);
    assets.Load();
    const auto& settings = assets.Get<Halbrook::UI::UISettings>(Halbrook::UI::UISettings::AssetName);
    // Vector equality checks order as well as content, so adding, renaming or moving a group in
    // the data fails here until this list follows.
    EXPECT_EQ(settings.GroupsNames(), (std::vector<std::string>{"AlwaysFront", "GameMenus", "Popups", "TutorialLayer",
                                                                "TintLayer", "BehindMenus"}));
    // One menus entry per group name, so six are expected here.
    EXPECT_EQ(settings.GroupsMenus().size(), settings.GroupsNames().size());
    EXPECT_EQ(settings.LayerNames().back(), "AlwaysFront") << "drawn over everything";
    EXPECT_FALSE(settings.LoadAllOnStart()) << "the menu service loads the groups itself, in its own order";
}
} // namespace
