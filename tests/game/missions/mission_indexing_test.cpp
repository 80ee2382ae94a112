/*
 * Pins down how a planet and rank select a group of three missions, which objective types have a
 * saved state, and which mission lists are refused. The static functions of MissionSystem are
 * called directly on a config and state, without starting the system. The same start indices
 * decide which missions a running system hands out after a rank-up.
 */
#include "mission_world.h"

#include <gtest/gtest.h>

using Dravik::Core::MissionSystem;
using missions_test::MissionWorld;

// Up to rank 39 the start is 3 × (rank − 1): rank 5 gives 12 and rank 39 gives 114. Rank 40 goes
// back to 0 and rank 41 takes 3. Ranks 59 and 99 do not follow their neighbours: both take 117,
// the last group of the list.
TEST(MissionIndexingTest, EachRankGetsItsGroupOfThree)
{
    struct Case
    {
        int planet, rank;
        bool planetChange;
        int start;
    } cases[] = {
        {0, 1, false, 0},    {0, 5, false, 12},  {0, 19, false, 54}, {0, 20, true, 57},   {1, 21, false, 60},
        {1, 39, false, 114}, {1, 40, true, 0},   {2, 41, false, 3},  {2, 58, false, 54},  {2, 59, false, 117},
        {2, 60, true, 57},   {3, 61, false, 60}, {3, 80, true, 0},   {4, 99, false, 117},
    };
    // 120 missions make 40 groups of three, so the highest start is 117 and it covers missions 117
    // to 119.
    MissionWorld world(120);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("planet " + std::to_string(c.planet) + " rank " + std::to_string(c.rank));
        world.state.Planet = c.planet;
        world.state.Rank = c.rank;
        EXPECT_EQ(MissionSystem::ShouldPlanetChangeRank(world.config, world.state), c.planetChange);
        EXPECT_EQ(MissionSystem::GetStartingMissionsIndex(world.config, world.state), c.start);
    }
}

TEST(MissionIndexingTest, ObjectiveStatesComeOnlyFromTheClosedTable)
{
    namespace O = Dravik::Data::Missions::Objectives;
    namespace S = Dravik::State::Missions;
    // The lookup goes by exact type. A base class or an unrelated type yields no value, and a
    // state name outside the table yields null, so a caller has to handle both.
    EXPECT_EQ(MissionSystem::GetObjectiveState(typeid(O::PlanetValueData)),
              std::type_index(typeid(S::PlanetValueState)));
    EXPECT_EQ(MissionSystem::GetObjectiveState(typeid(O::AmountObjectiveData)), std::nullopt)
        << "a base class is not a kind";
    EXPECT_EQ(MissionSystem::GetObjectiveState(typeid(int)), std::nullopt);
    EXPECT_NE(S::MissionState::CreateObjectiveState("HaveResourceState"), nullptr);
    EXPECT_EQ(S::MissionState::CreateObjectiveState("IObjective"), nullptr);
    EXPECT_EQ(S::MissionState::CreateObjectiveState(""), nullptr);
}

TEST(MissionIndexingTest, CheckMissionListNamesWhatTheIndexingCannotUse)
{
    EXPECT_TRUE(MissionSystem::CheckMissionList(MissionWorld(120).config).empty());
    // With 117 missions the last index is 116, so a group starting at 117 would lie outside the
    // list.
    EXPECT_EQ(MissionSystem::CheckMissionList(MissionWorld(117).config).size(), 1u);
    MissionWorld broken(120);
    // A default-built definition has neither objective nor reward. The message counts from zero,
    // unlike the MID# keys, where this mission would be number 5.
    broken.definitions[4] = std::make_unique<Dravik::Data::Missions::MissionDefinition>();
    // The assignment above destroyed the old definition, so the config needs the new pointer
    // before it is checked.
    broken.Publish();
    EXPECT_EQ(MissionSystem::CheckMissionList(broken.config),
              std::vector<std::string>{"mission 4 lacks an objective or a reward"});
}
