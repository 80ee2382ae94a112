// The definitions' own rules: ingredient quantities, inventory entries in the configuration's order, astronaut
// stats and remote strength, daily reward claims and the multiplier stamps.
#include "../config/tiny_data.h"
#include "engine/core/log.h"
#include "engine/device/remote_config_memory.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_data_assets.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/astronauts/epic_astronaut.h"
#include "game/data/daily_rewards/i_daily_reward_analytics.h"
#include "game/data/daily_rewards/rewards/boost.h"
#include "game/data/daily_rewards/rewards/hard_currency.h"
#include "game/state/boost_state.h"
#include "game/state/game_state.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{
using namespace Dravik::Data;
using Corvane::Services::ServiceLocator;

// A recipe must consume something, so zero, negative and tiny products all end at 1, while a
// product too large for the type stops at its maximum.
TEST(IngredientQuantityTest, QuantityIsTruncatedButNeverBelowOne)
{
    struct Case
    {
        std::uint64_t base;
        float multiplier;
        std::uint64_t expected;
    };
    // 5 x 0.5 is 2.5 and becomes 2; 7 x 1.5 is 10.5 and becomes 10. The 1e30 case needs a bound
    // before the conversion, because converting a float beyond the integer's range is undefined in
    // C++.
    const Case cases[] = {{1, 0.5f, 1}, {3, 0.5f, 1},  {5, 0.5f, 2},  {10, 1.0f, 10},        {0, 1.0f, 1},
                          {4, 0.0f, 1}, {4, -2.0f, 1}, {7, 1.5f, 10}, {1, 1e30f, UINT64_MAX}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.base) + " x " + std::to_string(c.multiplier));
        IngredientQuantityData row(nullptr, c.base);
        row.QuantityX = c.multiplier;
        EXPECT_EQ(row.Quantity(), c.expected);
    }
}

// Definitions reach the game state, configuration and events through the global locator, so this
// fixture fills it for each test.
class InventoryTest : public ::testing::Test
{
protected:
    InventoryTest()
    {
        // Clears whatever an earlier test registered before this fixture's own objects go in.
        ServiceLocator::Reset();
        ServiceLocator::Instance().RegisterInstance<Dravik::State::GameState>(&state);
        ServiceLocator::Instance().RegisterInstance<GameConfig>(data.config);
        ServiceLocator::Instance().RegisterInstance<Dravik::Events::GameEvents>(&events);
        // Records announcements in the order they are raised, which differs from the order of the
        // inventory lists.
        events.Resources.Created.Subscribe<&InventoryTest::OnCreated>(this);
    }
    // The locator holds pointers to members of this fixture, so it is emptied before those members
    // are destroyed.
    ~InventoryTest() override { ServiceLocator::Reset(); }

    void OnCreated(Dravik::State::IResourceItem* item) { created.push_back(item); }

    testing_gamedata::TinyData data;
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    std::vector<Dravik::State::IResourceItem*> created;
};

// Entries are created on demand, in any order, but stored by the position of their definition in
// the configuration.
TEST_F(InventoryTest, NewEntryTakesItsPlaceInTheConfigurationsOrderAndIsAnnouncedOnce)
{
    OreData& ferrite = *data.config->Ores()[0];
    OreData& cobaltine = *data.config->Ores()[1];
    EXPECT_EQ(cobaltine.GetResourceItem(false), nullptr) << "no entry is made without create";
    // The second ore is asked for first on purpose. Plain appending would leave it at index 0 and
    // fail the order check below.
    Dravik::State::IResourceItem* second = cobaltine.GetResourceItem(true);
    Dravik::State::IResourceItem* first = ferrite.GetResourceItem(true);
    ASSERT_EQ(state.Resources.Ores.size(), 2u);
    EXPECT_EQ(state.Resources.Ores[0]->Ore, &ferrite) << "sorted by the configuration's list";
    EXPECT_EQ(state.Resources.Ores[1]->Ore, &cobaltine);
    EXPECT_EQ(ferrite.GetResourceItem(true), first) << "the same entry again";
    EXPECT_EQ(cobaltine.GetResourceItem(false), second);
    // Creation order, not list order. The later calls returned existing entries and so added no
    // announcement.
    EXPECT_EQ(created, (std::vector<Dravik::State::IResourceItem*>{second, first}));
}

// Both kinds are RecipeData, so the destination list and type key must follow from the kind of
// recipe and not from its C++ class.
TEST_F(InventoryTest, AlloysAndItemsGoToTheirOwnListsWithTheirTypeKeys)
{
    RecipeData& bar = *data.config->Alloys()[0];
    RecipeData& coil = *data.config->Items()[0];
    bar.GetResourceItem(true);
    coil.GetResourceItem(true);
    ASSERT_EQ(state.Resources.Alloys.size(), 1u);
    ASSERT_EQ(state.Resources.Items.size(), 1u);
    EXPECT_EQ(state.Resources.Alloys[0]->_type, "AID");
    EXPECT_EQ(state.Resources.Items[0]->_type, "IID");
    EXPECT_EQ(state.Resources.Items[0]->Recipe, &coil);
}

// Multipliers must be assigned, not multiplied onto the previous value, since they are applied
// again whenever the state changes them.
TEST_F(InventoryTest, MultipliersAreAssignedFromTheStateAndTheShip)
{
    ShipData& hauler = *data.config->Ships()[1]; // smelt time 0.8, craft time 0.9
    state.Ship = &hauler;
    state.SmelterTime = 0.5f;
    state.CrafterTime = 2.0f;
    state.OreValue = 4.0f;
    state.AlloyValue = 3.0f;
    state.SmelterDouble = 0.25f;
    state.SmelterQuantity = 0.5f;
    state.CrafterQuantity = 2.0f;
    // The second pass must give the same numbers. Accumulating would turn the alloy's time factor
    // from 0.4 into 0.16.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "first application" : "applied again");
        data.config->ApplyOreMultipliers(state);
        data.config->ApplyAlloyMultipliers(state);
        data.config->ApplyItemsMultipliers(state);
        const RecipeData& bar = *data.config->Alloys()[0];
        const RecipeData& coil = *data.config->Items()[0];
        EXPECT_DOUBLE_EQ(data.config->Ores()[0]->Value(), 6.0);
        // Smelter time 0.5 times the ship's 0.8. The resulting time of 4 means a base time of 10,
        // and the value of 90 is a base of 30 times the alloy factor 3.
        EXPECT_FLOAT_EQ(bar.TimeX, 0.4f);
        EXPECT_FLOAT_EQ(bar.Time(), 4.0f);
        EXPECT_DOUBLE_EQ(bar.Value(), 90.0);
        EXPECT_FLOAT_EQ(bar.DoubleX, 0.25f);
        EXPECT_EQ(bar.Ingredients()[0].Quantity(), 1u) << "3 x 0.5 truncated";
        // Crafter time 2.0 times the ship's 0.9. Items take the crafter's factors where alloys
        // take the smelter's.
        EXPECT_FLOAT_EQ(coil.TimeX, 1.8f);
        EXPECT_EQ(coil.Ingredients()[0].Quantity(), 4u);
        // The ore and alloy value factors must not leak into items, so this one stays neutral.
        EXPECT_FLOAT_EQ(coil.ValueX, 1.0f);
    }
}

// A claim after a video pays the amount times the video factor, and the two kinds of claim add up
// in either order.
TEST_F(InventoryTest, DailyCrateAndRelicRewardsAddTheirAmounts)
{
    const auto& days = data.config->DailyRewards();
    auto& relics = *days[0]->Reward(); // 10 relics, 2 after a video
    auto& epic = *days[1]->Reward();   // one epic crate, 2 after a video
    float gained = 0.0f;
    struct Listener
    {
        float* total;
        void OnGain(float amount) { *total += amount; }
    } listener{&gained};
    // Sums the announced gains to show that each change of the wallet is also reported, with the
    // same amount.
    events.Wallet.GainHardCurrency.Subscribe<&Listener::OnGain>(&listener);

    relics.Claim(state);
    relics.ClaimAdReward(state);
    // 10 from the plain claim plus 10 x 2 after the video.
    EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, 30.0f);
    EXPECT_FLOAT_EQ(gained, 30.0f);
    epic.ClaimAdReward(state);
    epic.Claim(state);
    // The video claim gives 2 and the plain claim 1, and the common counter stays untouched.
    EXPECT_EQ(state.FreeEpicCrates, 3);
    EXPECT_EQ(state.FreeCommonCrates, 0);
    EXPECT_EQ(relics.AmountString(), "10");
    EXPECT_EQ(epic.AmountString(), "x 1");
    EXPECT_EQ(relics.RewardImageColor(), engine::Color(103.0f / 255.0f, 214.0f / 255.0f, 230.0f / 255.0f, 1.0f));
}

struct DailyBoost : Boosts::BoostData
{
};

// Two records carry the mining boost, so the cases show that the charges go to the first match
// alone and are not spread over both.
TEST(DailyRewardTest, BoostDayAddsItsChargesToTheFirstRecordOfItsBoost)
{
    DailyBoost mining;
    DailyBoost cash;
    DailyBoost unowned;
    struct Case
    {
        const char* name;
        Boosts::BoostData* boost;
        bool afterVideo;
        std::vector<int> expected; // charges of the records: cash, mining, mining again
    };
    // The first mining record starts with 1 charge: 1 + 3 gives 4, and after a video 1 + 3 x 2
    // gives 7.
    const Case cases[] = {
        {"claim", &mining, false, {5, 4, 0}},
        {"claim after a video: amount x video factor", &mining, true, {5, 7, 0}},
        {"a boost no record carries", &unowned, true, {5, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dravik::State::GameState state;
        // The list of records is optional in the state, so it has to be created before records can
        // be added.
        state.Boosts.emplace();
        for (auto [boost, charges] : {std::pair{&cash, 5}, std::pair{&mining, 1}, std::pair{&mining, 0}})
        {
            state.Boosts->push_back(std::make_unique<Dravik::State::BoostState>(boost));
            state.Boosts->back()->Amount = charges;
        }
        DailyRewards::Rewards::Boost reward(c.boost, 3, 2);
        if (c.afterVideo)
        {
            reward.ClaimAdReward(state);
        }
        else
        {
            reward.Claim(state);
        }
        std::vector<int> charges;
        for (const auto& record : *state.Boosts)
        {
            charges.push_back(record->Amount);
        }
        EXPECT_EQ(charges, c.expected);
    }
    Dravik::State::GameState noRecords;
    // A claim must not create the list itself; it leaves the optional empty.
    DailyRewards::Rewards::Boost(&mining, 1, 2).Claim(noRecords);
    EXPECT_FALSE(noRecords.Boosts.has_value()) << "before the boost system made the records nothing changes";
}

// The analytics service is looked up in the locator and may be absent: the earlier relic test
// claims without one. Here both claims must be reported with the amount really paid, 10 and then
// 10 x 3.
TEST_F(InventoryTest, RelicDayReportsTheEarningToAnalytics)
{
    struct Analytics : DailyRewards::IDailyRewardAnalytics
    {
        std::vector<std::pair<std::string, float>> earned;
        void LogEarnHC(const char* type, float amount) override { earned.emplace_back(type, amount); }
    } analytics;
    ServiceLocator::Instance().RegisterInstance<DailyRewards::IDailyRewardAnalytics>(&analytics);
    DailyRewards::Rewards::HardCurrency relics(10, 3);
    relics.Claim(state);
    relics.ClaimAdReward(state);
    EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, 40.0f);
    EXPECT_EQ(analytics.earned,
              (std::vector<std::pair<std::string, float>>{{"Daily Reward", 10.0f}, {"Daily Reward", 30.0f}}));
}

// Stats are filled by UpdateAstronautData from the trait list, and a kind of trait that is not
// listed leaves its stat at 0.
TEST(AstronautTest, StatsComeFromTheTraitsAndMissingTraitsStayZero)
{
    Astronauts::CommonAstronaut common;
    common.SetTraits({Astronauts::TraitData(Astronauts::Trait::ShipSpeed, 1.4f)});
    common.UpdateAstronautData();
    EXPECT_FLOAT_EQ(common.ShipSpeed(), 1.4f);
    EXPECT_EQ(common.MiningRate(), 0.0f);
    EXPECT_EQ(common.CargoSize(), 0.0f);
    EXPECT_EQ(common.Rarity(), Astronauts::RarityType::Common);

    Astronauts::EpicAstronaut repeated;
    // Two cargo traits check that the later value replaces the earlier one: the result is 3, not
    // the sum of 5.
    repeated.SetTraits({Astronauts::TraitData(Astronauts::Trait::CargoSize, 2.0f),
                        Astronauts::TraitData(Astronauts::Trait::CargoSize, 3.0f),
                        Astronauts::TraitData(Astronauts::Trait::MiningRate, 1.5f)});
    repeated.UpdateAstronautData();
    EXPECT_FLOAT_EQ(repeated.CargoSize(), 3.0f) << "a later trait of the same kind wins";
    EXPECT_EQ(repeated.ShipSpeed(), 0.0f);
    EXPECT_EQ(repeated.Rarity(), Astronauts::RarityType::Epic);
}

// An epic astronaut has room for three traits, so a list of one is brought back to that size and
// reported, not rejected.
TEST(AstronautTest, TraitArrayOfAnotherSizeIsResizedWithAWarning)
{
    // Must exist before SetTraits, or the warning would be logged without being captured.
    engine::LogCapture log;
    Astronauts::EpicAstronaut epic;
    epic.SetTraits({Astronauts::TraitData(Astronauts::Trait::ShipSpeed, 1.0f)});
    EXPECT_EQ(epic.TraitData().size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Array size should not be altered"));
}

// The keys are built from the asset name, and one remote strength overwrites the strength of each
// trait.
TEST(AstronautTest, RemoteStrengthGoesToEveryTraitOfTheAstronaut)
{
    testing_gamedata::TinyData data;
    engine::RemoteConfigMemory remote;
    remote.SetDefaults({{"CostOfAstronaut2", std::int32_t{50}}, {"StrengthOfAstronaut2", 2.5}});
    Astronauts::AstronautData& epic = *data.config->Astronauts()[1];
    // The stats checked at the end are read without a call to UpdateAstronautData, so applying the
    // remote values has to refresh them as well.
    epic.ApplyRemoteConfigValues(remote);
    EXPECT_EQ(epic.Cost(), 50);
    for (const Astronauts::TraitData& trait : epic.GetTraitData())
    {
        EXPECT_FLOAT_EQ(trait.TraitStrength(), 2.5f);
    }
    EXPECT_FLOAT_EQ(epic.MiningRate(), 2.5f);
    EXPECT_FLOAT_EQ(epic.ShipSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(epic.CargoSize(), 2.5f);
}
} // namespace
