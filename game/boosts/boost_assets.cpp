/*
 * Connects the type tag in a boost record to the class built for it, and names the data family
 * those records come from. The tags are plain strings, so renaming a class keeps existing records
 * readable as long as its string stays.
 */
#include "game/boosts/boost_assets.h"

#include "engine/assets/asset_database.h"
#include "game/boosts/cash_boost.h"
#include "game/boosts/deposit_boost.h"
#include "game/boosts/idle_time_boost.h"
#include "game/boosts/mining_boost.h"
#include "game/boosts/production_boost.h"
#include "game/boosts/time_boost.h"

namespace Dravik::Data::Boosts
{
void BoostAssets::RegisterTypes(engine::AssetFactory& factory)
{
    factory.Register<CashBoost>("CashBoost");
    factory.Register<DepositBoost>("DepositBoost");
    factory.Register<IdleTimeBoost>("IdleTimeBoost");
    factory.Register<MiningBoost>("MiningBoost");
    factory.Register<ProductionBoost>("ProductionBoost");
    factory.Register<TimeBoost>("TimeBoost");
}

void BoostAssets::AddFamilies(engine::AssetDatabase& database) { database.AddFamily("boosts"); }
} // namespace Dravik::Data::Boosts
