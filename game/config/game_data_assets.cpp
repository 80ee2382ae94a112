/*
 * Teaches an asset database how to build the game's designer data and then finds the central
 * configuration in it. Type tags tell the factory which class to create for a record, and families
 * tell the database which groups of records exist and which tag they use by default. Register does
 * both steps on one database and has to run before the designer data is loaded. Config is for
 * afterwards, when the loaded assets can be searched.
 */
#include "game/config/game_data_assets.h"

#include "game/data/astronauts/common_astronaut.h"
#include "game/data/astronauts/epic_astronaut.h"
#include "game/data/astronauts/legendary_astronaut.h"
#include "game/data/astronauts/rare_astronaut.h"
#include "game/data/astronauts/super_legendary_astronaut.h"
#include "game/data/store/ship_product_data.h"

namespace Dravik::Data
{
// A tag is the text that records use to name their class, so renaming one here breaks existing
// data. The five rarity classes are registered one by one, since an astronaut record must name a
// concrete class.
void GameDataAssets::RegisterTypes(engine::AssetFactory& factory)
{
    factory.Register<OreData>("OreData");
    factory.Register<AlloyData>("AlloyData");
    factory.Register<ItemData>("ItemData");
    factory.Register<DepositData>("DepositData");
    factory.Register<PlanetData>("PlanetData");
    factory.Register<ShipData>("ShipData");
    factory.Register<Astronauts::CommonAstronaut>("CommonAstronaut");
    factory.Register<Astronauts::RareAstronaut>("RareAstronaut");
    factory.Register<Astronauts::EpicAstronaut>("EpicAstronaut");
    factory.Register<Astronauts::LegendaryAstronaut>("LegendaryAstronaut");
    factory.Register<Astronauts::SuperLegendaryAstronaut>("SuperLegendaryAstronaut");
    factory.Register<Crates::CrateData>("CrateData");
    factory.Register<DailyRewards::DailyRewardData>("DailyRewardData");
    factory.Register<Notifications::NotificationData>("NotificationData");
    factory.Register<Store::CurrencyProductData>("CurrencyProductData");
    factory.Register<Store::AstronautProductData>("AstronautProductData");
    factory.Register<Store::FreeRelicsProductData>("FreeRelicsProductData");
    factory.Register<Store::NoAdsData>("NoAdsData");
    factory.Register<Store::SciencePointsProductData>("SciencePointsProductData");
    factory.Register<Store::ShipProductData>("ShipProductData");
    factory.Register<Store::PackageProductData>("PackageProductData");
    factory.Register<Store::SLAstronautPackageData>("SLAstronautPackageData");
    factory.Register<GameConfig>("GameConfig");
}

void GameDataAssets::AddFamilies(engine::AssetDatabase& database)
{
    database.AddFamily("ores", "OreData");
    database.AddFamily("alloys", "AlloyData");
    database.AddFamily("items", "ItemData");
    database.AddFamily("deposits", "DepositData");
    database.AddFamily("planets", "PlanetData");
    database.AddFamily("ships", "ShipData");
    database.AddFamily("astronauts"); // the kind is the rarity class, so every record names its type
    database.AddFamily("crates", "CrateData");
    database.AddFamily("daily_rewards", "DailyRewardData");
    database.AddFamily("notifications", "NotificationData");
    database.AddFamily("store"); // every product names its type
    database.AddFamily("game_config", "GameConfig");
}

// Uses the database's own factory, so the tags that the families refer to are known to the same
// database.
void GameDataAssets::Register(engine::AssetDatabase& database)
{
    RegisterTypes(database.Factory());
    AddFamilies(database);
}

// Returns the first match, so further GameConfig assets are ignored. The reference is mutable even
// though the database is const, which lets callers apply remote values to it.
GameConfig& GameDataAssets::Config(const engine::AssetDatabase& database)
{
    std::vector<GameConfig*> configs = database.All<GameConfig>();
    if (configs.empty())
    {
        throw engine::MissingKeyError("the designer data holds no GameConfig asset");
    }
    return *configs.front();
}
} // namespace Dravik::Data
