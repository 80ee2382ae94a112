// Applying the remote values to the configuration in release and development builds, with families longer and
// shorter than the defaults.
#include "engine/device/remote_config_memory.h"
#include "framework/services/service_locator.h"
#include "game/config/remote_defaults.h"
#include "tiny_data.h"

#include <gtest/gtest.h>

namespace
{
using Dravik::Data::GameConfig;
using Dravik::Data::RemoteDefaults;

// Holds a small configuration with its own asset values and an in-memory remote service that
// already has the compiled-in defaults. Nothing is applied here, so a test can look at the asset's
// values first.
class GameConfigRemoteTest : public ::testing::Test
{
protected:
    GameConfigRemoteTest() { RemoteDefaults::Install(remote); }

    GameConfig& Config() { return *data.config; }
    // Fetched values take effect when activated and then win over the defaults. Each call replaces
    // the previously fetched set, which lets the table tests below go back to plain defaults from
    // one row to the next.
    void Fetch(engine::RemoteConfigMap values)
    {
        remote.SetFetched(std::move(values));
        remote.Activate();
    }

    testing_gamedata::TinyData data;
    engine::RemoteConfigMemory remote;
};

TEST_F(GameConfigRemoteTest, ReleaseBuildWithoutFetchedValuesTakesEveryDefault)
{
    GameConfig& config = Config();
    // The asset's 120 differs from the remote default of 1800, so the later check on this value
    // proves that it was really overwritten.
    ASSERT_FLOAT_EQ(config.IntervalBetweenAds(), 120.0f) << "the asset's own value before applying";
    // The second argument says whether this is a development build. With false, the values are
    // applied whatever the asset's own switch says.
    config.ApplyRemoteConfigValues(remote, false);

    EXPECT_EQ(config.RemoteConfigVersion(), "1.0.0");
    EXPECT_EQ(config.StartSoftCurrency(), 160);
    ASSERT_EQ(config.Smelting().size(), 10u);
    EXPECT_FLOAT_EQ(config.Smelting()[1], 50000.0f);
    EXPECT_FLOAT_EQ(config.Smelting()[9], 5e18f);
    ASSERT_EQ(config.Crafting().size(), 9u);
    EXPECT_FLOAT_EQ(config.Crafting()[8], 5e19f);
    ASSERT_EQ(config.SmelterUpgradeConfig().size(), 6u);
    ASSERT_EQ(config.CrafterUpgradeConfig().size(), 6u);
    // The pair is cost and effect, joined from the price key and the effect key that share an
    // index, here index 5.
    EXPECT_EQ(config.SmelterUpgradeConfig()[5], Dravik::Data::Production::ProductionUpgradeConfig(180, 1.25f));
    EXPECT_EQ(config.CrafterUpgradeConfig()[1], Dravik::Data::Production::ProductionUpgradeConfig(20, 0.25f));

    // The three numbers are the first trigger time, the interval between offers and the available
    // time, in that order. The astronaut offer below is filled from the AstroPackConfig keys.
    EXPECT_EQ(config.PackageConfig(), Dravik::Data::Store::SpecialOfferConfig(86400, 86400, 86400));
    EXPECT_EQ(config.CurrencyConfig(), Dravik::Data::Store::SpecialOfferConfig(0, 259200, 600));
    EXPECT_EQ(config.FreeRelicsConfig(), Dravik::Data::Store::SpecialOfferConfig(0, 10800, -1));
    EXPECT_EQ(config.SLAstronautConfig(), Dravik::Data::Store::SpecialOfferConfig(43200, 172800, 432000));

    EXPECT_FLOAT_EQ(config.RelicsRewardedAdFrequency(), 0.5f);
    // The default for this key is stored as an integer, so the check also covers reading an
    // integer default into a float field.
    EXPECT_FLOAT_EQ(config.IntervalBetweenAds(), 1800.0f);
    EXPECT_EQ(config.MaxAdsInADay(), 5);
    EXPECT_FLOAT_EQ(config.CashRewardPlanetValuePercentage(), 0.1f);
    EXPECT_FLOAT_EQ(config.RewardReductionPercentage(), 0.8f);
    EXPECT_EQ(config.MinRelicsReward(), 10);
    EXPECT_EQ(config.MaxRelicsReward(), 35);
    EXPECT_FLOAT_EQ(config.MinCashReward(), 100.0f);
    EXPECT_EQ(config.RewardReductionAdLimit(), 5);

    EXPECT_EQ(config.UpgradeCostFactors(), (std::vector<float>{19.5f, 1.3001f}));
    EXPECT_EQ(config.MineRateFactors(), (std::vector<float>{0.1f, 0.0165f}));
    EXPECT_EQ(config.ShipSpeedFactors(), (std::vector<float>{1.0f, 0.18f, 0.01333333f}));
    EXPECT_EQ(config.ShipCargoFactors(), (std::vector<float>{5.1f, 2.0f, 0.1f}));

    const Dravik::Data::Crates::CrateData& epic = *config.Crates()[1];
    EXPECT_EQ(epic.Cost(), 6);
    EXPECT_EQ(epic.Relics(), 200);
    EXPECT_EQ(epic.Ores().min, 1500);
    EXPECT_EQ(epic.Ores().max, 3000);
    EXPECT_EQ(epic.SciencePoints().maxHigh, 55);
    EXPECT_EQ(epic.SciencePoints().minLow, 25);
    EXPECT_FLOAT_EQ(epic.Cash().maxHigh, 23.0f);
    EXPECT_FLOAT_EQ(epic.Cash().minLow, 10.0f);
    EXPECT_EQ(epic.Astronauts().size(), 2u) << "the astronaut draw is not remote";

    // Lists count from 0 while the key names count from 1, so the first deposit takes DepositCost1
    // and the second astronaut takes CostOfAstronaut2.
    EXPECT_EQ(config.Deposits()[0]->Cost(), 100.0f);
    EXPECT_FLOAT_EQ(config.Deposits()[1]->BaseMineRate(), 0.37f);
    EXPECT_EQ(config.Astronauts()[1]->Cost(), 5);
    EXPECT_FLOAT_EQ(config.Astronauts()[1]->MiningRate(), 1.18f);

    EXPECT_EQ(config.CurrencyProduct()[0]->Amount(), 100);
    const auto& packed = config.PackagesProduct()[0]->Products();
    // The cast is unchecked, so it relies on the test data placing currency products in the first
    // two slots of this package.
    EXPECT_EQ(static_cast<Dravik::Data::Store::CurrencyProductData*>(packed[0].Get())->Amount(), 150)
        << "a relic pack inside a package reads its own key";
    EXPECT_EQ(static_cast<Dravik::Data::Store::CurrencyProductData*>(packed[1].Get())->Amount(), 0)
        << "a pack without a key reads 0";
    EXPECT_EQ(config.FreeRelicsProduct()[0]->MinAmount(), 3);
    EXPECT_EQ(config.FreeRelicsProduct()[0]->MaxAmount(), 6);

    // The defaults hold 0 for the Android menu keys and 1 for the iOS ones, so these three checks
    // also show that the Android keys are read.
    EXPECT_FALSE(config.EnableAlternateResourcesMenu());
    EXPECT_FALSE(config.EnableBuildingsMenu());
    EXPECT_FALSE(config.EnableAlternateDepositMenu());
}

TEST_F(GameConfigRemoteTest, DevelopmentBuildAppliesOnlyWhenTheAssetAsksForRemoteValues)
{
    // A development build with the switch off must leave single values, lists and deposits alone,
    // so one of each is checked.
    Config().ApplyRemoteConfigValues(remote, true);
    EXPECT_EQ(Config().StartSoftCurrency(), 42) << "switch off: the asset keeps its values";
    EXPECT_EQ(Config().RemoteConfigVersion(), "asset");
    EXPECT_EQ(Config().Smelting().size(), 2u);
    EXPECT_FLOAT_EQ(Config().Deposits()[0]->Cost(), 7.0f);

    Config().SetUseRemoteConfigValues(true);
    Config().ApplyRemoteConfigValues(remote, true);
    EXPECT_EQ(Config().StartSoftCurrency(), 160);
    EXPECT_FLOAT_EQ(Config().Deposits()[0]->Cost(), 100.0f);

    Config().SetUseRemoteConfigValues(false);
    // The fetched 1 differs from both the asset's 42 and the default 160, so the result can come
    // only from this last apply.
    Fetch({{"StartSoftCurrency", std::int32_t{1}}});
    Config().ApplyRemoteConfigValues(remote, false);
    EXPECT_EQ(Config().StartSoftCurrency(), 1) << "a release build ignores the switch";
}

TEST_F(GameConfigRemoteTest, FamilyLengthsFollowTheKeysThatBeginWithThePrefix)
{
    struct Case
    {
        const char* name;
        engine::RemoteConfigMap fetched;
        size_t smeltingPrices;
        size_t smelterLevels;
        size_t crafterLevels;
    };
    // Smelting prices have ten default keys, 0 to 9, so one more makes eleven. An upgrade table
    // needs a price and an effect for each level, so its length is that of the shorter family:
    // seven prices with six effects give 6, and seven of both give 7.
    const Case cases[] = {
        {"defaults alone", {}, 10, 6, 6},
        {"an eleventh smelter price", {{"SmeltingPrice10", 1e20}}, 11, 6, 6},
        {"more prices than effects", {{"SmelterUpgradePrice6", std::int32_t{200}}}, 10, 6, 6},
        {"more effects than prices", {{"CrafterUpgradeEffect6", 1.5}, {"CrafterUpgradeEffect7", 1.75}}, 10, 6, 6},
        {"both longer", {{"SmelterUpgradePrice6", std::int32_t{200}}, {"SmelterUpgradeEffect6", 1.5}}, 10, 7, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fetch(c.fetched);
        Config().ApplyRemoteConfigValues(remote, false);
        EXPECT_EQ(Config().Smelting().size(), c.smeltingPrices);
        EXPECT_EQ(Config().SmelterUpgradeConfig().size(), c.smelterLevels);
        EXPECT_EQ(Config().CrafterUpgradeConfig().size(), c.crafterLevels);
    }
}

TEST_F(GameConfigRemoteTest, IndexMissingFromALongerFetchedFamilyReadsZero)
{
    // The defaults have indexes 0 and 1, and the fetch adds index 3. The count is three, so index
    // 2 is read and found missing, while the 0.5 at index 3 is not reached.
    Fetch({{"MineRateFactors3", 0.5}});
    Config().ApplyRemoteConfigValues(remote, false);
    EXPECT_EQ(Config().MineRateFactors(), (std::vector<float>{0.1f, 0.0165f, 0.0f}))
        << "three keys give three entries, read from indexes 0 to 2";
}

TEST_F(GameConfigRemoteTest, UpgradeTableWithoutOneOfItsFamiliesIsEmptyNotFullOfBlankLevels)
{
    // Starts from the full table and removes one family, so the smelter has six prices and no
    // effects. Setting the defaults again replaces the whole table, otherwise the removed keys
    // would still be found.
    engine::RemoteConfigMap defaults = RemoteDefaults::Build();
    for (int i = 0; i < 6; ++i)
    {
        defaults.erase("SmelterUpgradeEffect" + std::to_string(i));
    }
    remote.SetDefaults(defaults);
    Config().ApplyRemoteConfigValues(remote, false);
    EXPECT_TRUE(Config().SmelterUpgradeConfig().empty());
    // With an empty table there is no last entry to fall back on, so the lookup returns null and
    // callers have to check for it.
    EXPECT_EQ(Config().SmelterUpgradeAt(3), nullptr);
    EXPECT_EQ(Config().CrafterUpgradeConfig().size(), 6u);
}

TEST_F(GameConfigRemoteTest, LevelBeyondTheUpgradeTableUsesItsLastEntry)
{
    Config().ApplyRemoteConfigValues(remote, false);
    struct Case
    {
        int level;
        int cost;
    };
    // The table has levels 0 to 5. Level 6 and level 1000 use the last entry at 180, and -3 uses
    // the first at 0. Both tables have the same default prices, so one expected cost serves for
    // both.
    for (Case c : {Case{0, 0}, Case{1, 20}, Case{5, 180}, Case{6, 180}, Case{1000, 180}, Case{-3, 0}})
    {
        SCOPED_TRACE(c.level);
        ASSERT_NE(Config().SmelterUpgradeAt(c.level), nullptr);
        EXPECT_EQ(Config().SmelterUpgradeAt(c.level)->Cost(), c.cost);
        EXPECT_EQ(Config().CrafterUpgradeAt(c.level)->Cost(), c.cost);
    }
}

TEST_F(GameConfigRemoteTest, MenuSwitchesAreOnOnlyForOne)
{
    struct Case
    {
        engine::RemoteConfigValue value;
        bool on;
    };
    // The value is compared after conversion, so the text "1", the real 1.0 and true all switch a
    // menu on. 2 stays off, which rules out a plain test for non-zero.
    const Case cases[] = {{std::int32_t{0}, false},
                          {std::int32_t{1}, true},
                          {std::int32_t{2}, false},
                          {"1", true},
                          {1.0, true},
                          {true, true},
                          {"yes", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.AsString());
        // The buildings menu is fed by the research key, so all three keys are set to the same
        // value and all three switches must agree.
        Fetch({{"AlternateDepositMenuAndroid", c.value},
               {"AlternateResourcesMenuAndroid", c.value},
               {"AlternateResearchMenuAndroid", c.value}});
        Config().ApplyRemoteConfigValues(remote, false);
        EXPECT_EQ(Config().EnableAlternateDepositMenu(), c.on);
        EXPECT_EQ(Config().EnableAlternateResourcesMenu(), c.on);
        EXPECT_EQ(Config().EnableBuildingsMenu(), c.on);
    }
}

TEST_F(GameConfigRemoteTest, RateUsRanksComeFromTheWholeFamily)
{
    // The default ranks are 4, 7 and 11. The ranks are read from the service passed in, so nothing
    // has to be applied first, and the fetched fourth key adds 8 to the set.
    EXPECT_TRUE(Config().IsARateUsRank(7, remote));
    EXPECT_FALSE(Config().IsARateUsRank(8, remote));
    Fetch({{"RateUsRank3", std::int32_t{8}}});
    EXPECT_TRUE(Config().IsARateUsRank(8, remote));
}

TEST_F(GameConfigRemoteTest, PlanetNumberWrapsAroundThePlanetList)
{
    struct Case
    {
        int planet;
        const char* asset;
    };
    // Three planets are configured, so 5 wraps to index 2 and 6 to index 0. In C++ the remainder
    // of -1 by 3 is -1, so negative numbers need a correction to land on the last planet.
    for (Case c : {Case{0, "PlanetA"}, Case{2, "PlanetC"}, Case{5, "PlanetC"}, Case{6, "PlanetA"}, Case{-1, "PlanetC"}})
    {
        SCOPED_TRACE(c.planet);
        ASSERT_NE(Config().PlanetAt(c.planet), nullptr);
        EXPECT_EQ(Config().PlanetAt(c.planet)->AssetName(), c.asset);
    }
}

// Uses the global registry instead of the fixture's own service. Applying without arguments has to
// register a service with the defaults by itself, and the rank lookup without a service argument
// then reads from it.
TEST(GameConfigStartTest, ApplyingWithNoServiceRegisteredStillReadsTheDefaults)
{
    Corvane::Services::ServiceLocator::Reset();
    testing_gamedata::TinyData data;
    data.config->SetUseRemoteConfigValues(true); // development builds apply only with the switch on
    data.config->ApplyRemoteConfigValues();
    EXPECT_EQ(data.config->StartSoftCurrency(), 160);
    EXPECT_EQ(data.config->Smelting().size(), 10u);
    EXPECT_NE(Corvane::Services::ServiceLocator::Instance().Resolve<engine::RemoteConfig>(), nullptr);
    EXPECT_TRUE(data.config->IsARateUsRank(11));
    // Clears the service that the apply call registered, so that later tests in the same process
    // do not find it.
    Corvane::Services::ServiceLocator::Reset();
}
} // namespace
