// Wires the mission definitions into the asset database: the "missions" family of MissionData records.
#pragma once

#include "engine/assets/asset_database.h"

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Data::Missions
{
class MissionAssets
{
public:
    // Registers the type tag "MissionData" and the family "missions" (data/missions.json or data/missions/).
    static void Register(engine::AssetDatabase& database);
    // After loading: a configuration that lists no missions gets the family's records in load order.
    static void Bind(const engine::AssetDatabase& database, GameConfig& config);
};
} // namespace Dravik::Data::Missions
