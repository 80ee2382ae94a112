/*
 * Plays the mission system through its life: starting, progress, completion, rank-up, waiting for
 * travel, saving and restoring. Cash gained through Wallet reaches the objectives as events, and
 * the tests then step the world once before they read completion flags or saved records. RankUp
 * pays the finished group and fetches the next one, whose place in the list follows from planet
 * and rank. Changes to the mission list, the saved records or the services are made before Start,
 * because the system picks them up there.
 */
#include "game/core/wallet.h"
#include "game/missions/i_mission_analytics.h"
#include "game/research/i_research_screens.h"
#include "mission_world.h"

#include <functional>
#include <gtest/gtest.h>

using Dravik::Core::Wallet;
using missions_test::Amount;
using missions_test::MissionWorld;
namespace O = Dravik::Data::Missions::Objectives;

namespace
{
// Completes every open mission of the default list: each asks for at most 1000 × 120 cash obtained.
void EarnEverything(MissionWorld& world)
{
    // One million is well above the highest goal, 120000 for the last mission, so a single gain is
    // enough for whichever group is open.
    Wallet::Gain(world.state.Wallet, 1e6);
    world.Step(0.1);
}
} // namespace

// The goals of the first group are 1000, 2000 and 3000, so a gain of 1500 finishes just the first
// one, and the rank-up flag stays down while the other two are open.
TEST(MissionSystemTest, ANewGameGetsTheFirstGroupAndEvaluatesIt)
{
    MissionWorld world;
    std::vector<Dravik::Data::Missions::MissionData*> completed;
    // Connected before Start, so a completion raised too early, during the start itself, would be
    // recorded as well and fail the comparison.
    auto subscription = world.events->Tutorial.MissionComplete.Connect([&](Dravik::Data::Missions::MissionData* m)
                                                                       { completed.push_back(m); });
    auto& missions = world.Start();
    EXPECT_EQ(world.Indices(missions), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(world.state.Missions.is_array());
    // The saved reference counts from one, so definition 0 is MID#1. It is already in the state
    // before the first step.
    EXPECT_EQ(world.state.Missions[0]["_mission"], "MID#1");

    Wallet::Gain(world.state.Wallet, 1500.0);
    world.Step(0.1);
    EXPECT_TRUE(missions.Missions()[0]->Completed);
    EXPECT_FALSE(missions.Missions()[1]->Completed);
    EXPECT_EQ(completed, std::vector<Dravik::Data::Missions::MissionData*>{world.definitions[0].get()});
    EXPECT_FALSE(world.state.RankUp);
}

// 2500 finishes the goals of 1000 and 2000 but not 3000, so the first RankUp has to refuse.
// Another 1000 brings the total to 3500 and the second call succeeds, paying 10 + 20 + 30.
TEST(MissionSystemTest, RankUpPaysOnceOnlyWhenAllAreDone)
{
    MissionWorld world;
    std::vector<int> ranks;
    auto subscription = world.events->Tutorial.RankUp.Connect([&](int rank) { ranks.push_back(rank); });
    auto& missions = world.Start();
    Wallet::Gain(world.state.Wallet, 2500.0);
    world.Step(0.1);
    // Read after two missions are completed, so the comparisons below show that a refused rank-up
    // pays nothing, not even for those two.
    const double cash = world.state.Wallet.SoftCurrency;

    EXPECT_FALSE(missions.RankUp(false));
    EXPECT_EQ(world.state.Rank, 1);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, cash);
    EXPECT_FALSE(missions.Missions()[0]->Claimed);

    Wallet::Gain(world.state.Wallet, 1000.0);
    world.Step(0.1);
    // The flag in the state says that a rank-up is possible. The call of the same name carries it
    // out and clears the flag.
    EXPECT_TRUE(world.state.RankUp);
    EXPECT_TRUE(missions.RankUp(false));
    EXPECT_EQ(world.state.Rank, 2);
    EXPECT_FALSE(world.state.RankUp);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, cash + 1000.0 + 10.0 + 20.0 + 30.0);
    EXPECT_EQ(ranks, std::vector<int>{2});
    // Rank 2 starts at index 3, so the whole group is exchanged and no slot is carried over.
    EXPECT_EQ(world.Indices(missions), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(missions.Missions()[0]->Completed) << "fresh missions count from their start";
}

// The debug call returns false although it raises the rank. A caller cannot read that result as
// "nothing happened".
TEST(MissionSystemTest, DebugRankUpRaisesTheRankAndKeepsTheMissions)
{
    MissionWorld world;
    auto& missions = world.Start();
    // Raised by hand, as no mission is complete here. That way the test can tell that the debug
    // call clears it.
    world.state.RankUp = true;
    EXPECT_FALSE(missions.RankUp(true));
    EXPECT_EQ(world.state.Rank, 2);
    EXPECT_FALSE(world.state.RankUp);
    EXPECT_EQ(world.Indices(missions), (std::vector<int>{0, 1, 2}));
}

TEST(MissionSystemTest, MissionsWaitAtThePlanetChangeRankUntilTravel)
{
    MissionWorld world;
    // One rank before the planet change. The rank-up leads to rank 20 while the planet is still 0,
    // which is where the new group is placed but not started.
    world.state.Rank = 19;
    auto& missions = world.Start();
    EXPECT_EQ(world.Indices(missions), (std::vector<int>{54, 55, 56}));
    EarnEverything(world);
    ASSERT_TRUE(missions.RankUp(false));
    EXPECT_EQ(world.Indices(missions), (std::vector<int>{57, 58, 59}));

    // The gain would meet the goals of all three waiting missions, 58000 to 60000, so the zero
    // progress below comes from their not listening yet.
    EarnEverything(world);
    EXPECT_FALSE(missions.Missions()[0]->Completed) << "not initialized: no progress before travel";
    EXPECT_DOUBLE_EQ(missions.Missions()[0]->Objective->Current(), 0.0);

    world.state.Planet = 1;
    // Planet travel reaches the system through its interface; a second call must not subscribe again.
    auto* travel = world.services->Resolve<Dravik::Data::Research::IPlanetaryMissions>();
    // The interface must lead to the very system under test; with a second instance the calls
    // below would start the wrong missions.
    ASSERT_EQ(travel, &missions);
    travel->InitializeMissionsOnPlanetary();
    travel->InitializeMissionsOnPlanetary();
    Wallet::Gain(world.state.Wallet, 100.0);
    // If the second call had subscribed again, the same gain would be counted twice and this would
    // read 200.
    EXPECT_DOUBLE_EQ(missions.Missions()[0]->Objective->Current(), 100.0);
}

// Saves a group with two finished missions, then starts a new world from that record, each time
// with a different damage to slot 0. A damaged slot is replaced by a fresh mission with no
// progress, while slots 1 and 2 must come through unchanged.
TEST(MissionSystemTest, SavedMissionsAreRestoredOrReplacedByKind)
{
    MissionWorld world;
    world.SetMission(1, Amount<O::HaveSoftCurrencyData>(10.0f));
    Dravik::State::Json saved;
    {
        auto& missions = world.Start();
        Wallet::Gain(world.state.Wallet, 1200.0); // mission 0 done, mission 1 (have 10 cash) done
        world.Step(0.1);
        // Brings the records in the state up to date. It has to run before they are taken over for
        // the second half of the test.
        missions.OnBeforeSerialize();
        saved = world.state.Missions;
    }
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1]["Objective"]["type"], "HaveSoftCurrencyState");
    EXPECT_TRUE(saved[1]["Completed"].get<bool>());

    // The flags are listed per slot and progress0 is the progress of slot 0. Unharmed, that is the
    // 1200 gained before saving, which is above its goal of 1000.
    struct Case
    {
        const char* name;
        std::function<void(Dravik::State::Json&)> change;
        std::vector<bool> completed;
        double progress0;
    } cases[] = {
        {"as saved", [](Dravik::State::Json&) {}, {true, true, false}, 1200.0},
        {"unknown objective type",
         [](Dravik::State::Json& s) { s[0]["Objective"]["type"] = "Sneaky"; },
         {false, true, false},
         0.0},
        {"another kind than the list expects",
         [](Dravik::State::Json& s) {
             // This kind exists and can be created, but mission 0 asks for cash obtained. A known
             // type name is therefore not enough; it has to fit the mission in the list.
             s[0]["Objective"] = {{"type", "PlanetValueState"}};
         },
         {false, true, false},
         0.0},
        {"missing slot", [](Dravik::State::Json& s) { s[0] = nullptr; }, {false, true, false}, 0.0},
        {"unreadable reference", [](Dravik::State::Json& s) { s[0]["_mission"] = "MID#x"; }, {false, true, false}, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionWorld restored;
        // The list must match the one that was saved. With the default mission in slot 1, its
        // saved kind would no longer fit and the slot would be replaced too.
        restored.SetMission(1, Amount<O::HaveSoftCurrencyData>(10.0f));
        restored.state.Missions = saved;
        // Damages the record before Start, which is when the system reads it.
        c.change(restored.state.Missions);
        auto& missions = restored.Start();
        ASSERT_EQ(missions.Missions().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
        {
            // The new world's wallet is empty, so slot 1, which asks for 10 cash in hand, can be
            // complete only through the saved flag.
            EXPECT_EQ(missions.Missions()[i]->Completed, c.completed[i]) << "slot " << i;
        }
        // A replaced slot still gets the mission that belongs to its place in the group, so the
        // indices are the same in all cases.
        EXPECT_EQ(restored.Indices(missions), (std::vector<int>{0, 1, 2}));
        EXPECT_DOUBLE_EQ(missions.Missions()[0]->Objective->Current(), c.progress0);
    }
}

// Completed is set by hand to test the claim apart from any progress. The final 10, and not 20,
// shows that the second claim paid nothing.
TEST(MissionSystemTest, ClaimIsRefusedUnlessCompletedAndOnlyOnce)
{
    MissionWorld world;
    auto& missions = world.Start();
    auto& mission = *missions.Missions()[0];
    EXPECT_FALSE(mission.Claim());
    mission.Completed = true;
    EXPECT_TRUE(mission.Claim());
    EXPECT_FALSE(mission.Claim());
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 10.0);
}

// OnBeforeSerialize is not called here: after an ordinary step the records must already hold the
// progress. Each mission counts the same cash for itself, so slot 0 and slot 2 both show 400.
TEST(MissionSystemTest, ProgressReachesTheSavedRecordsBeforeCompletion)
{
    MissionWorld world;
    world.Start();
    Wallet::Gain(world.state.Wallet, 400.0);
    world.Step(0.1);
    EXPECT_DOUBLE_EQ(world.state.Missions[0]["Objective"]["_amount"].get<double>(), 400.0);
    EXPECT_DOUBLE_EQ(world.state.Missions[2]["Objective"]["_amount"].get<double>(), 400.0);
    EXPECT_FALSE(world.state.Missions[0]["Completed"].get<bool>());
}

TEST(MissionSystemTest, CompletionAndRelicRewardsReachAnalytics)
{
    // One object stands in for both interfaces. It is declared before the world, so it outlives
    // the services that hold its address.
    struct Analytics : Dravik::Core::IMissionAnalytics, Dravik::Data::Research::IResearchAnalytics
    {
        std::vector<std::string> completed;
        std::vector<std::pair<std::string, float>> relics;
        void LogMissionCompleted(const std::string& id) override { completed.push_back(id); }
        void LogPlayerPlanet(int) override {}
        void LogEarnHC(const char* type, float amount) override { relics.emplace_back(type, amount); }
    } analytics;
    MissionWorld world;
    world.definitions[0] = std::make_unique<Dravik::Data::Missions::MissionDefinition>(
        "relics", Amount<O::ObtainSoftCurrencyData>(10.0f),
        std::make_unique<Dravik::Data::Missions::Rewards::HardCurrency>(25.0f));
    // The definition was replaced directly and not through SetMission, so the list has to be
    // published by hand.
    world.Publish();
    world.services->RegisterInstance<Dravik::Core::IMissionAnalytics>(&analytics);
    world.services->RegisterInstance<Dravik::Data::Research::IResearchAnalytics>(&analytics);
    auto& missions = world.Start();

    EarnEverything(world);
    // Completions are reported under the list reference, not under the name given to the
    // definition, which is "relics" for the first one.
    EXPECT_EQ(analytics.completed, (std::vector<std::string>{"MID#1", "MID#2", "MID#3"}));
    ASSERT_TRUE(missions.RankUp(false));
    // Just one entry is expected, as the other two missions of the group pay cash, which is not
    // reported as relics.
    EXPECT_EQ(analytics.relics, (std::vector<std::pair<std::string, float>>{{"Mission Reward", 25.0f}}));
    EXPECT_FLOAT_EQ(world.state.Wallet.HardCurrency, 25.0f);
}
