// What each won card pays into a bare state, and the amounts the cards draw.
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "game/boosts/idle_time_boost.h"
#include "game/boosts/mining_boost.h"
#include "game/crates/crate_rewards.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/data/ore_yield_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/boost_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/resource_ore_state.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using Dravik::Data::Crates::BoostsQuantities;

struct Counter
{
    void On() { ++raised; }
    int raised = 0;
};

class CrateRewardsTest : public ::testing::Test
{
protected:
    CrateRewardsTest()
    {
        idle.SetIdleTimeIncreament(1.0f);
        idle.SetMaxIdleTime(6.0f);
        state.Boosts.emplace();
        // Index 0 is the mining boost and index 1 the idle one; the cases read them by these
        // positions.
        state.Boosts->push_back(std::make_unique<Dravik::State::BoostState>(&mining));
        state.Boosts->push_back(std::make_unique<Dravik::State::BoostState>(&idle));
        state.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&iron));
        state.Resources.Ores.back()->SetAmount(10.0);
        // Two idle charges of 1 would lead from 5.5 to 7.5. The claim must stop at 6 and raise the
        // time directly, leaving the boost's charge count at 0.
        state.IdleTime = 5.5f;
        events.Crate.ClaimSciencePointsCard.Subscribe<&Counter::On>(&claims);
    }
    // The event holds the address of `claims`. Members are destroyed in reverse order, `claims`
    // before `events`, so the handler is removed here while both still exist.
    ~CrateRewardsTest() override { events.Crate.ClaimSciencePointsCard.Unsubscribe<&Counter::On>(&claims); }

    static BoostsQuantities Of(Dravik::Data::Boosts::BoostData& boost, int quantity)
    {
        return {engine::AssetRef<Dravik::Data::Boosts::BoostData>("boost", &boost), quantity};
    }

    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    Counter claims;
    Dravik::Data::Boosts::MiningBoost mining;
    Dravik::Data::Boosts::MiningBoost unowned;
    Dravik::Data::Boosts::IdleTimeBoost idle;
    Dravik::Data::OreData iron;
    Dravik::Data::OreData gold;
};

TEST_F(CrateRewardsTest, EachCardKindPaysIntoTheState)
{
    Dravik::Data::Astronauts::CommonAstronaut pilot;
    Dravik::State::AstronautState astronaut(&pilot);
    struct Case
    {
        const char* name;
        std::function<bool()> claim;
        std::function<bool()> paid;
    };
    // The cases share one state and run in order. The owned-ore case must precede the one for
    // gold: it reads iron at index 0 with 10 + 900 = 910, and afterwards gold takes index 0,
    // because the list passed there puts it before iron.
    const Case cases[] = {
        {"astronaut",
         [&]
         {
             CrateRewards::ClaimAstronaut(astronaut);
             return true;
         },
         [&] { return astronaut.CardsOwned() == 1; }},
        {"science points",
         [&]
         {
             CrateRewards::ClaimSciencePoints(state, &events, 25);
             return true;
         },
         [&] { return state.Wallet.SciencePoints == 25.0f && claims.raised == 1; }},
        {"cash", [&] { return CrateRewards::ClaimCash(state, 1234.5); },
         [&] { return state.Wallet.SoftCurrency == 1234.5; }},
        {"relics", [&] { return CrateRewards::ClaimRelics(state, 100); },
         [&] { return state.Wallet.HardCurrency == 100.0f; }},
        {"owned ore", [&] { return CrateRewards::ClaimOres(state, iron, 900, {&iron, &gold}); },
         [&] { return state.Resources.Ores[0]->Amount() == 910.0; }},
        {"first ore of its kind gets its entry, in the configuration's order",
         [&] { return CrateRewards::ClaimOres(state, gold, 5, {&gold, &iron}); },
         [&] { return state.Resources.Ores.size() == 2 && state.Resources.Ores[0]->Ore == &gold &&
                      state.Resources.Ores[0]->Amount() == 5.0; }},
        {"other boost gains charges", [&] { return CrateRewards::ClaimBoost(state, Of(mining, 3)); },
         [&] { return (*state.Boosts)[0]->Amount == 3; }},
        {"idle-time boost stops at its maximum", [&] { return CrateRewards::ClaimBoost(state, Of(idle, 2)); },
         [&] { return state.IdleTime == 6.0f && (*state.Boosts)[1]->Amount == 0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.claim());
        EXPECT_TRUE(c.paid());
    }
}

TEST_F(CrateRewardsTest, WhatThePlayerCannotHoldPaysNothing)
{
    EXPECT_FALSE(CrateRewards::ClaimBoost(state, Of(unowned, 1))) << "a boost without a state";
    // An infinite sum is refused as a whole, and the balance stays at 0.
    EXPECT_FALSE(CrateRewards::ClaimCash(state, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(state.Wallet.SoftCurrency, 0.0);
    // The boost list is optional. Without it even the mining boost, which has a state until here,
    // cannot be paid.
    state.Boosts.reset();
    EXPECT_FALSE(CrateRewards::ClaimBoost(state, Of(mining, 1)));
}

TEST_F(CrateRewardsTest, AnOreCardShowsAnOreThePlayerHoldsOrTheNewPlanetsFirstOre)
{
    Dravik::Data::OreData copper;
    Dravik::Data::DepositData first;
    // Copper is the only yield of this deposit, so it is the planet's first ore once the stock is
    // empty.
    first.Set(0, {Dravik::Data::OreYieldData(&copper, 1.0f)}, 20.0f);
    // The stock is now iron, then gold, so gold is the latest. The last argument counts back from
    // there: 0 gives gold, 1 iron, and 5 is held at iron.
    state.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&gold));
    EXPECT_EQ(CrateRewards::CardOre(state, &iron, 0), &iron) << "an owned ore stays";
    EXPECT_EQ(CrateRewards::CardOre(state, &copper, 0), &gold) << "an ore no longer owned: the latest";
    EXPECT_EQ(CrateRewards::CardOre(state, &copper, 1), &iron) << "the second ore card: the one before";
    EXPECT_EQ(CrateRewards::CardOre(state, &copper, 5), &iron) << "never below the first";

    state.Resources.Ores.clear(); // planet travel retires the stock
    // With no stock left, the deposit's data decides, even for a card that asked for iron.
    state.Deposits.push_back(std::make_unique<Dravik::State::DepositState>(&first, 0, state, glm::vec3{}));
    EXPECT_EQ(CrateRewards::CardOre(state, &iron, 0), &copper) << "the new planet's first ore";
}

TEST(CrateRewardDrawTest, AmountsStayInTheirBandsEvenWithReversedBounds)
{
    engine::Random random(7);
    // Once a pair is in order, its lower bound is included and its upper excluded: 16 and 4 give 4
    // to 15, the high band 18 to 24, and the ores below 800 to 999.
    const Dravik::Data::Crates::SciencePointsRange points{16, 4, 18, 25}; // low band reversed
    const Dravik::Data::Crates::CashRange cash{5.0f, 3.0f, 7.0f, 10.0f};
    const Dravik::Data::Crates::OresRange ores{1000, 800};
    for (int i = 0; i < 200; ++i)
    {
        const int low = CrateRewards::DrawSciencePoints(points, false, random);
        EXPECT_GE(low, 4);
        EXPECT_LT(low, 16);
        const int high = CrateRewards::DrawSciencePoints(points, true, random);
        EXPECT_GE(high, 18);
        EXPECT_LT(high, 25);
        // The cash bounds are percentages of the first argument: 7 and 10 percent of 2000 are 140
        // and 200. The tolerance of 0.001 absorbs float rounding.
        const double money = CrateRewards::DrawCash(2000.0, cash, true, random);
        EXPECT_GE(money, 140.0 - 1e-3);
        EXPECT_LE(money, 200.0 + 1e-3);
        const int ore = CrateRewards::DrawOres(ores, random);
        EXPECT_GE(ore, 800);
        EXPECT_LT(ore, 1000);
    }
    // Zero entries leave nothing to pick, so -1 stands for no index; with one entry, index 0 is
    // the only answer.
    EXPECT_EQ(CrateRewards::DrawIndex(0, random), -1);
    EXPECT_EQ(CrateRewards::DrawIndex(1, random), 0);
}
} // namespace
