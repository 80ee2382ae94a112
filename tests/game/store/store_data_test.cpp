// The store content in data/: every currency pack's amount comes from a remote key, and every product grants.
#include "engine/assets/asset_database.h"
#include "engine/device/remote_config_memory.h"
#include "game/boosts/boost_assets.h"
#include "game/config/game_data_assets.h"
#include "game/config/remote_defaults.h"
#include "game/state/store_state.h"
#include "game/store/store_data_check.h"
#include "store_fixture.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace
{
using namespace Dravik::Data;
using namespace Dravik::Data::Store;

// The content is loaded once and shared by the whole suite, so a test must treat it as read-only:
// a change to the configuration would reach the tests that run after it.
class StoreDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = new engine::AssetDatabase();
        // Root, asset types and families have to be known before Load, which reads the content by
        // them.
        database->SetRoot(engine::AssetDatabase::DefaultRoot());
        GameDataAssets::Register(*database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database->Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(*database);
        database->Load();
        remote = new engine::RemoteConfigMemory();
        // The defaults go in before the values are applied, because applying overwrites the pack
        // amounts and a pack without a key would end up with 0.
        RemoteDefaults::Install(*remote);
        GameDataAssets::Config(*database).ApplyRemoteConfigValues(*remote, false);
    }
    static void TearDownTestSuite()
    {
        delete remote;
        delete database;
    }
    static GameConfig& Config() { return GameDataAssets::Config(*database); }

    static engine::AssetDatabase* database;
    static engine::RemoteConfigMemory* remote;
};
// Null until the suite's setup has run. Tests declared with plain TEST do without the setup and
// must not touch these.
engine::AssetDatabase* StoreDataTest::database = nullptr;
engine::RemoteConfigMemory* StoreDataTest::remote = nullptr;

TEST(StoreDataCheckTest, CurrencyPackWithoutAnAmountKeyIsReported)
{
    GameConfig config;
    config.SetCurrencyProduct({&store_test::Product<CurrencyProductData>("RelicPack")});
    // The cash pack is in no currency list and is reached only through the epic package, so the
    // check has to look inside packages too.
    config.SetPackagesProduct({&store_test::Product<PackageProductData>("StarterPackage"),
                               &store_test::Product<PackageProductData>("EpicPackage")});
    config.SetSLAstronautProduct({&store_test::Product<SLAstronautPackageData>("SLPackage")});
    engine::RemoteConfigMap keys;
    // The key is the pack's asset name. With this one present only the cash pack is missing, and
    // adding its key below empties the report.
    keys.emplace("RelicPack", engine::RemoteConfigValue(std::int64_t{50}));
    EXPECT_EQ(StoreDataCheck::MissingAmountKeys(config, keys), (std::vector<std::string>{"CashPack"}))
        << "the cash pack inside the epic package reads 0 after the remote values";
    keys.emplace("CashPack", engine::RemoteConfigValue(std::int64_t{1000}));
    EXPECT_TRUE(StoreDataCheck::MissingAmountKeys(config, keys).empty());
}

TEST_F(StoreDataTest, EveryPackageAndPackGrantsOnANewGame)
{
    store_test::StoreWorld world;
    Dravik::State::StoreState store;
    // Uses the loaded content but the clock of the test world, so states and grants share one
    // time.
    store.InitStore(Config(), &world.clock);
    // One state per configured package; otherwise the loop below could pass while leaving packages
    // out.
    ASSERT_EQ(store.PackageProductState().size(), Config().PackagesProduct().size());
    for (auto& state : store.PackageProductState())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        // All grants go into the same world, so a package must still be granted after others were
        // bought. Which tiers the store would show plays no part in a grant.
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    for (auto& state : store.SLAstronautPackageStates())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    for (auto& state : store.CurrencyProductStates())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    for (auto& state : store.FreeRelicsStates())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get())) << "the gift's range must give relics";
    }
    for (auto& state : store.SciencePointsStates())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    for (auto& state : store.AstronautProductStates())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
        // A slot without a valid astronaut is refused, so the first one is chosen before the
        // purchase.
        state->SetAstronautNumber(0);
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    // Fatal when empty, because the next line takes the first element.
    ASSERT_FALSE(store.NoAdsProductState().empty());
    EXPECT_TRUE(world.Buy(*store.NoAdsProductState()[0]->ProductData(), store.NoAdsProductState()[0].get()));
    EXPECT_TRUE(world.state.RemoveAds);
}
} // namespace

namespace
{
TEST_F(StoreDataTest, EveryCurrencyPackOfTheContentHasAnAmountKeyInTheDefaults)
{
    // The check compares names with a map of keys, so the map is built here instead of being read
    // back from the remote configuration of the suite.
    engine::RemoteConfigMap defaults = Dravik::Data::RemoteDefaults::Build();
    EXPECT_EQ(StoreDataCheck::MissingAmountKeys(Config(), defaults), std::vector<std::string>{})
        << "a pack without a key grants 0 after the remote values";
}
} // namespace

namespace
{
TEST_F(StoreDataTest, ThePackageTiersAndStoreIdsOfTheContentAreSound)
{
    // Runs the real content through the checks that the tests below feed with faulty lists. An
    // empty list of problems is the pass.
    EXPECT_EQ(StoreDataCheck::PackageTierProblems(Config()), std::vector<std::string>{});
    EXPECT_EQ(StoreDataCheck::DuplicateStoreIds(Config()), std::vector<std::string>{});
    for (const CurrencyProductData* pack : Config().CurrencyProduct())
    {
        SCOPED_TRACE(pack->AssetName());
        EXPECT_FALSE(pack->SpecialOfferId().empty()) << "a relic pack without an offer id never gets a window";
    }
}

TEST(StoreDataCheckTest, PackageTierFaultsAreReported)
{
    using store_test::Product;
    struct Case
    {
        const char* name;
        // Asset names in data order. The first row mixes the order on purpose, since the tier
        // rules look at names and numbers only.
        std::vector<const char*> packages;
        std::vector<std::string> problems;
    };
    // The upper bound in a message is the number of numbered packages in the tier: Starter_1 and
    // Starter_3 are two, so 1 to 2 is expected and 3 breaks it. A missing tier matters only where
    // packages stand below it, so the rows without starters may lack an epic package too.
    const Case cases[] = {
        {"sound tiers in any order", {"Legendary_2", "Starter_1", "Epic_1", "Legendary_1"}, {}},
        {"a gap",
         {"Starter_1", "Starter_3", "Epic_1", "Legendary_1"},
         {"Tier Starter: the package numbers must run 1 to 2 without gap or repeat"}},
        {"a repeat",
         {"Epic_1", "Epic_1", "Legendary_1"},
         {"Tier Epic: the package numbers must run 1 to 2 without gap or repeat"}},
        {"a name without a number",
         {"Legendary_1", "Legendary_Extra"},
         {"Package Legendary_Extra: its name must be Legendary_<number>"}},
        {"a name without the tier form",
         {"Legendary_1", "EpicPackage"},
         {"Package EpicPackage: its name must be Epic_<number>"}},
        {"starters without an epic tier",
         {"Starter_1", "Legendary_1"},
         {"No Epic package: the Starter packages are never shown"}},
        {"no legendary package", {"Starter_1", "Epic_1"}, {"No Legendary package: the store shows no package at all"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameConfig config;
        std::vector<PackageProductData*> packages;
        for (const char* name : c.packages)
        {
            packages.push_back(&Product<PackageProductData>(name));
        }
        config.SetPackagesProduct(packages);
        // The texts are compared word for word and in order, so a changed message, or a second
        // problem reported for the same fault, fails here.
        EXPECT_EQ(StoreDataCheck::PackageTierProblems(config), c.problems);
    }
}

TEST(StoreDataCheckTest, AStoreIdCarriedByTwoProductsIsReportedOnce)
{
    using store_test::Product;
    GameConfig config;
    // Relic_A is in the list twice with another pack between, so its two carriers are not
    // neighbours. It has a store id and an offer id, and each is reported once, not once per
    // carrier.
    config.SetCurrencyProduct({&Product<CurrencyProductData>("Relic_A"), &Product<CurrencyProductData>("RelicPack"),
                               &Product<CurrencyProductData>("Relic_A")});
    config.SetPackagesProduct({&Product<PackageProductData>("Starter_1")});
    config.SetNoAdsProduct({&Product<NoAdsData>("NoAds")}); // no store id at all
    EXPECT_EQ(StoreDataCheck::DuplicateStoreIds(config), (std::vector<std::string>{"relic.a", "relic.a.offer"}));
    // Replaces the list. With a single carrier left nothing is reported, so the two ids of one
    // product do not count as a clash.
    config.SetCurrencyProduct({&Product<CurrencyProductData>("Relic_A")});
    EXPECT_EQ(StoreDataCheck::DuplicateStoreIds(config), std::vector<std::string>{});
}
} // namespace
