// Planet travel on the real content against a restart right after it: both must leave the same multipliers, so the
// old planet's research leaves nothing behind and a running boost keeps its share either way.
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/mining_boost.h"
#include "game/boosts/production_boost.h"
#include "game/config/game_config.h"
#include "game/core/game_session.h"
#include "game/data/alloy_data.h"
#include "game/data/item_data.h"
#include "game/data/ore_data.h"
#include "game/research/crafter.h"
#include "game/research/explorer.h"
#include "game/research/planetary.h"
#include "game/research/smelter.h"
#include "game/setup/game_assets.h"
#include "game/setup/game_systems.h"
#include "game/state/game_state.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <typeinfo>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::State::GameState;
using Modifiers = std::map<std::string, double>;

// Every multiplier travel or a start can set: the state's, each deposit's and the stamps in the definitions.
Modifiers Snapshot(const GameState& state, const Dravik::Data::GameConfig& config)
{
    // Float values widen to double without rounding, so two snapshots compare equal only when the
    // multipliers match exactly.
    Modifiers m = {{"DepositMineRate", state.DepositMineRate},
                   {"DepositShipCargo", state.DepositShipCargo},
                   {"DepositShipSpeed", state.DepositShipSpeed},
                   {"SmelterTime", state.SmelterTime},
                   {"CrafterTime", state.CrafterTime},
                   {"OreValue", state.OreValue},
                   {"AlloyValue", state.AlloyValue},
                   {"ItemsValue", state.ItemsValue},
                   {"SmelterQuantity", state.SmelterQuantity},
                   {"CrafterQuantity", state.CrafterQuantity},
                   {"SmelterDouble", state.SmelterDouble},
                   {"CrafterDouble", state.CrafterDouble}};
    for (std::size_t i = 0; i < state.Deposits.size(); ++i)
    {
        const auto& deposit = *state.Deposits[i];
        // The list index is part of the key, so deposits built in another order or in another
        // number show up as a difference too.
        const std::string name = "deposit " + std::to_string(i) + " ";
        m[name + "MineRateX"] = deposit.MineRateX;
        m[name + "ShipSpeedX"] = deposit.ShipSpeedX;
        m[name + "ShipCargoX"] = deposit.ShipCargoX;
    }
    for (const Dravik::Data::OreData* ore : config.Ores())
    {
        // Definitions are keyed by name, so two with the same name would share one entry and only
        // the later one would be compared.
        m[ore->Name() + " ValueX"] = ore->ValueX;
    }
    for (const auto* list : {&config.Alloys(), &config.Items()})
    {
        for (const Dravik::Data::RecipeData* recipe : *list)
        {
            m[recipe->Name() + " TimeX"] = recipe->TimeX;
            m[recipe->Name() + " ValueX"] = recipe->ValueX;
            m[recipe->Name() + " DoubleX"] = recipe->DoubleX;
            for (std::size_t i = 0; i < recipe->Ingredients().size(); ++i)
            {
                // Ingredient rows are told apart by their index, because each row carries its own
                // quantity factor.
                m[recipe->Name() + " row " + std::to_string(i) + " QuantityX"] = recipe->Ingredients()[i].QuantityX;
            }
        }
    }
    return m;
}

TEST(PlanetTravelTest, TravelLeavesTheModifiersARestartRightAfterItBuilds)
{
    namespace Research = Dravik::Data::Research;
    ServiceLocator::Reset();
    engine::AssetDatabase database;
    Dravik::Setup::GameAssets::Register(database);
    database.Load();
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    // A save left by an earlier run would be loaded by the first start, so the folder is removed
    // before either session opens it.
    const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "planet-travel";
    std::filesystem::remove_all(folder);
    engine::ManualClock clock;
    engine::Random random(3);
    // Deposits without placement points log their computed positions.
    engine::LogCapture log;
    engine::Log::SetEcho(false);

    // Both runs go through this one sequence, so a difference between the snapshots comes from the
    // travel and not from the setup. The definitions in config are shared by both runs: what the
    // travel stamped there is still present when the second start applies its multipliers.
    auto start = [&]
    {
        auto session = std::make_unique<Dravik::Core::GameSession>(config, folder, clock, random);
        Dravik::Setup::GameSystems::Install(*session);
        GameState& state = session->LoadState(nullptr);
        // These three take the loaded state, so they have to follow LoadState.
        config.ApplyOreMultipliers(state);
        config.ApplyAlloyMultipliers(state);
        config.ApplyItemsMultipliers(state);
        // This comes after Install, so null is the last factory set here for Offline before Play
        // runs.
        session->SetSystemFactory(Dravik::Core::GameSystem::Offline, nullptr);
        session->Play();
        return session;
    };

    // The block below ends the first session before the services are reset and the second one
    // starts; only this copy of the numbers outlives it.
    Modifiers travelled;
    {
        auto session = start();
        GameState& state = *session->GetGameState();
        const Research::Planetary* planetary = nullptr;
        int researched = 0;
        for (Research::ResearchData* data : config.Research())
        {
            Research::ResearchNode* node = Research::ResearchNode::Of(data);
            ASSERT_NE(node, nullptr);
            // typeid compares the exact dynamic type, so a class derived from one of the four
            // named here would land in the last branch and be executed.
            const std::type_info& kind = typeid(*node);
            if (kind == typeid(Research::Planetary))
            {
                planetary = static_cast<const Research::Planetary*>(node);
            }
            else if (kind != typeid(Research::Explorer) && kind != typeid(Research::Smelter) &&
                     kind != typeid(Research::Crafter))
            {
                // The effect and the record go together: the state then holds both the multiplier
                // and the entry that explains it, and the travel has to clear both.
                node->Execute(state);
                state.Research.AddToResearchedData(data);
                ++researched;
            }
        }
        ASSERT_NE(planetary, nullptr);
        ASSERT_GT(researched, 0) << "the content has value nodes";
        state.SmelterLevel = 3; // level speed-ups stay with the player
        state.CrafterLevel = 2;

        auto* boosts = ServiceLocator::Instance().Resolve<Dravik::Core::BoostSystem>();
        ASSERT_NE(boosts, nullptr);
        int running = 0;
        for (const auto& boost : boosts->Boosts())
        {
            const std::type_info& kind = typeid(*boost->Type);
            if (kind == typeid(Dravik::Data::Boosts::MiningBoost) ||
                kind == typeid(Dravik::Data::Boosts::ProductionBoost))
            {
                boost->Amount = 1;
                boosts->BoostTriggered(boost.get());
                running += boost->Active() ? 1 : 0;
            }
        }
        // Exactly two must be active: one boost that fails to start, or a further boost of either
        // type in the content, stops the test here.
        ASSERT_EQ(running, 2) << "a mining and a production boost run through the travel";

        // The rank is set to just what the node asks for, the lowest value that should let the
        // travel through.
        state.Rank = planetary->RequiredRank(state);
        Research::Planetary::Travel(*planetary, state, config);
        ASSERT_EQ(state.Planet, 1);
        ASSERT_FALSE(state.Deposits.empty()) << "the new planet's deposits";
        travelled = Snapshot(state, config);
        // The second start reads this save, so it has to be written after the travel and before
        // the session ends.
        ASSERT_TRUE(session->SaveState());
    }
    ServiceLocator::Reset();

    // The same folder is loaded again, now holding the travelled state, and its multipliers are
    // rebuilt from that save.
    auto session = start();
    const Modifiers restarted = Snapshot(*session->GetGameState(), config);
    EXPECT_EQ(travelled, restarted);
    // The session goes before the services, in the same order as after the first run.
    session.reset();
    ServiceLocator::Reset();
    engine::Log::SetEcho(true);
}
} // namespace
