/*
 * Tests each kind of objective by itself, without a running mission system. An objective state is
 * created from its data and initialized, after which the test raises events or changes the world
 * and reads the progress back. Some objectives are finished right at the start when the world
 * already meets them, others wait for an event about the thing they name. The worlds here have an
 * empty mission list, so no other mission reacts to what the tests do.
 */
#include "game/core/wallet.h"
#include "game/data/research/research_data.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"
#include "game/missions/objectives/research_node.h"
#include "game/missions/objectives/use_boost.h"
#include "game/missions/rewards/boost.h"
#include "game/state/boost_state.h"
#include "game/state/i_resource_item.h"
#include "mission_world.h"

#include <gtest/gtest.h>

namespace O = Dravik::Data::Missions::Objectives;
using Dravik::Core::Wallet;
using missions_test::Amount;
using missions_test::MissionWorld;

namespace
{
// Creation and initialization belong together, as the state learns its goal only in Initialize. It
// is handed the address of the data, so the data should live at least as long as the returned
// state.
std::unique_ptr<Dravik::State::Missions::IObjective> Start(const O::ObjectiveData& data)
{
    auto state = data.CreateInstance();
    state->Initialize(&data);
    return state;
}

// Adds nothing; it gives the test two research items that are told apart by address.
struct Node : Dravik::Data::Research::ResearchData
{
};
} // namespace

// Amounts are multiplied by planet + 1: 1000 becomes 2000 on planet 1, and 10 becomes 40 on planet
// 3. Ship speed follows another rule, as level 5 on planet 2 gives 25 and not 15.
TEST(ObjectivesTest, AmountTotalsGrowWithThePlanet)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<O::ObjectiveData> data;
        int planet;
        double total;
    };
    MissionWorld world(0);
    auto* ore = world.AddOre(1.0f);
    auto speed = std::make_unique<O::UpgradeShipSpeedData>();
    speed->SetLevel(5);
    Case cases[] = {
        {"obtain cash on planet 1", Amount<O::ObtainSoftCurrencyData>(1000.0f), 1, 2000.0},
        {"have ore on planet 0", Amount<O::HaveResourceData>(50.0f, ore), 0, 50.0},
        {"planet value on planet 3", Amount<O::PlanetValueData>(10.0f), 3, 40.0},
        {"ship speed 5 on planet 2", std::move(speed), 2, 25.0},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the objective starts, so that it is initialized on the planet the case is
        // about.
        world.state.Planet = c.planet;
        EXPECT_DOUBLE_EQ(Start(*c.data)->Total(), c.total);
    }
}

// On planet 1 the goal of 1000 becomes 2000. The 5000 gained before the start do not count, so
// 1500 is too little and the next 500 reach the goal exactly.
TEST(ObjectivesTest, ObtainCountsOnlyWhatArrivesAfterItStarts)
{
    MissionWorld world(0);
    world.state.Planet = 1;
    Wallet::Gain(world.state.Wallet, 5000.0);
    auto cash = Amount<O::ObtainSoftCurrencyData>(1000.0f);
    auto objective = Start(*cash);
    EXPECT_FALSE(objective->Completed());
    Wallet::Gain(world.state.Wallet, 1500.0);
    // Takes 6000 of the 6500 in the wallet. Progress must not fall with the balance, or the last
    // gain of 500 would not be enough.
    Wallet::Spend(world.state.Wallet, 6000.0);
    EXPECT_FALSE(objective->Completed());
    Wallet::Gain(world.state.Wallet, 500.0);
    EXPECT_TRUE(objective->Completed());
    EXPECT_DOUBLE_EQ(objective->ProgressFloat(), 1.0);

    auto* ore = world.AddOre(1.0f);
    auto* other = world.AddOre(1.0f);
    auto resource = Amount<O::ObtainResourceData>(10.0f, ore);
    auto obtained = Start(*resource);
    world.events->Resources.OnDelivered(ore->GetResourceItem(true), 4.0, nullptr);
    // A hundred units of another ore must not count. The expected 6 is made up of 4 delivered and
    // 2 produced.
    world.events->Resources.OnProduced(other->GetResourceItem(true), 100.0);
    world.events->Resources.OnProduced(ore->GetResourceItem(true), 2.0);
    EXPECT_DOUBLE_EQ(obtained->Current(), 6.0);

    // Taken while the objective is still subscribed. Dispose is then called twice, and the count
    // may drop by one only, so the second call must leave other handlers alone.
    const std::size_t handlers = world.events->Wallet.GainSoftCurrency.HandlerCount();
    objective->Dispose();
    objective->Dispose();
    EXPECT_EQ(world.events->Wallet.GainSoftCurrency.HandlerCount(), handlers - 1) << "Dispose removes exactly its own";
}

TEST(ObjectivesTest, ShipSpeedReadsTheBestActiveDepositAndZeroWithoutOne)
{
    MissionWorld world(0);
    auto* type = world.AddDeposit(10.0f, 1.0f, 10.0f, {{world.AddOre(1.0f), 1.0f}});
    auto* bought = world.Place(type, false);
    auto* idle = world.Place(type, false);
    // Well above the goal of 5, so counting a deposit that is not active would show at once.
    idle->ShipSpeedLevel = 9;
    auto data = std::make_unique<O::UpgradeShipSpeedData>();
    data->SetLevel(5);
    auto objective = Start(*data);

    // With no active deposit there is no best level to read; the result must be a plain 0 for both
    // the level and the share.
    EXPECT_DOUBLE_EQ(objective->Current(), 0.0);
    EXPECT_DOUBLE_EQ(objective->ProgressFloat(), 0.0);
    bought->Active = true;
    bought->ShipSpeedLevel = 5;
    EXPECT_TRUE(objective->Completed()) << "the unbought deposit's level 9 does not count";
}

TEST(ObjectivesTest, BuyDepositCompletesAtOnceOrOnTheNamedPurchase)
{
    MissionWorld world(0);
    auto* ore = world.AddOre(1.0f);
    auto* first = world.AddDeposit(10.0f, 1.0f, 10.0f, {{ore, 1.0f}});
    auto* second = world.AddDeposit(10.0f, 1.0f, 10.0f, {{ore, 1.0f}});
    auto* a = world.Place(first, true);
    // Only the first deposit is placed, and it is active. The second one can therefore not be
    // bought, and the goal counts as met although its own deposit is missing. The temporary data
    // lives until the end of this statement, long enough for the state made from it.
    EXPECT_TRUE(Start(O::BuyDepositData(second))->Completed()) << "every placed deposit is bought already";

    // Once an inactive deposit is placed there is something left to buy, so the same goal now
    // starts open.
    auto* b = world.Place(second, false);
    O::BuyDepositData named(second);
    auto objective = Start(named);
    EXPECT_FALSE(objective->Completed());
    world.events->Deposit.OnActivated(a);
    EXPECT_FALSE(objective->Completed());
    world.events->Deposit.OnActivated(b);
    EXPECT_TRUE(objective->Completed());

    // Null means that any purchase will do. Deposit a, active from the start, does not meet the
    // goal by itself; the goal waits for an activation event after it has started.
    O::BuyDepositData any(nullptr);
    auto anyDeposit = Start(any);
    EXPECT_FALSE(anyDeposit->Completed());
    world.events->Deposit.OnActivated(a);
    EXPECT_TRUE(anyDeposit->Completed());
}

TEST(ObjectivesTest, DiscoverAndResearchFlags)
{
    MissionWorld world(0);
    auto* ore = world.AddOre(1.0f);
    auto* deposit = world.Place(world.AddDeposit(10.0f, 1.0f, 10.0f, {{ore, 1.0f}}), false);
    O::DiscoverResourceData discover(ore);
    auto discovered = Start(discover);
    EXPECT_FALSE(discovered->Completed()) << "no stock entry yet";
    // The objective is already listening, so the activation of a deposit that yields the ore is
    // enough to finish it.
    world.events->Deposit.OnActivated(deposit);
    EXPECT_TRUE(discovered->Completed());
    ore->GetResourceItem(true);
    EXPECT_TRUE(Start(discover)->Completed()) << "entry and deposit present: done at once";

    Node wanted, other;
    O::ResearchNodeData research(&wanted);
    auto node = Start(research);
    world.events->Research.OnResearched(&other);
    EXPECT_FALSE(node->Completed());
    world.events->Research.OnResearched(&wanted);
    EXPECT_TRUE(node->Completed());
    // Research counts in two ways: through the event while the objective runs, and through the
    // record in the state when it starts later. The second way covers research done before the
    // mission was given.
    world.state.Research.AddToResearchedData(&wanted);
    EXPECT_TRUE(Start(research)->Completed());
}

// Both boosts have the same type, so the objective has to compare the boost object itself. The
// first activation carries the other one and must leave the goal open.
TEST(ObjectivesTest, UseBoostWaitsForThatBoostAndTheRewardGrantsCharges)
{
    struct TestBoost : Dravik::Data::Boosts::BoostData
    {
    };
    MissionWorld world(0);
    TestBoost wanted, other;
    O::UseBoostData use(&wanted);
    auto objective = Start(use);
    Dravik::State::BoostState running;
    running.Type = &other;
    world.events->Boosts.OnActivated(&running);
    EXPECT_FALSE(objective->Completed());
    running.Type = &wanted;
    world.events->Boosts.OnActivated(&running);
    EXPECT_TRUE(objective->Completed());

    std::vector<std::pair<Dravik::Data::Boosts::BoostData*, int>> gained;
    auto subscription = world.events->Boosts.Gained.Connect([&](Dravik::Data::Boosts::BoostData* b, int n)
                                                            { gained.emplace_back(b, n); });
    Dravik::Data::Missions::Rewards::Boost reward(&wanted, 3);
    // The claim is observed through the Gained event, which must carry the boost and its 3 charges
    // in a single call.
    reward.Claim(world.state);
    EXPECT_EQ(gained, (std::vector<std::pair<Dravik::Data::Boosts::BoostData*, int>>{{&wanted, 3}}));
    EXPECT_EQ(reward.Amount(), "x 3");
}
