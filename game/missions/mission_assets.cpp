/*
 * Makes mission records loadable under their type tag and, once they are loaded, hands them to a
 * configuration without its own list.
 */
#include "game/missions/mission_assets.h"

#include "game/config/game_config.h"
#include "game/missions/mission_definition.h"

namespace Dravik::Data::Missions
{
void MissionAssets::Register(engine::AssetDatabase& database)
{
    database.Factory().Register<MissionDefinition>("MissionData");
    database.AddFamily("missions", "MissionData");
}

void MissionAssets::Bind(const engine::AssetDatabase& database, GameConfig& config)
{
    // A list already set in the configuration wins; the family is only a fallback.
    if (config.Missions().empty())
    {
        config.SetMissions(database.All<MissionData>());
    }
}
} // namespace Dravik::Data::Missions
