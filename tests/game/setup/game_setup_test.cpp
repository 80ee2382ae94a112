/*
 * Runs the game's real content and its systems together: the asset database is filled and loaded,
 * bound to a configuration, and a session is built on top of it. The order is the same throughout:
 * register the assets, load, bind, create the session, install the systems, load the state and,
 * where running systems are needed, play. Sessions share one process-wide service locator, so the
 * tests reset it around their use of it. Saves go to a separate folder for each test, emptied at
 * the start, and two tests open a second session on the same folder to see what was really
 * written.
 */
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/services/service_locator.h"
#include "framework/sound/general_sound.h"
#include "framework/sound/sound_assets.h"
#include "game/boosts/boost_system.h"
#include "game/config/game_config.h"
#include "game/core/game_session.h"
#include "game/missions/mission_system.h"
#include "game/notifications/notifications_system.h"
#include "game/research/deposit_mine_rate.h"
#include "game/research/research_tree.h"
#include "game/setup/game_assets.h"
#include "game/setup/game_systems.h"
#include "game/state/game_state.h"
#include "game/store/store_system.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Corvane::Services::ServiceLocator;

TEST(GameSetupTest, TheRealDataLoadsWithEveryFamilyAndTheConfigurationListsThem)
{
    engine::AssetDatabase database;
    Dravik::Setup::GameAssets::Register(database);
    ASSERT_NO_THROW(database.Load());
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    EXPECT_FALSE(config.Research().empty()) << "research nodes reach the configuration";
    EXPECT_EQ(config.Boosts().size(), 6u) << "one boost of each kind";
    EXPECT_FALSE(config.Missions().empty());
    EXPECT_EQ(config.Deposits().size(), 40u);

    // The scene's sound player needs the music bank with its clip read, not only the family named.
    const SoundSystem::GeneralSound* music = nullptr;
    for (const SoundSystem::SoundType* bank : SoundSystem::SoundAssets::Banks(database))
    {
        // The cast gives null for the banks of other sound types, which are skipped.
        if (auto* general = dynamic_cast<const SoundSystem::GeneralSound*>(bank))
        {
            music = general;
        }
    }
    ASSERT_NE(music, nullptr) << "the sound family is registered with the game's data";
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(music->generalSoundList.empty());
    EXPECT_NE(music->generalSoundList.front().Clip(), nullptr) << "the background music has its clip";
}

TEST(GameSetupTest, PlayCreatesTheSystemsOfTheModulesAboveTheSession)
{
    // The locator outlives a single test, so a system registered earlier could otherwise satisfy
    // the lookups below.
    ServiceLocator::Reset();
    engine::AssetDatabase database;
    Dravik::Setup::GameAssets::Register(database);
    database.Load();
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "setup";
    // Removes saves of a previous run, which would otherwise be loaded instead of a new game.
    std::filesystem::remove_all(folder);
    engine::ManualClock clock;
    engine::Random random(3);
    engine::LogCapture log;
    {
        // The inner scope ends the session before the locator is reset for the last time.
        Dravik::Core::GameSession session(config, folder, clock, random);
        Dravik::Setup::GameSystems::Install(session);
        session.LoadState(nullptr);
        session.SetSystemFactory(Dravik::Core::GameSystem::Offline, nullptr);
        session.Play();
        ServiceLocator& services = ServiceLocator::Instance();
        EXPECT_NE(services.Resolve<Dravik::Core::BoostSystem>(), nullptr);
        EXPECT_NE(services.Resolve<Dravik::Core::MissionSystem>(), nullptr);
        EXPECT_NE(services.Resolve<Dravik::Notifications::NotificationsSystem>(), nullptr);
    }
    ServiceLocator::Reset();
}

TEST(GameSetupTest, ResearchedValuesAreAppliedAgainWhenASaveLoads)
{
    using Dravik::Data::Research::DepositMineRate;
    ServiceLocator::Reset();
    engine::AssetDatabase database;
    Dravik::Setup::GameAssets::Register(database);
    database.Load();
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    DepositMineRate* node = nullptr;
    for (Dravik::Data::Research::ResearchData* data : config.Research())
    {
        // A node whose value is 1.0 is passed over: the final check compares the rate with 1.0, so
        // such a node could not show whether it had been applied.
        if (auto* rate = dynamic_cast<DepositMineRate*>(data); rate != nullptr && rate->Value() != 1.0f)
        {
            node = rate;
            break;
        }
    }
    ASSERT_NE(node, nullptr) << "the content has a mine-rate node";
    const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "setup-research";
    std::filesystem::remove_all(folder);
    engine::ManualClock clock;
    engine::Random random(3);
    {
        // This session only writes the save and is gone before the second one opens the same
        // folder.
        Dravik::Core::GameSession session(config, folder, clock, random);
        Dravik::Setup::GameSystems::Install(session);
        Dravik::State::GameState& state = session.LoadState(nullptr);
        state.Research.AddToResearchedData(node); // as a save with the node researched holds it
        ASSERT_TRUE(session.SaveState());
    }
    ServiceLocator::Reset();
    Dravik::Core::GameSession session(config, folder, clock, random);
    Dravik::Setup::GameSystems::Install(session);
    // Play is not called in this test, so the researched value has to be applied as part of
    // loading the state.
    Dravik::State::GameState& loaded = session.LoadState(nullptr);
    EXPECT_NE(loaded.DepositMineRate, 1.0f) << "the researched mine rate is in effect after the load";
    ServiceLocator::Reset();
}

TEST(GameSetupTest, AGrantByStoreIdIsSavedAtOnceAndARefusedOneSavesNothing)
{
    ServiceLocator::Reset();
    engine::AssetDatabase database;
    Dravik::Setup::GameAssets::Register(database);
    database.Load();
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "setup-store";
    std::filesystem::remove_all(folder);
    engine::ManualClock clock;
    engine::Random random(3);
    // Starts a session on the shared folder. The session is handed back through the parameter,
    // since the return value is used for the loaded state. The folder is not cleared here, so a
    // second call continues from what the first session saved.
    auto start = [&](std::unique_ptr<Dravik::Core::GameSession>& session) -> Dravik::State::GameState&
    {
        ServiceLocator::Reset();
        session = std::make_unique<Dravik::Core::GameSession>(config, folder, clock, random);
        Dravik::Setup::GameSystems::Install(*session);
        Dravik::State::GameState& state = session->LoadState(nullptr);
        session->SetSystemFactory(Dravik::Core::GameSystem::Offline, nullptr);
        session->Play();
        return state;
    };
    float saved = 0.0f;
    {
        std::unique_ptr<Dravik::Core::GameSession> session;
        Dravik::State::GameState& state = start(session);
        auto* store = ServiceLocator::Instance().Resolve<Dravik::Store::StoreSystem>();
        ASSERT_NE(store, nullptr) << "Play creates the store";
        // The test never calls SaveState itself, so whatever the second session finds must have
        // been written by the purchases.
        ASSERT_TRUE(store->PurchaseProduct(*state.Store.CurrencyProductStates()[0]));
        ASSERT_GT(state.Wallet.HardCurrency, 0.0f);
        ASSERT_TRUE(store->PurchaseProduct(*state.Store.PackageProductState()[0]));
        // Read after both purchases, so it is the balance that the last successful grant should
        // have saved.
        saved = state.Wallet.HardCurrency;

        // The package a second time is refused: what changed since is not written.
        state.Wallet.HardCurrency = 123456.0f;
        // The balance was just changed in memory only. If the refused purchase saved anyway, the
        // second session would load 123456 instead of the remembered amount.
        EXPECT_FALSE(store->PurchaseProduct(*state.Store.PackageProductState()[0]));
        session.reset(); // a session's end writes nothing of its own
    }
    std::unique_ptr<Dravik::Core::GameSession> session;
    // Reads the folder again with a new session, so the checks below see the file's content and
    // not values left in memory.
    Dravik::State::GameState& loaded = start(session);
    EXPECT_TRUE(loaded.Store.PackageProductState()[0]->IsSpecialOfferPurchased()) << "the package grant was saved";
    EXPECT_FLOAT_EQ(loaded.Wallet.HardCurrency, saved);
    session.reset();
    ServiceLocator::Reset();
}
} // namespace
