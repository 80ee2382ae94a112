/*
 * Runs a GameSession through loading, repairing, updating and saving, with real files in a
 * temporary folder and a clock that moves only when told to. Most load tests take the JSON of a
 * new game, change it, write it as a save and load it in a new session, then look at the state
 * that comes back. The rest raise game events or call Update and Play and watch the state, the
 * scheduler or the save file. Sessions, events and systems meet in the shared TinyGame registry,
 * so one session has to go before the next is made.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/device/temp_folder.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "game/core/game_session.h"
#include "game/offline/offline_system.h"
#include "game/offline/replay_executor.h"
#include "game/save/binary_save.h"
#include "game/state/tiny_game.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace Dravik::State;
using Dravik::Core::GameSession;
using Dravik::Core::GameSystem;
using tiny::TinyGame;

// Never finishes: it adds one each time the scheduler resumes it, which makes steps a count of
// scheduler steps. The counter is held by reference and must outlive the last resume.
Corvane::Scheduling::Routine CountSteps(int& steps)
{
    while (true)
    {
        ++steps;
        co_yield nullptr;
    }
}

// Gives each test its own folder, configuration, clock and placement points. No session exists
// until Start or Load is called, so a test can still change the configuration or write a save
// first.
class GameSessionTest : public ::testing::Test
{
public:
    GameSessionTest() : game(false)
    {
        // The compiled-in defaults give the start cash and the upgrade tables.
        game.config.SetUseRemoteConfigValues(true);
        for (int i = 0; i < 3; ++i)
        {
            // The points lie at x = 10, 20 and 30 with z = 1. A deposit definition picks its point
            // by child index, so child 1 at (20, 0, 1) is where far0 goes.
            container.AddChild("Place" + std::to_string(i)).SetPosition(glm::vec3(10.0f * (i + 1), 0.0f, 1.0f));
        }
    }

    GameSession& Start()
    {
        // Without this the old session would still exist while the new one is built, since the
        // assignment destroys it only afterwards.
        session.reset();
        session = std::make_unique<GameSession>(game.config, temp.Path(), clock, random);
        return *session;
    }

    // Replaces the session on each call, so a state obtained from an earlier call should not be
    // used after it.
    GameState& Load() { return Start().LoadState(&container); }

    // The text a fresh game saves, for a test to change before it is loaded.
    Json NewGameJson()
    {
        Json json = Load().ToJson();
        session.reset();
        return json;
    }

    // Writes through the same BinarySave form and folder that the session reads. The ASSERT leaves
    // only this helper when it fails; the calling test goes on.
    void WriteSave(const Json& json)
    {
        Dravik::Data::SaveSystem::BinarySave save(temp.Path(), game.config.DataPath());
        ASSERT_TRUE(save.SaveText([&json] { return json.dump(); }));
    }

    // Members are destroyed in reverse order, so session, declared last, goes first while the
    // folder, configuration, clock, random source and container it was given still exist.
    testing_device::TempFolder temp;
    TinyGame game;
    engine::ManualClock clock;
    engine::Random random{1234};
    engine::Node container{"DepositsPositionContainer"};
    std::unique_ptr<GameSession> session;
};

TEST_F(GameSessionTest, NoSaveStartsANewGame)
{
    // Start and LoadState are called apart here because the listener has to be connected before
    // the load raises Created for the new deposits.
    Start();
    auto* events = TinyGame::Registry().Resolve<Dravik::Events::GameEvents>();
    ASSERT_NE(events, nullptr);
    std::vector<DepositState*> created;
    auto subscription = events->Deposit.Created.Connect([&created](DepositState* d) { created.push_back(d); });

    GameState& state = session->LoadState(&container);
    EXPECT_EQ(TinyGame::Registry().Resolve<GameState>(), &state);
    // Makes sure that the next comparison cannot pass with an empty wallet.
    EXPECT_GT(game.config.StartSoftCurrency(), 0);
    EXPECT_EQ(state.Wallet.SoftCurrency, game.config.StartSoftCurrency());
    EXPECT_EQ(state.Ship, &game.first);
    EXPECT_EQ(state.Version, 5);
    ASSERT_EQ(state.Deposits.size(), 2u) << "the deposits of tier 0";
    EXPECT_EQ(state.Deposits[0]->Type, &game.near0);
    EXPECT_EQ(state.Deposits[1]->Type, &game.far0);
    EXPECT_EQ(state.Deposits[1]->Position, glm::vec3(20, 0, 1)) << "the placement point of its definition";
    EXPECT_EQ(created, (std::vector<DepositState*>{state.Deposits[0].get(), state.Deposits[1].get()}));
    for (const auto& deposit : state.Deposits)
    {
        EXPECT_GE(deposit->Angle, 0);
        EXPECT_LE(deposit->Angle, 360);
    }
    ASSERT_EQ(state.Astronauts.size(), 3u);
    EXPECT_EQ(state.Astronauts[2]->Astronaut, &game.hauler);
    EXPECT_EQ(state.Astronauts[2]->_astronaut, "ASID#3");
}

// Each case prepares a save that cannot be continued. All of them end in a new game, but only a
// save that fails to read is kept under another name and logged; one that is merely too old is
// not.
TEST_F(GameSessionTest, OldOrUnreadableSavesStartANewGameWithoutLosingFiles)
{
    struct Case
    {
        const char* name;
        std::function<void(GameSessionTest&)> prepare;
        bool setAside;
    };
    const Case cases[] = {
        {"version 4",
         [](GameSessionTest& t)
         {
             Json json = t.NewGameJson();
             // Rank 9 marks the old save: the Rank of 1 expected below shows that nothing was
             // carried over from it.
             json["Version"] = 4;
             json["Rank"] = 9;
             t.WriteSave(json);
         },
         false},
        {"torn save and backups",
         [](GameSessionTest& t)
         {
             t.WriteSave(t.NewGameJson());
             for (const char* name : {"GameState", "GameStateBackup"})
             {
                 // Cuts both the save and its backup to 30 bytes, so that loading cannot fall back
                 // on the backup.
                 std::filesystem::resize_file(t.temp.Path() / "Data" / name, 30);
             }
         },
         true},
        {"bad JSON inside the stream", [](GameSessionTest& t) { t.WriteSave(Json("not a state")); }, true},
        {"unknown saved reference",
         [](GameSessionTest& t)
         {
             Json json = t.NewGameJson();
             // Unlike "SID#9", a ship id that is merely gone and is repaired in a later test, this
             // reference makes the whole save count as unreadable.
             json["_ship"] = "XID#1";
             t.WriteSave(json);
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A file set aside by an earlier case would otherwise be found again and make keptAside
        // true for this one.
        std::filesystem::remove_all(temp.Path() / "Data");
        c.prepare(*this);
        // Capturing starts after the preparation, so only messages from the load under test are
        // searched.
        engine::LogCapture log;
        GameState& state = Load();
        EXPECT_EQ(state.Version, 5);
        EXPECT_EQ(state.Rank, 1);
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path() / "Data"))
        {
            keptAside = keptAside || entry.path().filename().string().find(".unreadable-") != std::string::npos;
        }
        EXPECT_EQ(keptAside, c.setAside);
        if (c.setAside)
        {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a new game starts"));
        }
    }
}

TEST_F(GameSessionTest, StoreAndAdRecordsAreMadeForANewGameAndRelinkedOnLoad)
{
    {
        GameState& fresh = Load();
        ASSERT_EQ(fresh.Store.CurrencyProductStates().size(), 1u) << "one state per relic pack";
        EXPECT_EQ(fresh.Store.CurrencyProductStates()[0]->Product(), &game.relics);
        ASSERT_EQ(fresh.Store.NoAdsProductState().size(), 1u);
        EXPECT_FALSE(fresh.Store.firstLogin.empty()) << "a new game stamps its first login";
        EXPECT_FALSE(fresh.RewardedAd.lastAdSeen.empty());
        EXPECT_FALSE(fresh.CrateAd.lastAdSeen.empty());
        // A new game has this flag off, so finding it on after the reload shows that the record
        // came from the save and was not made anew.
        fresh.Store.CurrencyProductStates()[0]->SetIsPurchased(true);
        ASSERT_TRUE(session->SaveState());
    }
    GameState& loaded = Load();
    ASSERT_EQ(loaded.Store.CurrencyProductStates().size(), 1u);
    EXPECT_TRUE(loaded.Store.CurrencyProductStates()[0]->IsPurchased()) << "saved flags are kept";
    EXPECT_EQ(loaded.Store.CurrencyProductStates()[0]->Product(), &game.relics) << "re-linked to the product";
    ASSERT_EQ(loaded.Store.NoAdsProductState().size(), 1u);
    EXPECT_EQ(loaded.Store.NoAdsProductState()[0]->Product(), &game.noAds) << "no-ads is re-linked by the load";
}

TEST_F(GameSessionTest, SavedGameComesBackAtThePlacementPointsOfItsDefinitions)
{
    Json json = NewGameJson();
    // Deposits saved in another order than the configuration's.
    std::swap(json["Deposits"][0], json["Deposits"][1]);
    // Level 4 marks far0, which the swap has put first, so the checks can follow it by its
    // definition instead of its index.
    json["Deposits"][0]["MineRateLevel"] = 4;
    WriteSave(json);
    // Moved after the save was written: the loaded position must come from the container, not from
    // the file. Child 1 belongs to far0 although far0 is now entry 0 of the list.
    container.Child(1).SetPosition(glm::vec3(0, 0, 99));

    GameState& state = Load();
    ASSERT_EQ(state.Deposits.size(), 2u);
    EXPECT_EQ(state.Deposits[0]->Type, &game.far0);
    EXPECT_EQ(state.Deposits[0]->MineRateLevel, 4);
    EXPECT_EQ(state.Deposits[0]->Position, glm::vec3(0, 0, 99));
    EXPECT_EQ(state.Deposits[1]->Position, glm::vec3(10, 0, 1));

    // Saves the loaded state and loads it once more, so the session's own save is covered as well
    // as the one written by the helper.
    EXPECT_TRUE(session->SaveState());
    EXPECT_EQ(Load().Deposits[0]->MineRateLevel, 4);
}

// Each case damages one aspect of a good save and checks what the load makes of it. The saved
// entries are matched to the configuration by id: a vanished definition is dropped or replaced,
// and the rest of the save is kept where possible.
TEST_F(GameSessionTest, EachRepairOnItsOwn)
{
    struct Case
    {
        const char* name;
        std::function<void(Json&)> change;
        std::function<void(GameState&, TinyGame&)> check;
    };
    const Case cases[] = {
        {"a saved ship that no longer exists", [](Json& j) { j["_ship"] = "SID#9"; },
         [](GameState& s, TinyGame& g) { EXPECT_EQ(s.Ship, &g.first); }},
        {"a deposit whose definition is gone",
         [](Json& j)
         {
             j["Deposits"][1]["_deposit"] = "DID#9";
             // Selects the very deposit that will be dropped, through its $id, so the check can
             // see that the selection becomes null and does not keep pointing at it.
             j["SelectedDeposit"] = Json{{"$ref", j["Deposits"][1]["$id"]}};
         },
         [](GameState& s, TinyGame& g)
         {
             ASSERT_EQ(s.Deposits.size(), 1u);
             EXPECT_EQ(s.Deposits[0]->Type, &g.near0);
             EXPECT_EQ(s.SelectedDeposit, nullptr);
         }},
        {"an ore stock of a vanished ore",
         [](Json& j)
         {
             // Two stocks, of which only OID#2 still exists; it must survive the removal of the
             // entry before it.
             j["Resources"]["Ores"] = Json::array({Json{{"Amount", 5.0}, {"_ore", "OID#9"}, {"_auto", false}},
                                                   Json{{"Amount", 6.0}, {"_ore", "OID#2"}, {"_auto", true}}});
         },
         [](GameState& s, TinyGame& g)
         {
             ASSERT_EQ(s.Resources.Ores.size(), 1u);
             EXPECT_EQ(s.Resources.Ores[0]->Ore, &g.gold);
         }},
        {"a production slot of a vanished recipe",
         [](Json& j)
         {
             // Slots count by position, so the lost recipe's slot stays in the list as an idle one
             // with 0 ticks. Were it removed, the bronze slot would move from index 1 to 0.
             j["Production"]["Smelting"] =
                 Json::array({Json{{"Ticks", 500}, {"Working", true}, {"_type", "AID"}, {"_recipe", "AID#9"}},
                              Json{{"Ticks", 700}, {"Working", true}, {"_type", "AID"}, {"_recipe", "AID#2"}}});
         },
         [](GameState& s, TinyGame& g)
         {
             const RecipeState& gone = *s.Production.Smelting[0];
             EXPECT_FALSE(gone.Active());
             EXPECT_FALSE(gone.Working);
             EXPECT_EQ(gone.Ticks, 0);
             EXPECT_EQ(s.Production.Smelting[1]->Recipe(), &g.bronze);
             EXPECT_EQ(s.Production.Smelting[1]->Ticks, 700);
         }},
        {"an astronaut beyond the configuration",
         [](Json& j) {
             // The configuration knows three astronauts, so this fourth entry is dropped on load.
             // Its $id must differ from those already in the text.
             j["Astronauts"].push_back(Json{{"$id", "50"}, {"_astronaut", "ASID#9"}});
         },
         [](GameState& s, TinyGame& g)
         {
             ASSERT_EQ(s.Astronauts.size(), 3u);
             EXPECT_EQ(s.Astronauts[2]->Astronaut, &g.hauler);
         }},
        {"an astronaut added to the configuration since", [](Json& j) { j["Astronauts"].erase(2); },
         [](GameState& s, TinyGame& g)
         {
             // The third record was erased from the save; the load makes it again from the
             // configuration, in its usual place.
             ASSERT_EQ(s.Astronauts.size(), 3u);
             EXPECT_EQ(s.Astronauts[2]->Astronaut, &g.hauler);
         }},
        {"placements that do not agree",
         [](Json& j)
         {
             // Astronaut 1 claims deposit 1, but deposit 1 names astronaut 2. Neither side is
             // believed: both numbers go back to -1, meaning none, and the astronaut is no longer
             // deployed.
             j["Astronauts"][1]["_associatedDepositNumber"] = 1;
             j["Astronauts"][1]["_deployed"] = true;
             j["Deposits"][1]["DeployedAstronaut"] = 2;
         },
         [](GameState& s, TinyGame&)
         {
             EXPECT_EQ(s.Deposits[1]->DeployedAstronaut, -1);
             EXPECT_EQ(s.Astronauts[1]->AssociatedDepositNumber(), -1);
             EXPECT_FALSE(s.Astronauts[1]->IsDeployed());
         }},
        {"placements that agree are kept",
         [](Json& j)
         {
             // The same fields as above, but both sides name each other, so the repair must leave
             // them alone.
             j["Astronauts"][2]["_associatedDepositNumber"] = 1;
             j["Astronauts"][2]["_deployed"] = true;
             j["Deposits"][1]["DeployedAstronaut"] = 2;
         },
         [](GameState& s, TinyGame&)
         {
             EXPECT_EQ(s.Deposits[1]->DeployedAstronaut, 2);
             EXPECT_EQ(s.Astronauts[2]->AssociatedDepositNumber(), 1);
         }},
        {"an item of a vanished recipe",
         [](Json& j)
         {
             j["Resources"]["Items"] = Json::array({Json{{"_type", "IID"}, {"_amount", 1.0}, {"_recipe", "IID#9"}},
                                                    Json{{"_type", "IID"}, {"_amount", 2.0}, {"_recipe", "IID#1"}}});
             // More unlocked items than the load accepts for this configuration; the count comes
             // back as 1.
             j["Production"]["UnlockedItems"] = 5;
         },
         [](GameState& s, TinyGame& g)
         {
             ASSERT_EQ(s.Resources.Items.size(), 1u);
             EXPECT_EQ(s.Resources.Items[0]->Recipe, &g.gear);
             EXPECT_EQ(s.Production.UnlockedItems, 1);
         }},
        {"deposits of a tier beyond the explorer tier",
         [](Json& j)
         {
             // A copy of near0's record under its own $id, turned into a tier 1 deposit. The saved
             // explorer tier is left unchanged, so the load has to raise it to 1 and add the
             // matching research itself.
             Json tier1 = j["Deposits"][0];
             tier1["$id"] = "60";
             tier1["_deposit"] = "DID#3";
             j["Deposits"].push_back(tier1);
         },
         [](GameState& s, TinyGame& g)
         {
             EXPECT_EQ(s.ExplorerTier, 1);
             EXPECT_TRUE(s.Research.Contains(&g.explorer1)) << "explorer nodes are the list's entries 1, 2, ...";
             EXPECT_FALSE(s.Research.Contains(&g.root));
             EXPECT_EQ(std::count_if(s.Deposits.begin(), s.Deposits.end(),
                                     [&g](const auto& d) { return d->Type == &g.tier1; }),
                       1)
                 << "a tier's deposit that exists is not made twice";
             EXPECT_EQ(s.Deposits.back()->Mined[0].Ore, &g.copper) << "its stock follows its definition";
         }},
        {"a state without deposits",
         [](Json& j)
         {
             // Without deposits the load starts over instead of only adding them: the wallet's 1.0
             // is replaced by the start amount too.
             j["Deposits"] = Json::array();
             j["Wallet"]["SoftCurrency"] = 1.0;
         },
         [](GameState& s, TinyGame& g)
         {
             EXPECT_EQ(s.Wallet.SoftCurrency, g.config.StartSoftCurrency());
             EXPECT_EQ(s.Deposits.size(), 2u);
         }},
        {"a deposit whose definition gained an ore",
         [](Json& j)
         {
             // Leaves one mined entry where the definition has two ores. The load fills the list
             // up to 2, and the cargo level of 3 shows that the deposit was extended in place, not
             // made anew.
             j["Deposits"][1]["Mined"].erase(1);
             j["Deposits"][1]["ShipCargoLevel"] = 3;
         },
         [](GameState& s, TinyGame&)
         {
             EXPECT_EQ(s.Deposits[1]->Mined.size(), 2u);
             EXPECT_EQ(s.Deposits[1]->Ticks.size(), 2u);
             EXPECT_EQ(s.Deposits[1]->ShipCargoLevel, 3);
         }},
    };
    // Made once and copied for each case, so that the changes of one case do not reach the next.
    const Json base = NewGameJson();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Json json = base;
        c.change(json);
        WriteSave(json);
        GameState& state = Load();
        c.check(state, game);
    }
}

TEST_F(GameSessionTest, LegacyPerSlotProductionFoldsToTheFastestSlot)
{
    GameState state;
    // Both this single time and the per-slot lists are set. The fastest slot wins: of 5, 4 and 6
    // it is the second, so 4 and that slot's level 3 replace the 8. The lists are emptied, which
    // leaves nothing to fold again.
    state.SmelterTime = 8.0f;
    state.SmeltersTime = {5.0f, 4.0f, 6.0f};
    state.SmeltersLevel = {2, 3, 1};
    state.CrafterTime = 3.0f;
    state.CraftersTime = {1.0f, 2.0f};
    state.CraftersLevel = {7}; // shorter list: the second slot has no level and is skipped
    GameSession::UpdateProductionLevels(state);
    EXPECT_EQ(state.SmelterTime, 4.0f);
    EXPECT_EQ(state.SmelterLevel, 3);
    EXPECT_TRUE(state.SmeltersTime.empty());
    EXPECT_TRUE(state.SmeltersLevel.empty());
    EXPECT_EQ(state.CrafterTime, 1.0f);
    EXPECT_EQ(state.CrafterLevel, 7);
    EXPECT_TRUE(state.CraftersTime.empty());
}

// Upgrades add to the speed, the inverse of the time, and are not taken off the time itself. Level
// 5 with the three-entry table adds 0.05 for level 2 and 0.1 each for levels 3, 4 and 5, which is
// 0.35 on top of 0.1, so 10 becomes about 2.22.
TEST_F(GameSessionTest, ProductionTimeAddsTheSpeedUpgradesOfEachLevel)
{
    using Dravik::Data::Production::ProductionUpgradeConfig;
    const std::vector<ProductionUpgradeConfig> table = {{0, 0.0f}, {10, 0.05f}, {20, 0.1f}};
    struct Case
    {
        float time;
        int level;
        std::vector<ProductionUpgradeConfig> table;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 3, table, 4.0f},                  // 1 / (0.1 + 0.05 + 0.1)
        {10.0f, 1, table, 10.0f},                 // level 1 keeps the time
        {10.0f, 5, table, 1.0f / (0.1f + 0.35f)}, // levels past the table use its last entry
        {10.0f, 4, {}, 10.0f},                    // no table, no upgrades
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_FLOAT_EQ(GameSession::GetProductionTime(c.time, c.level, c.table), c.expected);
    }
}

TEST_F(GameSessionTest, UpdateStepsOncePerFrameUpToOneSecond)
{
    GameState& state = Load();
    int steps = 0;
    session->Scheduler().Schedule(CountSteps(steps));
    // Set back to 0 so that a step taken while scheduling would not count; below, each frame
    // compares only the difference.
    steps = 0;
    struct Frame
    {
        const char* name;
        std::chrono::nanoseconds length;
        std::int64_t storedBefore;
        std::int64_t delta;
        int steps;
    };
    using std::chrono::nanoseconds;
    // A tick is 100 nanoseconds, so 1'000'000'100 nanoseconds are 10'000'001 ticks, one too many
    // for the scheduler to step. The frame's length is still stored in that case.
    const Frame frames[] = {
        {"exactly one second", std::chrono::seconds(1), 0, 10'000'000, 1},
        {"1.0000001 seconds", nanoseconds(1'000'000'100), 0, 10'000'001, 0},
        {"after a replay that left -200000", std::chrono::seconds(50), -200'000, 200'000, 1},
        {"the wall clock set back", -std::chrono::hours(1), 0, 0, 1},
    };
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.name);
        // DeltaTime is both input and output: Update first looks for a negative marker in it, then
        // overwrites it with the new step. That is how 50 seconds on the clock end up as 200'000
        // ticks.
        state.DeltaTime = f.storedBefore;
        clock.Advance(f.length);
        const int before = steps;
        session->Update();
        EXPECT_EQ(state.DeltaTime, f.delta);
        EXPECT_EQ(steps - before, f.steps);
    }
}

TEST_F(GameSessionTest, ShipChangeKeepsBoostFactorsAndStampsProductionTimes)
{
    GameState& state = Load();
    auto* events = TinyGame::Registry().Resolve<Dravik::Events::GameEvents>();
    DepositState& boosted = *state.Deposits[0];
    // Stands for a factor from another source. The new ship must multiply into it, giving 3 × 2 =
    // 6; plain assignment would give 2 and lose the boost.
    boosted.MineRateX *= 3.0f; // a running deposit boost
    state.SmelterTime = 2.0f;
    state.CrafterTime = 4.0f;

    events->Store.ShipBought.Raise(&game.second);
    EXPECT_EQ(state.Ship, &game.second);
    EXPECT_FLOAT_EQ(boosted.MineRateX, 3.0f * 2.0f);
    EXPECT_FLOAT_EQ(state.Deposits[1]->MineRateX, 2.0f);
    EXPECT_FLOAT_EQ(state.Deposits[1]->ShipCargoX, 3.0f);
    EXPECT_FLOAT_EQ(game.steel.TimeX, 2.0f * 0.5f) << "smelter time × the new ship's smelt time";
    EXPECT_FLOAT_EQ(game.gear.TimeX, 4.0f * 0.25f);

    // Going back to the first ship is ignored as a whole: the ship stays and the factors are not
    // scaled a second time.
    events->Store.ShipBought.Raise(&game.first);
    EXPECT_EQ(state.Ship, &game.second) << "a ship with a lower mine rate is not used";
    EXPECT_FLOAT_EQ(boosted.MineRateX, 6.0f);
}

TEST_F(GameSessionTest, NewDepositAnglesKeepClearOfOverlappingNeighbours)
{
    GameState& state = Load();
    // Removes the deposits of the new game, so the one added below is the only neighbour that can
    // exclude angles.
    state.Deposits.clear();
    // far0 (distance 40, size 3) at 2 degrees; near0 (distance 20, size 3) overlaps it radially:
    // c = ceil(6 / 20 × 180 / pi) = 18, so -16..20 and, across the seam, 344..360 are taken.
    state.Deposits.push_back(std::make_unique<DepositState>(&game.far0, 2, state, glm::vec3()));
    // Angles are drawn at random, so many draws are needed to show that none falls into the taken
    // parts; what remains free is 21 to 343.
    for (int i = 0; i < 300; ++i)
    {
        session->InitiateDepositState(&game.near0, state, std::nullopt);
        const int angle = state.Deposits.back()->Angle;
        ASSERT_GE(angle, 21);
        ASSERT_LE(angle, 343);
        // Takes the new deposit out again, or it would count as a neighbour in the next round.
        state.Deposits.pop_back();
    }

    // Narrows near0's own angles to 0..10, which lie wholly inside the taken -16..20.
    game.near0.Set(0, {Dravik::Data::OreYieldData(&game.iron, 1.0f)}, 20.0f, 3.0f, {{0.0f, 10.0f}});
    session->InitiateDepositState(&game.near0, state, std::nullopt);
    EXPECT_EQ(state.Deposits.back()->Angle, 0) << "every candidate excluded gives 0";

    // A neighbour further out than the new deposit reaches excludes nothing.
    state.Deposits.clear();
    // The roles are swapped: near0 stands at 5 degrees and far0 is placed at distance 40. Were
    // near0 counted, ceil(6 / 40 × 180 / pi) = 9 would take -4..14, all of 4..6 would be gone and
    // the angle would be 0.
    state.Deposits.push_back(std::make_unique<DepositState>(&game.near0, 5, state, glm::vec3()));
    game.far0.Set(0, {Dravik::Data::OreYieldData(&game.iron, 1.0f)}, 40.0f, 3.0f, {{4.0f, 6.0f}});
    session->InitiateDepositState(&game.far0, state, std::nullopt);
    const int angle = state.Deposits.back()->Angle;
    EXPECT_TRUE(angle >= 4 && angle <= 6);
}

TEST_F(GameSessionTest, SavePointsSaveAndASaveDuringAReplayWaitsForItsEnd)
{
    GameState& state = Load();
    const auto savePath = temp.Path() / "Data" / "GameState";
    EXPECT_FALSE(std::filesystem::exists(savePath));
    auto* events = TinyGame::Registry().Resolve<Dravik::Events::GameEvents>();
    // The event alone has to write the file; no Update runs between it and the check.
    events->Deposit.Activated.Raise(state.Deposits[0].get());
    ASSERT_TRUE(std::filesystem::exists(savePath));

    // Removed so that the file's existence again tells whether a new save was written.
    std::filesystem::remove(savePath);
    // The flag alone makes the session treat a replay as running. The save asked for by the
    // purchase is remembered, and the first Update after the flag falls writes it.
    state.AdvanceTime = true;
    events->Store.PurchasedOnline.Raise();
    session->Update();
    EXPECT_FALSE(std::filesystem::exists(savePath)) << "nothing is written while the replay runs";
    state.AdvanceTime = false;
    session->Update();
    EXPECT_TRUE(std::filesystem::exists(savePath));
}

// The offline system's replay runs over frames; a save asked for meanwhile is written as the replay ends, before
// any further frame of the session (a quit may come next and no Update with it).
TEST_F(GameSessionTest, ASaveAskedForDuringAReplayIsWrittenAtItsEnd)
{
    // The engine gets a clock of its own, so its frames do not move the one the session reads.
    engine::ManualClock frameClock;
    engine::Engine engine(frameClock);
    ReplayExecutor executor(engine, nullptr, 100);
    // Registered before Play creates the systems, so that the offline system can use it. The
    // registry is given a pointer to a local, which is why the entry is removed at the end of the
    // test.
    TinyGame::Registry().RegisterInstance<ReplayExecutor>(&executor);
    GameState& state = Load();
    session->Play();
    auto* offline = TinyGame::Registry().Resolve<OfflineSystem>();
    ASSERT_NE(offline, nullptr);
    const auto savePath = temp.Path() / "Data" / "GameState";
    bool replayed = false;
    offline->AdvanceTime(250 * OfflineSystem::StepTicks, [&] { replayed = true; });
    ASSERT_TRUE(executor.IsRunning());

    // Marks the state so that the reload at the end can tell this save from one of a new game,
    // whose rank is 1.
    state.Rank = 7;
    TinyGame::Registry().Resolve<Dravik::Events::GameEvents>()->Store.PurchasedOnline.Raise();
    EXPECT_FALSE(std::filesystem::exists(savePath)) << "nothing is written while the replay runs";
    // Only the engine's frames run here, not the session's Update, so the write must come from the
    // end of the replay. The limit of five makes a stuck replay fail instead of looping forever.
    for (int frame = 0; frame < 5 && !replayed; ++frame)
    {
        engine.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(replayed);
    ASSERT_TRUE(std::filesystem::exists(savePath)) << "written when the replay ended";
    session.reset();
    EXPECT_EQ(Load().Rank, 7);
    TinyGame::Registry().Remove<ReplayExecutor>();
}

// The factories are replaced before Play and in another order than the expected one, so the
// recorded order is that of Play and not of registration. The offline system is absent when mining
// is made and present for the tutorial, so it is created between the two.
TEST_F(GameSessionTest, PlayCreatesTheSystemsInOrder)
{
    Load();
    std::vector<std::string> order;
    session->SetSystemFactory(GameSystem::Notifications, [&order](auto&) { order.push_back("notifications"); });
    session->SetSystemFactory(GameSystem::Mining,
                              [&order](Corvane::Services::ServiceLocator& services)
                              {
                                  order.push_back("mining");
                                  EXPECT_FALSE(services.HasService<OfflineSystem>());
                              });
    session->SetSystemFactory(GameSystem::Tutorial,
                              [&order](Corvane::Services::ServiceLocator& services)
                              {
                                  order.push_back("tutorial");
                                  EXPECT_TRUE(services.HasService<OfflineSystem>()) << "created before it";
                              });
    session->Play();
    EXPECT_EQ(order, (std::vector<std::string>{"mining", "tutorial", "notifications"}));
}
} // namespace

namespace
{
TEST_F(GameSessionTest, FogShowsOnlyTheChildOfTheExplorerTier)
{
    GameState& state = Load();
    engine::Node fog("Fog");
    for (int i = 0; i < 3; ++i)
    {
        fog.AddChild("Tier" + std::to_string(i));
    }
    // The children are matched to tiers by index, so with tier 1 only the middle one stays active
    // and the other two are switched off.
    state.fogOfWarRoot = &fog;
    state.ExplorerTier = 1;
    session->UpdateFogOfWar();
    EXPECT_FALSE(fog.Child(0).IsActiveSelf());
    EXPECT_TRUE(fog.Child(1).IsActiveSelf());
    EXPECT_FALSE(fog.Child(2).IsActiveSelf());
}

TEST_F(GameSessionTest, TheJsonFormWritesPlainTextWhenChosen)
{
    // Chosen before Load makes the session, so that both the load and the save use the text form.
    game.config.SetBinary(false);
    GameState& state = Load();
    state.Rank = 12;
    ASSERT_TRUE(session->SaveState());
    const auto path = temp.Path() / "Data" / "GameState";
    // Parses the file's content directly, without the save system, which works only if it is plain
    // JSON.
    EXPECT_EQ(Json::parse(testing_device::ReadText(path))["Rank"], 12);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "Data" / "GameStateBackup")) << "no backups in this form";
    EXPECT_EQ(Load().Rank, 12);
}
} // namespace
