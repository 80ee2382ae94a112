/*
 * Sets up the designer data in two phases. The first gives the database each module's types and
 * families; the second, run once records are loaded, fetches the configuration, binds missions and
 * the tutorial to it and fills its research and boost lists if they are still empty. One
 * configuration object passes through the whole second phase and is returned by reference.
 */
#include "game/setup/game_assets.h"

#include "framework/sound/sound_assets.h"
#include "game/boosts/boost_assets.h"
#include "framework/menus/menu_assets.h"
#include "game/config/game_config.h"
#include "game/config/game_data_assets.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/research/research_data.h"
#include "game/missions/mission_assets.h"
#include "game/research/research_tree.h"
#include "game/tutorial/tutorial_assets.h"

namespace Dravik::Setup
{
void GameAssets::Register(engine::AssetDatabase& database)
{
    Data::GameDataAssets::Register(database);
    // Each module's types enter the factory before its families are added; keep that order within
    // the pair.
    Data::Research::ResearchTree::RegisterTypes(database.Factory());
    Data::Research::ResearchTree::AddFamilies(database);
    Data::Boosts::BoostAssets::RegisterTypes(database.Factory());
    Data::Boosts::BoostAssets::AddFamilies(database);
    Data::Missions::MissionAssets::Register(database);
    Tutorial::TutorialAssets::RegisterTypes(database.Factory());
    Tutorial::TutorialAssets::AddFamilies(database);
    Halbrook::UI::MenuAssets::Register(database);
    SoundSystem::SoundAssets::Register(database);
}

Data::GameConfig& GameAssets::Bind(engine::AssetDatabase& database)
{
    // Fetched first because every later step works on it. If this throws, nothing has been bound
    // yet.
    Data::GameConfig& config = Data::GameDataAssets::Config(database);
    Data::Missions::MissionAssets::Bind(database, config);
    Tutorial::TutorialAssets::Bind(database, config);
    // A configuration that names no research nodes or boosts takes the families' records in load order.
    if (config.Research().empty())
    {
        // A configuration that names even one node keeps its own list: with three records loaded
        // and one named, the list stays at one.
        config.SetResearch(database.All<Data::Research::ResearchData>());
    }
    if (config.Boosts().empty())
    {
        config.SetBoosts(database.All<Data::Boosts::BoostData>());
    }
    return config;
}
} // namespace Dravik::Setup
