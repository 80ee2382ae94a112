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

class StoreDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = new engine::AssetDatabase();
        database->SetRoot(engine::AssetDatabase::DefaultRoot());
        GameDataAssets::Register(*database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database->Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(*database);
        database->Load();
        remote = new engine::RemoteConfigMemory();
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
engine::AssetDatabase* StoreDataTest::database = nullptr;
engine::RemoteConfigMemory* StoreDataTest::remote = nullptr;

TEST(StoreDataCheckTest, CurrencyPackWithoutAnAmountKeyIsReported)
{
    GameConfig config;
    config.SetCurrencyProduct({&store_test::Product<CurrencyProductData>("RelicPack")});
    config.SetPackagesProduct({&store_test::Product<PackageProductData>("StarterPackage"),
                               &store_test::Product<PackageProductData>("EpicPackage")});
    config.SetSLAstronautProduct({&store_test::Product<SLAstronautPackageData>("SLPackage")});
    engine::RemoteConfigMap keys;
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
    store.InitStore(Config(), &world.clock);
    ASSERT_EQ(store.PackageProductState().size(), Config().PackagesProduct().size());
    for (auto& state : store.PackageProductState())
    {
        SCOPED_TRACE(state->ProductData()->AssetName());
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
        state->SetAstronautNumber(0);
        EXPECT_TRUE(world.Buy(*state->ProductData(), state.get()));
    }
    ASSERT_FALSE(store.NoAdsProductState().empty());
    EXPECT_TRUE(world.Buy(*store.NoAdsProductState()[0]->ProductData(), store.NoAdsProductState()[0].get()));
    EXPECT_TRUE(world.state.RemoveAds);
}
} // namespace

namespace
{
TEST_F(StoreDataTest, EveryCurrencyPackOfTheContentHasAnAmountKeyInTheDefaults)
{
    engine::RemoteConfigMap defaults = Dravik::Data::RemoteDefaults::Build();
    EXPECT_EQ(StoreDataCheck::MissingAmountKeys(Config(), defaults), std::vector<std::string>{})
        << "a pack without a key grants 0 after the remote values";
}
} // namespace
