// The safety net of the sleeping replay: the same late game, built from the content through the real session and
// systems, replayed through the offline system once with sleeping routines and once stepping every routine, must
// leave the same state after every slice, bit for bit, whatever the player does between slices.
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/core/production.h"
#include "game/core/production_system.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/recipe_data.h"
#include "game/offline/offline_system.h"
#include "game/research/planetary.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/setup/game_assets.h"
#include "game/setup/game_systems.h"
#include "game/state/i_resource_item.h"
#include "game/state/ticks.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::Core::Deposit;
using Dravik::Core::GameSystem;
using Dravik::Data::Research::ResearchNode;
using Dravik::State::GameState;
using Dravik::State::Ticks;

// Each slice is one call to AdvanceTime, so the state is compared only at these boundaries. Nine
// slices of 35 seconds make 315 seconds of replayed time.
constexpr std::int64_t SliceTicks = 35 * Ticks::PerSecond;
constexpr int Slices = 9; // over 5 minutes: the five-minute boosts end inside the replay

// One whole game world built from the content, driven the same way in both runs; the sleeping flag
// given to the constructor is the only intended difference. The service locator it fills is
// global, so a second Game may be built only after the first is destroyed.
struct Game
{
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;
    engine::ManualClock clock;
    // The fixed seed gives both runs the same random sequence, so an unequal number or order of
    // draws can also show up as a difference in state.
    engine::Random random{11};
    std::unique_ptr<Dravik::Core::GameSession> session;
    std::unique_ptr<OfflineSystem> offline;
    GameState* state = nullptr;

    explicit Game(bool sleeping)
    {
        // Drops whatever an earlier test or run registered, before the session of this world fills
        // the global registry again.
        ServiceLocator::Reset();
        Dravik::Setup::GameAssets::Register(database);
        database.Load();
        config = &Dravik::Setup::GameAssets::Bind(database);
        const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "sleeping_replay";
        // Both runs use the same folder. Emptying it first keeps the second world from starting on
        // files the first one left there.
        std::filesystem::remove_all(folder);
        engine::LogCapture quiet;
        // Echo is off only while the world is being built; the constructor turns it back on at its
        // end.
        engine::Log::SetEcho(false);
        session = std::make_unique<Dravik::Core::GameSession>(*config, folder, clock, random);
        state = &session->LoadState(nullptr);
        config->ApplyOreMultipliers(*state);
        config->ApplyAlloyMultipliers(*state);
        config->ApplyItemsMultipliers(*state);
        Dravik::Setup::GameSystems::Install(*session);
        // This has to come after Install and before Play, so that the session starts without an
        // offline system of its own.
        session->SetSystemFactory(GameSystem::Offline, nullptr); // made below, with no absence to measure
        session->Play();
        // Set before the first Update that this helper makes, so that building the late game
        // already runs in the mode under test.
        session->Scheduler().SetSleeping(sleeping);
        // Both start times are pinned to zero, so that neither run carries a start time of its own
        // into the state being compared.
        state->ServerStartTime = 0;
        state->DeviceStartTime = 0;
        // The stamps follow this clock, the same in both runs.
        ServiceLocator::Instance().RegisterInstance<engine::IClock>(static_cast<engine::IClock*>(&clock));
        // Made only after the clock is registered, because Initialize is handed the locator and
        // takes its services from there.
        offline = std::make_unique<OfflineSystem>();
        offline->Initialize(ServiceLocator::Instance());
        engine::Log::SetEcho(true);
    }

    ~Game()
    {
        // Teardown runs against the order of construction: the offline system first, then the
        // session, then the registry. The config, clock and random members are still alive at this
        // point, since members are destroyed only after this body ends.
        offline->Dispose();
        offline.reset();
        session.reset();
        ServiceLocator::Reset();
    }

    Dravik::Events::GameEvents& Events() const
    {
        // Looked up on each call in the global locator, so it yields the services of the world
        // that is alive now.
        return *ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    }
    Dravik::Core::BoostSystem& Boosts() const
    {
        return *ServiceLocator::Instance().Resolve<Dravik::Core::BoostSystem>();
    }

    // A few live frames of uneven length, as play between two absences has.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The frame length repeats every four frames: 150000, 160000, 170000, 180000, then
            // 150000 again. It depends only on the index, so both runs see the same lengths.
            state->DeltaTime = 150'000 + 10'000 * (i % 4);
            session->Scheduler().Update();
            session->Scheduler().CatchUp();
        }
    }

    // Sets the stock of every ingredient that an alloy or item recipe names. An ingredient shared
    // by several recipes is simply set again to the same amount, and recipe entries without an
    // ingredient are skipped.
    void Stock(double amount)
    {
        for (auto* recipes : {&config->Alloys(), &config->Items()})
        {
            for (Dravik::Data::RecipeData* recipe : *recipes)
            {
                for (const auto& ingredient : recipe->Ingredients())
                {
                    if (auto* entry = ingredient.Ingredient() != nullptr
                                          ? ingredient.Ingredient()->GetResourceItem(true)
                                          : nullptr)
                    {
                        entry->SetAmount(amount);
                    }
                }
            }
        }
    }

    void Research()
    {
        // One pass may unlock a node whose dependents were already passed over, so the list is
        // walked again until a pass unlocks nothing. Three nodes listed in reverse order of
        // dependency take three passes, and a fourth finds nothing and returns. The limit of 20
        // keeps the loop finite.
        for (int pass = 0; pass < 20; ++pass)
        {
            bool any = false;
            for (Dravik::Data::Research::ResearchData* data : config->Research())
            {
                ResearchNode* node = ResearchNode::Of(data);
                // Planetary nodes are left locked here, because travelling is a step the second
                // scenario makes between slices.
                if (node != nullptr && node->Enabled() && typeid(*node) != typeid(Dravik::Data::Research::Planetary) &&
                    !state->Research.Contains(data) && node->PrerequisiteResearched(*state) && node->CanExecute(*state))
                {
                    // Unlock stands on the left of the "or" so that it runs for every eligible
                    // node; with the operands swapped, the first success would short-circuit all
                    // later unlocks in the pass.
                    any = Dravik::Data::Research::ResearchTree::Unlock(*state, node) || any;
                }
            }
            if (!any)
            {
                return;
            }
        }
    }

    // Every deposit bought and upgraded to levels 20 to 28, every slot bought and busy, timed boosts running.
    void BuildLateGame(bool autosell)
    {
        // The funds come first, since the research, taps, upgrades and purchases below are meant
        // to run until a level or a limit stops them, not the wallet.
        state->Wallet.SoftCurrency = 1e30;
        state->Wallet.HardCurrency = 1e6f;
        state->Wallet.SciencePoints = 1e6f;
        Stock(1e7);
        Research();
        Play(2);
        for (std::size_t k = 0; k < state->Deposits.size(); ++k)
        {
            Dravik::State::DepositState* deposit = state->Deposits[k].get();
            Events().Deposit.OnTapped(deposit);
            // The targets are staggered so that deposits do not all run in the same rhythm.
            // Deposit 0 aims at mine rate 20, ship speed 19 and cargo 18; deposit 8 at 28, 27 and
            // 26; deposit 9 starts again at 20.
            const int level = 20 + static_cast<int>(k % 9);
            // The loop also ends at the first refused upgrade, so the level is a ceiling rather
            // than a promise. A deposit that the tap did not activate is skipped by all three
            // loops.
            while (deposit->Active && deposit->MineRateLevel < level && Deposit::UpgradeMineRate(*deposit))
            {
            }
            while (deposit->Active && deposit->ShipSpeedLevel < level - 1 && Deposit::UpgradeShipSpeed(*deposit))
            {
            }
            while (deposit->Active && deposit->ShipCargoLevel < level - 2 && Deposit::UpgradeShipCargo(*deposit))
            {
            }
        }
        auto& production = state->Production;
        // The four purchase loops run until the call reports that nothing more was bought. They
        // come before ChooseRecipes, which reads the slots and unlocked recipe counts they leave
        // behind.
        while (Dravik::Core::Production::PurchaseSmelter(production))
        {
        }
        while (Dravik::Core::Production::PurchaseCrafter(production))
        {
        }
        while (Dravik::Core::Production::PurchaseAlloyRecipe(production))
        {
        }
        while (Dravik::Core::Production::PurchaseItemRecipe(production))
        {
        }
        ChooseRecipes(0);
        Stock(1e7);
        SetAutosell(autosell);
        Play(3);
        for (const auto& boost : state->Boosts.value())
        {
            // The boost is picked by a piece of its class name, found inside the text of typeid.
            // That text varies between compilers but contains the name on the usual ones, hence a
            // search and not an equality test.
            const std::string kind = boost->Type != nullptr ? typeid(*boost->Type).name() : "";
            if (kind.find("Mining") != std::string::npos || kind.find("Production") != std::string::npos ||
                kind.find("Deposit") != std::string::npos || kind.find("Cash") != std::string::npos)
            {
                state->SelectedDeposit = state->Deposits.empty() ? nullptr : state->Deposits[3].get();
                Boosts().BoostGained(boost->Type, 1);
                Boosts().BoostTriggered(boost.get());
            }
        }
        Play(2);
    }

    // Gives each slot a recipe by rotating through the unlocked ones, which are taken to be the
    // first n of the config list. With n = 4 and shift 2, slot 3 gets recipe (3 + 2) % 4 = 1. The
    // check for a count above zero in the loop condition keeps the modulo from dividing by zero.
    void ChooseRecipes(std::size_t shift)
    {
        const auto& production = state->Production;
        for (std::size_t i = 0; i < production.Smelting.size() && production.UnlockedAlloys > 0; ++i)
        {
            const std::size_t n = static_cast<std::size_t>(production.UnlockedAlloys);
            Events().Production.OnUpdated(production.Smelting[i].get(), config->Alloys()[(i + shift) % n]);
        }
        for (std::size_t i = 0; i < production.Crafting.size() && production.UnlockedItems > 0; ++i)
        {
            const std::size_t n = static_cast<std::size_t>(production.UnlockedItems);
            Events().Production.OnUpdated(production.Crafting[i].get(), config->Items()[(i + shift) % n]);
        }
    }

    void SetAutosell(bool on)
    {
        // Ores, alloys and items go into one list, so the even and odd positions run on across the
        // three groups instead of starting afresh in each.
        std::vector<Dravik::State::IResourceItem*> entries;
        for (const auto& entry : state->Resources.Ores)
        {
            entries.push_back(entry.get());
        }
        for (auto* recipes : {&state->Resources.Alloys, &state->Resources.Items})
        {
            for (const auto& entry : *recipes)
            {
                entries.push_back(entry.get());
            }
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            // Every other entry stays in stock, so the slots keep their ingredients.
            if (i % 2 == 0 && entries[i]->Auto() != on)
            {
                entries[i]->SetAuto(on);
                Events().Resources.OnAuto(entries[i]);
            }
        }
    }

    // Everything the replay touches: the saved state, and what is not saved but steers the next steps.
    nlohmann::json Digest()
    {
        // The entries added below start with "~" to set them apart from the saved fields. In a
        // JSON pointer "~" is written "~0", so a difference in the step count is reported under
        // "/~0steps".
        nlohmann::json digest = state->ToJson();
        auto& scheduler = session->Scheduler();
        // Comparing the step count means the sleeping run must account for the steps it skips, not
        // merely end with the same stock.
        digest["~steps"] = scheduler.StepCount();
        digest["~routines"] = scheduler.Count();
        auto* production = ServiceLocator::Instance().Resolve<Dravik::Core::ProductionSystem>();
        nlohmann::json fractions = nlohmann::json::array();
        for (auto* slots : {&state->Production.Smelting, &state->Production.Crafting})
        {
            for (const auto& slot : *slots)
            {
                // Progress is read slot by slot, smelters before crafters, so the position in the
                // array tells which slot differs.
                fractions.push_back(production->LastProgress(slot.get()));
            }
        }
        digest["~fractions"] = fractions;
        nlohmann::json times = nlohmann::json::array();
        for (auto* recipes : {&config->Alloys(), &config->Items()})
        {
            for (const auto* recipe : *recipes)
            {
                times.push_back(recipe->TimeX.Get());
            }
        }
        digest["~timeX"] = times;
        return digest;
    }
};

// One comparison of the two runs. The callback must depend only on the game and the slice number,
// because it is called once per slice in each run and has to make the same changes in both.
struct Scenario
{
    const char* name;
    bool autosell;
    // What the player does between slices (after slice `slice`).
    std::function<void(Game&, int slice)> between;
};

// The first difference between two digests, as a JSON pointer and both values.
std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b)
{
    // The patch lists the operations that turn the first digest into the second. Equal digests
    // give an empty patch and so an empty string, which is what the test expects.
    const nlohmann::json patch = nlohmann::json::diff(a, b);
    if (patch.empty())
    {
        return {};
    }
    const std::string path = patch[0].value("path", "");
    const nlohmann::json::json_pointer pointer(path);
    // An added or removed entry exists on one side only, so each side is checked before it is
    // read.
    const std::string left = a.contains(pointer) ? a.at(pointer).dump() : "(none)";
    const std::string right = b.contains(pointer) ? b.at(pointer).dump() : "(none)";
    return path + ": sleeping " + left + ", stepped " + right + " (" + std::to_string(patch.size()) + " changes)";
}
} // namespace

TEST(SleepingReplayTest, SleepingAndSteppedReplaysLeaveTheSameStateAfterEverySlice)
{
    const Scenario scenarios[] = {
        {"late game, everything autosold, boosts ending, upgrades between slices", true,
         [](Game& game, int slice)
         {
             auto& deposits = game.state->Deposits;
             // A third of the deposits is upgraded after each slice: 0, 3, 6 after slice 0, then
             // 1, 4, 7, then 2, 5, 8, and from slice 3 the round starts again.
             for (std::size_t k = static_cast<std::size_t>(slice) % 3; k < deposits.size(); k += 3)
             {
                 Deposit::UpgradeMineRate(*deposits[k]);
                 Deposit::UpgradeShipSpeed(*deposits[k]);
                 Deposit::UpgradeShipCargo(*deposits[k]);
             }
         }},
        {"autosell off then on, two recipe choices in a row, then planet travel", false,
         [](Game& game, int slice)
         {
             // The steps are spread out so that at least one full slice is replayed and compared
             // after each: autosell on from slice 2, new recipes from slice 3, autosell off from
             // slice 5.
             if (slice == 1)
             {
                 game.SetAutosell(true);
             }
             if (slice == 2)
             {
                 game.ChooseRecipes(1);
                 game.ChooseRecipes(2); // a second choice while the first change is under way
             }
             if (slice == 4)
             {
                 game.SetAutosell(false);
                 game.Play(1);
             }
             // Travelling here leaves slices 7 and 8 to be replayed after it. Only the first
             // planetary node found is used.
             if (slice == 6)
             {
                 for (auto* data : game.config->Research())
                 {
                     if (auto* node = dynamic_cast<Dravik::Data::Research::Planetary*>(ResearchNode::Of(data)))
                     {
                         Dravik::Data::Research::Planetary::Travel(*node, *game.state, *game.config);
                         break;
                     }
                 }
                 for (const auto& deposit : game.state->Deposits)
                 {
                     game.Events().Deposit.OnTapped(deposit.get());
                 }
             }
         }},
    };
    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        // One world at a time (the registry is global): the stepped run's digests first.
        std::vector<nlohmann::json> stepped;
        {
            // The stepped run is the reference. Its world is destroyed at the end of this block,
            // which frees the registry for the sleeping one, while the digests outlive it.
            Game game(false);
            game.BuildLateGame(scenario.autosell);
            for (int slice = 0; slice < Slices; ++slice)
            {
                game.offline->AdvanceTime(SliceTicks);
                stepped.push_back(game.Digest());
                // Called after the digest is taken, so its effect first shows in the next slice;
                // what it does after the last slice is not compared.
                scenario.between(game, slice);
            }
        }
        Game game(true);
        game.BuildLateGame(scenario.autosell);
        // Guards against content too small to prove much. With at least 11 deposits, all nine
        // upgrade targets from 20 to 28 occur.
        ASSERT_GT(game.state->Deposits.size(), 10u);
        for (int slice = 0; slice < Slices; ++slice)
        {
            game.offline->AdvanceTime(SliceTicks);
            const nlohmann::json digest = game.Digest();
            // Stops at the first slice that differs, since every later one would carry the same
            // difference along.
            ASSERT_EQ(FirstDifference(digest, stepped[static_cast<std::size_t>(slice)]), "") << "after slice " << slice;
            scenario.between(game, slice);
        }
    }
}
