/*
 * Exercises single records of the game state directly: recipe slots, deposits, astronauts and the
 * daily reward. The definitions come from TinyGame, and some tests change them in place to see how
 * a record follows. Records that work with others find them through TinyGame's registry, so those
 * tests register the events or the state before the calls that need them. Time is given as ticks
 * or set on a manual clock, so no test waits.
 */
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "framework/events/game_events.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"
#include "game/state/tiny_game.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
using namespace Dravik::State;
using tiny::TinyGame;

// The saved key and the recipe pointer are separate: clearing the slot makes it idle and saves an
// empty key, while the pointer stays readable until another recipe is set. After a load there is
// no pointer either.
TEST(RecipeStateTest, DeactivatedSlotSavesNoRecipeAndLoadsIdle)
{
    TinyGame game;
    RecipeState slot("AID");
    slot.SetRecipe(&game.bronze);
    EXPECT_EQ(slot._recipe, "AID#2");
    EXPECT_TRUE(slot.Active());
    slot.SetActive(false);
    EXPECT_EQ(slot.Recipe(), &game.bronze) << "the recipe object stays until the next set";
    slot.SetActive(true);
    EXPECT_FALSE(slot.Active()) << "activating changes nothing";

    Json saved = Json::object();
    slot.Write(saved);
    EXPECT_EQ(saved["_recipe"], "");
    RecipeState loaded;
    loaded.Read(saved);
    EXPECT_FALSE(loaded.Active());
    EXPECT_EQ(loaded.Recipe(), nullptr);
}

// Between the clearing of a working slot and its routine's next step the batch's ingredients are taken and not
// yet given back: a save then (a recipe change, the game losing focus in the same frame) keeps the batch.
TEST(RecipeStateTest, ASlotClearedWhileItsBatchRunsSavesTheBatch)
{
    TinyGame game;
    RecipeState slot("AID");
    slot.SetRecipe(&game.bronze);
    // Working is what sets this case apart from the test above: with it set, the cleared slot
    // still writes its recipe key.
    slot.Working = true;
    slot.Ticks = 9'000'000;
    slot.SetActive(false);

    Json saved = Json::object();
    slot.Write(saved);
    EXPECT_EQ(saved["_recipe"], "AID#2");
    RecipeState loaded;
    loaded.Read(saved);
    // The loaded slot is active although the saved one was not, so the batch can go on after a
    // restart and its ingredients aren't lost.
    EXPECT_TRUE(loaded.Active());
    EXPECT_EQ(loaded.Recipe(), &game.bronze);
    EXPECT_TRUE(loaded.Working);
    EXPECT_EQ(loaded.Ticks, 9'000'000);
    EXPECT_FALSE(slot.Active()) << "saving changes nothing in play";
}

TEST(RecipeStateTest, ProgressIsAPureReadOfTheTicks)
{
    TinyGame game;
    RecipeState slot("AID");
    slot.SetRecipe(&game.steel); // 3 s
    game.steel.TimeX = 0.5f;
    // 3 seconds times 0.5 is 1.5 seconds, and at 10,000,000 ticks a second that makes 15,000,000.
    // The factor was changed after SetRecipe, so the total is worked out when asked for. 3,000,000
    // of these ticks are then 0.2, and 7,500,000 are 0.5.
    EXPECT_EQ(slot.TicksTotal(), 15'000'000);
    slot.Ticks = 3'000'000;
    EXPECT_FLOAT_EQ(slot.Progress(), 0.2f);
    EXPECT_FLOAT_EQ(slot.Progress(), 0.2f) << "two reads without a change agree";
    slot.Ticks = 7'500'000;
    EXPECT_FLOAT_EQ(slot.Progress(), 0.5f);

    // Without a recipe the total is zero, and dividing by it has to be avoided.
    RecipeState empty("IID");
    EXPECT_EQ(empty.TicksTotal(), 0);
    EXPECT_EQ(empty.Progress(), 0.0f) << "a slot without a recipe has no progress, not NaN";
}

TEST(RecipeStateTest, TheViewsFractionFollowsTheTicksAndTheRecipeTime)
{
    TinyGame game;
    RecipeState slot("AID");
    slot.SetRecipe(&game.steel); // 3 s
    // The full 3 seconds are 30,000,000 ticks here, so 6,000,000 give 0.2 and 15,000,000 give 0.5.
    slot.Ticks = 6'000'000;
    ASSERT_FLOAT_EQ(slot.Progress(), 0.2f);
    slot.Ticks = 15'000'000;
    EXPECT_FLOAT_EQ(slot.CurrentProgress(), 0.5f);
    EXPECT_FLOAT_EQ(slot.Progress(), 0.5f);

    // The time changes under a slot that already has ticks, so the division would be 15,000,000 by
    // zero.
    game.steel.UpdateRefineTime(0.0f);
    EXPECT_EQ(slot.CurrentProgress(), 0.0f) << "a zero-time recipe has no fraction, not infinity";
}

TEST(DepositStateTest, CreationTakesFactorsAndStocksAndComputesAMissingPosition)
{
    TinyGame game;
    GameState state;
    state.Ship = &game.second;
    state.DepositMineRate = 1.5f;
    engine::LogCapture log;
    DepositState placed(&game.far0, 30, state, glm::vec3(7, 8, 9));
    EXPECT_EQ(placed.Position, glm::vec3(7, 8, 9));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The state's own rate is 1.5 and the deposit ends up with twice that, so creation does more
    // than copy the state's factor.
    EXPECT_EQ(placed.MineRateX, 3.0f);
    EXPECT_EQ(placed.ShipSpeedX, 1.5f);
    EXPECT_EQ(placed.ShipCargoX, 3.0f);
    ASSERT_EQ(placed.Mined.size(), 2u);
    EXPECT_EQ(placed.Mined[1].Ore, &game.gold);
    EXPECT_EQ(placed.Transport.Ores.size(), 2u);
    // There is one tick counter for each ore, in step with the two stock lists.
    EXPECT_EQ(placed.Ticks, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(placed._deposit, "DID#2");

    DepositState computed(&game.far0, 90, state, std::nullopt);
    EXPECT_NEAR(computed.Position.x, 0.0f, 1e-4f);
    // A small tolerance is needed because 90 degrees has no exact value in radians, which leaves x
    // slightly off zero.
    EXPECT_NEAR(computed.Position.z, 80.0f, 1e-4f) << "distance 40 × scale 2 at 90 degrees";
    // At angle 0 the whole distance of 80 lies on x, which gives the position in the message
    // below.
    DepositState onAxis(&game.far0, 0, state, std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Deposit Position Not Found! Setting Calculated Position: (80.00, 0.00, 0.00)"));
}

TEST(DepositStateTest, ChangedOreListReinitializesStockButKeepsLevels)
{
    TinyGame game;
    GameState state;
    DepositState deposit(&game.near0, 0, state, glm::vec3());
    deposit.Mined[0].Amount = 5.0;
    deposit.Ticks[0] = 99;
    deposit.MineRateLevel = 6;
    EXPECT_FALSE(deposit.HasDataChanged());

    struct Case
    {
        const char* name;
        std::vector<Dravik::Data::OreYieldData> ores;
    };
    // The swapped case keeps the number of ores at one, so comparing only the counts would miss
    // it. The last case leaves no ores, and every list must then become empty.
    const Case cases[] = {
        {"gained an ore", {{&game.iron, 0.5f}, {&game.copper, 0.5f}}},
        {"swapped its ore", {{&game.copper, 1.0f}}},
        {"lost every ore", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.near0.Set(0, c.ores, 20.0f);
        // The definition is changed in place, while each case works on a new copy of the deposit,
        // which still has the old ore, 5.0 in stock and a tick count of 99.
        DepositState copy = deposit;
        EXPECT_TRUE(copy.HasDataChanged());
        copy.ResetOnDataChange();
        EXPECT_EQ(copy.Mined.size(), c.ores.size());
        EXPECT_EQ(copy.Transport.Ores.size(), c.ores.size());
        EXPECT_EQ(copy.Ticks, std::vector<std::int64_t>(c.ores.size(), 0));
        for (const OreState& stack : copy.Mined)
        {
            EXPECT_EQ(stack.Amount, 0.0);
        }
        EXPECT_EQ(copy.MineRateLevel, 6);
        // After the reset the lists match the definition again, so a second check must not ask for
        // another reset.
        EXPECT_FALSE(copy.HasDataChanged());
    }
}

TEST(AstronautStateTest, CollectingUsesUpOneCardOnlyWhenThereIsOne)
{
    TinyGame game;
    struct Case
    {
        const char* name;
        int cards;
        std::vector<bool> sets;
        bool collected;
        int cardsLeft;
    };
    // A card is spent only on the change from not collected to collected. Setting true twice takes
    // 3 to 2; true, false, true takes 3 to 2 and then to 1. With no cards the astronaut is still
    // collected and the count stays at 0 instead of going negative.
    const Case cases[] = {
        {"exactly one card", 1, {true}, true, 0},
        {"no card", 0, {true}, true, 0},
        {"set false takes nothing", 2, {false}, false, 2},
        {"collecting twice takes one", 3, {true, true}, true, 2},
        {"uncollect and collect again", 3, {true, false, true}, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AstronautState astronaut(&game.miner);
        astronaut.SetCardsOwned(c.cards);
        for (bool set : c.sets)
        {
            astronaut.SetCollected(set);
        }
        EXPECT_EQ(astronaut.Collected(), c.collected);
        EXPECT_EQ(astronaut.CardsOwned(), c.cardsLeft);
    }
}

TEST(AstronautStateTest, PromotionFollowsTheTableAndStopsAtItsEnd)
{
    TinyGame game;
    auto events = std::make_unique<Dravik::Events::GameEvents>();
    // The astronaut reaches the events through the registry, so they have to be there before
    // GainCards is called.
    TinyGame::Registry().RegisterInstance<Dravik::Events::GameEvents>(events.get());
    int changes = 0;
    auto subscription = events->Astronaut.AstronautCardsChanged.Connect([&changes] { ++changes; });

    AstronautState astronaut(&game.miner);
    EXPECT_EQ(astronaut._astronaut, "ASID#1");
    EXPECT_EQ(astronaut.TraitMultiplier(), 1.0f);
    EXPECT_EQ(astronaut.MiningStrength(), 2.0f);
    EXPECT_EQ(astronaut.SpeedStrength(), 1.0f) << "a trait it lacks is neutral";
    EXPECT_EQ(astronaut.CardsRequired(), 3);
    EXPECT_FALSE(astronaut.IncreaseLevel());
    // The first step costs 3 cards and the second 5, so 8 cards pay for both: 8 to 5 to 0. The
    // strength of 2 is multiplied by 1 at the first level and by 2 at the second, which gives the
    // 4 below.
    astronaut.GainCards(8);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(astronaut.IncreaseLevel());
    EXPECT_EQ(astronaut.Level(), 2);
    EXPECT_EQ(astronaut.CardsOwned(), 5);
    EXPECT_EQ(astronaut.MiningStrength(), 4.0f);
    EXPECT_EQ(astronaut.NextTraitMultiplier(), 4.0f);
    EXPECT_TRUE(astronaut.IncreaseLevel());
    EXPECT_EQ(astronaut.Level(), 3);
    EXPECT_EQ(astronaut.CardsOwned(), 0);

    // There are plenty of cards now, so only the end of the table can be the reason for the
    // refusals.
    astronaut.GainCards(100);
    EXPECT_FALSE(astronaut.HasNextLevel());
    EXPECT_FALSE(astronaut.CanSpendCards());
    EXPECT_FALSE(astronaut.SpendCards());
    EXPECT_FALSE(astronaut.IncreaseLevel());
    EXPECT_EQ(astronaut.Level(), 3);
    EXPECT_EQ(astronaut.CardsOwned(), 100) << "the last level changes nothing";
    EXPECT_EQ(astronaut.NextTraitMultiplier(), astronaut.TraitMultiplier());
}

TEST(AstronautStateTest, DeployAndWithdrawClearTheDepositLeft)
{
    TinyGame game;
    GameState state;
    for (auto* deposit : {&game.near0, &game.far0})
    {
        state.Deposits.push_back(std::make_unique<DepositState>(deposit, 0, state, glm::vec3()));
    }
    TinyGame::Registry().RegisterInstance<GameState>(&state);
    AstronautState astronaut(&game.pilot);
    astronaut.Deploy(0);
    // Deploy records the deposit on the astronaut only, so the test fills in the deposit's side
    // itself. Moving to deposit 1 then has to clear deposit 0.
    state.Deposits[0]->DeployedAstronaut = 1;
    astronaut.Deploy(1);
    state.Deposits[1]->DeployedAstronaut = 1;
    EXPECT_EQ(state.Deposits[0]->DeployedAstronaut, -1);
    EXPECT_EQ(astronaut.AssociatedDepositNumber(), 1);
    astronaut.WithdrawForGameSession();
    EXPECT_EQ(state.Deposits[1]->DeployedAstronaut, 1) << "the session's withdraw leaves deposits alone";
    // Deposit 1 still names the astronaut after the session's withdraw, so this sets up the pair
    // again for the full withdraw.
    astronaut.Deploy(1);
    astronaut.Withdraw();
    EXPECT_EQ(state.Deposits[1]->DeployedAstronaut, -1);
    EXPECT_FALSE(astronaut.IsDeployed());
    astronaut.Deploy(7); // beyond the deposits: nothing to clear, nothing to crash on
    astronaut.Withdraw();
    EXPECT_EQ(astronaut.AssociatedDepositNumber(), -1);
}

TEST(DailyRewardStateTest, StreakFollowsLocalCalendarDates)
{
    using namespace std::chrono;
    GameState state;
    engine::ManualClock clock;
    clock.SetLocalOffset(hours(-5));
    // 2024-03-10 23:00 local is 2024-03-11 04:00 UTC.
    const sys_seconds claimUtc = sys_days(year(2024) / 3 / 11) + hours(4);
    struct Case
    {
        const char* name;
        seconds after;
        int streakBefore;
        int expected;
    };
    // The claim is at 23:00 local on 10 March. 59 minutes later it is still the 10th, so the
    // answer is -1, nothing to claim. Two hours later it is 01:00 on the 11th and the streak stays
    // at 3, although the UTC date hasn't changed. 49 hours later it is the 13th, and the streak
    // falls back to 1. An hour before the claim is the 10th again.
    const Case cases[] = {
        {"same local date, an hour later", hours(0) + minutes(59), 3, -1},
        {"next local date, two hours later", hours(2), 3, 3},
        {"next local date, 24 hours later", hours(24), 3, 3},
        {"a date skipped", hours(49), 3, 1},
        {"clock before the claim", -hours(1), 3, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DailyRewardState reward;
        reward.lastClaimTicks = Ticks::FromTime(claimUtc);
        reward.streak = c.streakBefore;
        clock.SetUtcNow(claimUtc + c.after);
        EXPECT_EQ(reward.GetStreak(state, clock), c.expected);
        if (c.expected == 1)
        {
            EXPECT_EQ(reward.streak, 1) << "a missed day restarts the streak";
        }
    }

    DailyRewardState fresh;
    EXPECT_EQ(fresh.GetStreak(state, clock), 1) << "never claimed";
    // The increment also records the claim, so asking again on the same date gives -1.
    fresh.IncrementStreak(state, 3, clock);
    EXPECT_EQ(fresh.streak, 2);
    EXPECT_EQ(fresh.GetStreak(state, clock), -1);
    fresh.streak = 3;
    // With a cycle of 3 days, a streak of 3 goes to 1 and not to 4.
    fresh.IncrementStreak(state, 3, clock);
    EXPECT_EQ(fresh.streak, 1) << "after the last day the cycle starts again";

    // The server offset moves "now": a server a day ahead makes today's claim yesterday's.
    DailyRewardState offset;
    offset.lastClaimTicks = Ticks::FromTime(clock.UtcNow());
    offset.streak = 2;
    // The server start less the device start is one day, and adding it to the clock puts now on
    // the date after the claim.
    state.ServerStartTime = Ticks::PerDay;
    state.DeviceStartTime = 0;
    EXPECT_EQ(offset.GetStreak(state, clock), 2);

    DailyRewardState first;
    state.ServerStartTime = 5 * Ticks::PerDay;
    first.SetFirstTimeLogin(state, clock);
    // The first login is dated one day before the server's start time, 5 less 1, so it doesn't
    // count as a claim made on that day.
    EXPECT_EQ(first.lastClaimTicks, 4 * Ticks::PerDay);
}
} // namespace
