// The game's own content in data/: every reference resolves, the counts and the names the remote keys need hold,
// and every display name has an English text.
#include "engine/assets/asset_database.h"
#include "engine/device/remote_config_memory.h"
#include "game/boosts/boost_assets.h"
#include "game/config/deposit_data_check.h"
#include "game/config/game_data_assets.h"
#include "game/config/remote_defaults.h"
#include "game/data/crates/crate_data_check.h"
#include "game/data/store/ship_product_data.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <typeinfo>

namespace
{
using namespace Dravik::Data;

// Loads the real content once for the whole suite. The tests share one database and one
// configuration, so a value changed by a test stays changed for those that run after it.
class DataCheckTest : public ::testing::Test
{
protected:
    // Types and families must be registered before Load, which reads and binds everything in one
    // go. A broken reference therefore stops the suite here, before a single rule is checked.
    static void SetUpTestSuite()
    {
        database = new engine::AssetDatabase();
        database->SetRoot(engine::AssetDatabase::DefaultRoot());
        GameDataAssets::Register(*database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database->Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(*database);
        database->Load(); // every reference binds or this throws, naming the file and field
        // Display names are looked up as keys in this file. Malformed JSON makes parse throw,
        // which also ends the suite setup.
        std::ifstream file(engine::AssetDatabase::DefaultRoot() / "locales" / "en" / "GameData.json");
        english = nlohmann::json::parse(file);
    }
    // The configuration belongs to the database, so references obtained from Config end here too.
    static void TearDownTestSuite() { delete database; }

    static GameConfig& Config() { return GameDataAssets::Config(*database); }
    // A non-fatal check, so one run lists every missing text instead of stopping at the first.
    static void ExpectText(const std::string& key)
    {
        EXPECT_TRUE(english.contains(key)) << "no English text for \"" << key << "\"";
    }

    // Static because the test framework creates a new fixture object for each test, while the
    // loaded content has to outlive them.
    static engine::AssetDatabase* database;
    static nlohmann::json english;
};
engine::AssetDatabase* DataCheckTest::database = nullptr;
nlohmann::json DataCheckTest::english;

// Lists that may grow are held to a minimum, so adding content does not break the test. Lists tied
// to a fixed set, such as the crate pictures and radar towers, must match exactly.
TEST_F(DataCheckTest, ListsHoldTheCountsOfAPlayableGameWithoutGaps)
{
    const GameConfig& config = Config();
    EXPECT_GE(config.Ores().size(), 8u);
    EXPECT_GE(config.Alloys().size(), 6u);
    EXPECT_GE(config.Items().size(), 8u);
    EXPECT_GE(config.Planets().size(), 3u);
    EXPECT_GE(config.Ships().size(), 3u);
    EXPECT_GE(config.DailyRewards().size(), 7u);
    ASSERT_NE(config.OutOfPowerNotificationData(), nullptr);
    ASSERT_NE(config.SevenDaysAwayNotification(), nullptr);
    ASSERT_EQ(config.CrateImages().size(), 3u) << "one crate picture per crate rarity";
    EXPECT_EQ(config.RadarTowers().size(), 3u);
    EXPECT_FALSE(config.AstronautUpgradeConfig().empty());
    EXPECT_TRUE(config.UseRemoteConfigValues()) << "development builds must run on the same economy";
    // Walks the ore list for empty slots, which the size check alone would let through.
    for (OreData* ore : config.Ores())
    {
        ASSERT_NE(ore, nullptr);
    }
}

TEST_F(DataCheckTest, EveryDepositHasItsPriceAndRateInTheDefaults)
{
    // Comparing with an empty list makes a failure print the missing keys by name.
    EXPECT_EQ(DepositDataCheck::MissingRemoteKeys(Config(), RemoteDefaults::Build()), std::vector<std::string>{})
        << "a deposit without these keys costs 0 and mines 0";
}

// The names matter beyond display: the remote keys for price and mining rate end in them. Position
// 0 must be called 1 and position 39 must be called 40.
TEST_F(DataCheckTest, DepositsAreNamedOneToFortyOverAtLeastEightTiers)
{
    const auto& deposits = Config().Deposits();
    ASSERT_EQ(deposits.size(), 40u);
    EXPECT_EQ(deposits.front()->Level(), 0) << "a new game starts at tier 0 and places the deposits of that tier";
    std::set<int> tiers;
    // Starts at the tier a new game begins with. Neighbouring deposits may share a tier, but a
    // later one may not fall back to a lower tier.
    int lastTier = 0;
    for (size_t i = 0; i < deposits.size(); ++i)
    {
        const DepositData& deposit = *deposits[i];
        SCOPED_TRACE(deposit.Name());
        EXPECT_EQ(deposit.Name(), std::to_string(i + 1));
        EXPECT_GE(deposit.Level(), lastTier) << "tiers rise along the list";
        lastTier = deposit.Level();
        tiers.insert(deposit.Level());
        EXPECT_GT(deposit.Distance(), 0.0f);
        EXPECT_GT(deposit.Size(), 0.0f);
        ASSERT_FALSE(deposit.Ores().empty());
        // The yields are shares of one whole. Their sum may stay below 1 but not exceed it.
        float share = 0.0f;
        for (const OreYieldData& yield : deposit.Ores())
        {
            ASSERT_NE(yield.Ore(), nullptr);
            EXPECT_GT(yield.Yield(), 0.0f);
            share += yield.Yield();
        }
        // The small margin absorbs float rounding when shares that should total exactly 1 are
        // added up.
        EXPECT_LE(share, 1.0001f);
        for (const AngleRange& range : deposit.AngleRanges())
        {
            EXPECT_GE(range.min, 0.0f);
            EXPECT_LE(range.max, 360.0f);
        }
    }
    // Counts distinct tiers, since forty deposits could rise correctly and still sit on just a
    // few.
    EXPECT_GE(tiers.size(), 8u);
}

// Guards against recipes that could not be made when they unlock. An alloy may use ores alone; an
// item may use ores, any alloy, or an item listed before it.
TEST_F(DataCheckTest, RecipesConsumeOnlyWhatComesBeforeThemAndUnlockInPriceOrder)
{
    const GameConfig& config = Config();
    // Sets of base class pointers let an ingredient be looked up by identity, whichever kind of
    // definition it is.
    std::set<const IngredientData*> ores(config.Ores().begin(), config.Ores().end());
    std::set<const IngredientData*> alloys(config.Alloys().begin(), config.Alloys().end());
    struct Family
    {
        const char* name;
        const std::vector<RecipeData*>& recipes;
        bool itemsMayUseRecipes;
    };
    for (const Family& family : {Family{"alloys", config.Alloys(), false}, Family{"items", config.Items(), true}})
    {
        SCOPED_TRACE(family.name);
        // Below any valid cost, so a first recipe that costs 0 still passes. Equal costs in a row
        // are accepted.
        float lastCost = -1.0f;
        // Begins empty for each family and grows along the list, so it holds just the recipes
        // already passed.
        std::set<const IngredientData*> earlier;
        for (const RecipeData* recipe : family.recipes)
        {
            SCOPED_TRACE(recipe->AssetName());
            EXPECT_GE(recipe->Cost(), lastCost);
            lastCost = recipe->Cost();
            EXPECT_GT(recipe->BaseTime(), 0.0f);
            EXPECT_GT(recipe->Value(), 0.0);
            ASSERT_FALSE(recipe->Ingredients().empty());
            for (const IngredientQuantityData& row : recipe->Ingredients())
            {
                const IngredientData* ingredient = row.Ingredient();
                ASSERT_NE(ingredient, nullptr);
                EXPECT_GE(row.BaseQuantity(), 1u);
                bool allowed = ores.count(ingredient) ||
                               (family.itemsMayUseRecipes && (alloys.count(ingredient) || earlier.count(ingredient)));
                EXPECT_TRUE(allowed) << ingredient->AssetName() << " is not made before " << recipe->AssetName();
            }
            // Added after the ingredients were checked. Inserting it earlier would let an item
            // list itself as an ingredient.
            earlier.insert(recipe);
        }
    }
}

TEST_F(DataCheckTest, AstronautsAreNamedOneToTwentyOverTheFiveRaritiesWithFullTraitArrays)
{
    const auto& astronauts = Config().Astronauts();
    ASSERT_EQ(astronauts.size(), 20u);
    std::set<Astronauts::RarityType> rarities;
    for (size_t i = 0; i < astronauts.size(); ++i)
    {
        Astronauts::AstronautData& astronaut = *astronauts[i];
        SCOPED_TRACE(astronaut.AssetName());
        EXPECT_EQ(astronaut.AssetName(), "Astronaut" + std::to_string(i + 1));
        rarities.insert(astronaut.Rarity());
        // The rates are derived from the traits by this call, so it has to come before they are
        // read. It changes the astronaut, which is why the reference is not const.
        astronaut.UpdateAstronautData();
        // One positive stat is enough, as an astronaut may specialise and leave the other two at
        // zero.
        EXPECT_TRUE(astronaut.MiningRate() > 0 || astronaut.ShipSpeed() > 0 || astronaut.CargoSize() > 0);
        ExpectText(astronaut.Name());
    }
    // Collected over the whole list, so the test demands that all five rarities occur, not how
    // many astronauts each has.
    EXPECT_EQ(rarities.size(), 5u);
}

// Checks the link between content and remote values from both ends. Deposits and astronauts are
// walked to find their keys, while the relic keys are walked to find a pack that would receive
// them. A key without a pack would be a setting with no effect.
TEST_F(DataCheckTest, EveryKeyedRemoteDefaultReachesADefinitionAndEveryDefinitionHasItsKeys)
{
    const GameConfig& config = Config();
    engine::RemoteConfigMap defaults = RemoteDefaults::Build();
    for (const DepositData* deposit : config.Deposits())
    {
        EXPECT_TRUE(defaults.count("DepositCost" + deposit->Name())) << deposit->Name();
        EXPECT_TRUE(defaults.count("BaseMineRate" + deposit->Name())) << deposit->Name();
    }
    for (const Astronauts::AstronautData* astronaut : config.Astronauts())
    {
        EXPECT_TRUE(defaults.count("CostOf" + astronaut->AssetName())) << astronaut->AssetName();
        EXPECT_TRUE(defaults.count("StrengthOf" + astronaut->AssetName())) << astronaut->AssetName();
    }
    std::vector<std::string> crates;
    for (const Crates::CrateData* crate : config.Crates())
    {
        crates.push_back(crate->Name());
    }
    // Compares the order as well as the names.
    EXPECT_EQ(crates, (std::vector<std::string>{"CommonCrate", "EpicCrate", "LegendaryCrate"}));

    // Relic packs reached by the store values: on their own, or inside a package.
    std::set<std::string> reached;
    // Packs in this list are taken whatever their currency, unlike those inside packages, which
    // are filtered below.
    for (const Store::CurrencyProductData* pack : config.CurrencyProduct())
    {
        reached.insert(pack->AssetName());
    }
    auto collect = [&](const std::vector<engine::AssetRef<Store::SingleProductData>>& products)
    {
        for (const auto& product : products)
        {
            // typeid asks for exactly this class, so a type derived from it is not counted. The
            // match also makes the static_cast valid, and the currency is read only after it.
            if (typeid(*product.Get()) == typeid(Store::CurrencyProductData) &&
                static_cast<Store::CurrencyProductData*>(product.Get())->CurrencyType() == Store::CurrencyType::Relics)
            {
                reached.insert(product.Name());
            }
        }
    };
    for (const Store::PackageProductData* package : config.PackagesProduct())
    {
        collect(package->Products());
    }
    for (const Store::SLAstronautPackageData* package : config.SLAstronautProduct())
    {
        collect(package->Products());
    }
    // Each name is both an asset name and a remote key, so renaming a pack in the data without
    // changing its default breaks the link and fails here.
    for (const char* key : {"SmallPackOfRelics", "PileOfRelics", "LargePackOfRelics", "HugePackOfRelics",
                            "MassivePackOfRelics", "GalacticPackOfRelics", "RelicsStarterPackI", "RelicsStarterPackII",
                            "RelicsStarterPackIII", "RelicsEpicPackI", "RelicsEpicPackII", "RelicsLegendaryPackI",
                            "RelicsLegendaryPackII", "RelicsAstroPackI", "RelicsAstroPackII", "RelicsAstroPackIII"})
    {
        EXPECT_TRUE(reached.count(key)) << "no relic pack named " << key << " is reachable from the store lists";
        EXPECT_TRUE(defaults.count(key));
    }
    EXPECT_FALSE(config.FreeRelicsProduct().empty());
    EXPECT_FALSE(config.NoAdsProduct().empty());
}

// Position 0 must be day 1, position 1 day 2, and so on, which rules out gaps, repeats and wrong
// order in a single comparison.
TEST_F(DataCheckTest, DailyRewardsRunFromDayOneWithoutGapsAndClaimSomething)
{
    const auto& days = Config().DailyRewards();
    for (size_t i = 0; i < days.size(); ++i)
    {
        SCOPED_TRACE(days[i]->Name());
        EXPECT_EQ(days[i]->Day(), static_cast<int>(i + 1));
        // Fatal, because the next line reads the amount through this pointer.
        ASSERT_NE(days[i]->Reward(), nullptr);
        EXPECT_GT(days[i]->Reward()->Amount(), 0);
    }
}

// Covers ores, recipes, planets, ships, store products and notification texts. Astronaut names are
// checked in the astronaut test, next to their other rules.
TEST_F(DataCheckTest, EveryDisplayNameHasAnEnglishText)
{
    const GameConfig& config = Config();
    for (const OreData* ore : config.Ores())
    {
        ExpectText(ore->Name());
    }
    for (const RecipeData* recipe : config.Alloys())
    {
        ExpectText(recipe->Name());
    }
    for (const RecipeData* recipe : config.Items())
    {
        ExpectText(recipe->Name());
    }
    for (const PlanetData* planet : config.Planets())
    {
        ExpectText(planet->Name());
    }
    for (const ShipData* ship : config.Ships())
    {
        ExpectText(ship->Name());
    }
    for (const Store::PackageProductData* package : config.PackagesProduct())
    {
        ExpectText(package->Name());
    }
    for (const Store::CurrencyProductData* pack : config.CurrencyProduct())
    {
        ExpectText(pack->Name());
    }
    ExpectText(config.OutOfPowerNotificationData()->Title());
    ExpectText(config.SevenDaysAwayNotification()->Description());
}

// Goes one step further than looking for keys: the defaults are applied and the resulting values
// read back, so a default of 0 is caught as well.
TEST_F(DataCheckTest, TheDefaultsGiveEveryDepositAndCrateAPriceAndEveryAstronautAStrength)
{
    engine::RemoteConfigMemory remote;
    RemoteDefaults::Install(remote);
    GameConfig& config = Config();
    // Writes into the suite's shared configuration, so tests that run later see these values in
    // place of the loaded ones.
    config.ApplyRemoteConfigValues(remote, false);
    for (const DepositData* deposit : config.Deposits())
    {
        EXPECT_GT(deposit->Cost(), 0.0f) << deposit->Name();
        EXPECT_GT(deposit->BaseMineRate(), 0.0f) << deposit->Name();
    }
    for (const Crates::CrateData* crate : config.Crates())
    {
        EXPECT_GT(crate->Cost(), 0) << crate->Name();
        // Equal bounds are fine, but a minimum above the maximum would leave no range to draw
        // from.
        EXPECT_LE(crate->Ores().min, crate->Ores().max) << crate->Name();
    }
    for (const Astronauts::AstronautData* astronaut : config.Astronauts())
    {
        EXPECT_GT(astronaut->Cost(), 0) << astronaut->AssetName();
    }
    for (const Store::CurrencyProductData* pack : config.CurrencyProduct())
    {
        EXPECT_GT(pack->Amount(), 0) << pack->AssetName();
    }
}
// Hands the installed defaults straight to the check and does not apply them to the configuration,
// so it gives the same answer whether or not another test applied them first.
TEST_F(DataCheckTest, EveryCrateGivesSomethingOnEachBoostCardAndReachesEveryAstronautRow)
{
    engine::RemoteConfigMemory remote;
    RemoteDefaults::Install(remote);
    for (const Crates::CrateData* crate : Config().Crates())
    {
        SCOPED_TRACE(crate->Name());
        EXPECT_EQ(Crates::CrateDataCheck::Problems(*crate, remote), std::vector<std::string>{});
    }
}
} // namespace
