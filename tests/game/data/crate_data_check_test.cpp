// The crate data check on small definitions: what it refuses and what it lets through.
#include "engine/device/remote_config_memory.h"
#include "game/data/crates/crate_data.h"
#include "game/data/crates/crate_data_check.h"

#include <gtest/gtest.h>

namespace
{
using Dravik::Data::Astronauts::RarityType;
using Dravik::Data::Crates::AstronautRarities;
using Dravik::Data::Crates::CrateData;
using Dravik::Data::Crates::CrateDataCheck;

// A boost the test can construct itself. The check needs a listed boost, not one with particular
// values.
class Boost : public Dravik::Data::Boosts::BoostData
{
public:
    Boost() = default;
};

// Each case pairs a definition with the exact list of problems expected, so an extra message fails
// as surely as a missing one. Boosts are required as soon as the fixed card count or the chance is
// above zero.
TEST(CrateDataCheckTest, RefusesBoostCardsWithoutBoostsAndRowsTheWalkNeverReaches)
{
    Boost boost;
    struct Case
    {
        const char* name;
        int boostCards;
        double boostChance;
        bool withBoost;
        std::vector<AstronautRarities> rows;
        std::vector<std::string> problems;
    };
    // Example of the row walk: with chances 0.6, 0.35 and 0.05, a card is drawn between rows 0 and
    // 1, so row 2 is out of reach. With 1.0 first, that row is used and the walk moves on, leaving
    // rows 1 and 2 as the pair.
    const std::vector<Case> cases = {
        {"sound crate", 0, 0.5, true, {{RarityType::Common, 0.8f}, {RarityType::Rare, 0.2f}}, {}},
        {"boost chance, no boosts",
         0,
         0.5,
         false,
         {{RarityType::Common, 0.8f}, {RarityType::Rare, 0.2f}},
         {": can deal a boost card but lists no boosts"}},
        {"boost cards, no boosts",
         1,
         0.0,
         false,
         {{RarityType::Common, 2.0f}},
         {": can deal a boost card but lists no boosts"}},
        {"no boost card at all needs no boosts", 0, 0.0, false, {{RarityType::Common, 2.0f}}, {}},
        // The walk draws between a row and the next one only: a third row below 1 is never used.
        {"three rows below one",
         0,
         0.5,
         true,
         {{RarityType::Rare, 0.6f}, {RarityType::Epic, 0.35f}, {RarityType::Legendary, 0.05f}},
         {": astronaut row 2 can never be drawn"}},
        {"chance-one rows are used in turn",
         0,
         0.5,
         true,
         {{RarityType::Rare, 1.0f}, {RarityType::Common, 0.7f}, {RarityType::Epic, 0.0f}},
         {}},
        {"last row below one has no partner",
         0,
         0.5,
         true,
         {{RarityType::Rare, 0.5f}},
         {": astronaut row 0 has a chance below 1 and no row after it"}},
        {"a row above one serves every card", 0, 0.5, true, {{RarityType::Epic, 2.0f}, {RarityType::Rare, 0.5f}},
         {": astronaut row 1 can never be drawn"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::RemoteConfigMemory remote;
        // Three astronaut cards give the walk enough turns to pass a row of chance 1 and still
        // reach the rows behind it. The card counts are stored as 64-bit integers and the chance
        // as a double.
        remote.SetDefaults({{"AstronautCards", std::int64_t{3}},
                            {"BoostCards", std::int64_t{c.boostCards}},
                            {"BoostCardChance", c.boostChance}});
        CrateData crate; // unnamed: its keys are the bare suffixes
        if (c.withBoost)
        {
            // The reference already carries its target, so no asset database is needed to resolve
            // it.
            crate.SetBoosts({{engine::AssetRef<Dravik::Data::Boosts::BoostData>("MiningBoost", &boost), 1}});
        }
        crate.SetAstronauts(c.rows);
        EXPECT_EQ(CrateDataCheck::Problems(crate, remote), c.problems);
    }
}
} // namespace
