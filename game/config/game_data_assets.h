// Wires the asset database for the game's designer data: every definition type tag and every family under data/.
#pragma once

#include "engine/assets/asset_database.h"
#include "game/config/game_config.h"

namespace Dravik::Data
{
class GameDataAssets
{
public:
    // Type tags are the class names ("OreData", "CommonAstronaut", ...). Families (data/<family>.json or folder):
    // "ores", "alloys", "items", "deposits", "planets", "ships", "astronauts", "crates", "daily_rewards",
    // "notifications", "store", "game_config". The research, boost, mission and tutorial families are added by
    // their systems' registration.
    static void RegisterTypes(engine::AssetFactory& factory);
    static void AddFamilies(engine::AssetDatabase& database);
    static void Register(engine::AssetDatabase& database);

    // The one "GameConfig" asset; throws MissingKeyError when the data has none.
    static GameConfig& Config(const engine::AssetDatabase& database);
};
} // namespace Dravik::Data
