/*
 * Follows ore from the ground to the wallet: mining fills a deposit's Mined amounts, the transport
 * moves them into the stock, and autosell turns stock into currency. Each stage is tested with
 * just its own system registered, and the input of the stage before is written into the state by
 * hand. Mining and transport run as scheduler routines that advance with the world's steps, while
 * autosell reacts to resource events at once. Deposits are placed before the system is registered,
 * because registration already runs the first advance.
 */
#include "economy_world.h"
#include "game/core/autosell_system.h"
#include "game/core/mining_system.h"
#include "game/core/transport_system.h"
#include "game/state/i_resource_item.h"

#include <gtest/gtest.h>

using Dravik::Core::MiningSystem;
using Dravik::Core::TransportSystem;
using economy_test::EconomyWorld;

// Time gathers in Ticks until at least one whole unit is due; then the whole units are paid and
// the leftover time is cleared. At 3/s a 0.5 s frame is worth 1.5 units but pays 1, so four frames
// give 4 and not 6. With rate 0.5 and yield 4 the ore comes at 2/s, one unit per 0.5 s step.
TEST(MiningTest, PaysWholeUnitsAndDropsTheRemainder)
{
    struct Case
    {
        const char* name;
        float rate, yield;
        int steps;
        double step;
        double mined;
        double ticksLeft; // seconds
    } cases[] = {
        {"0.5/s: nothing by 1.5 s", 0.5f, 1.0f, 30, 0.05, 0.0, 1.5},
        {"0.5/s: exactly one unit at 2.0 s", 0.5f, 1.0f, 40, 0.05, 1.0, 0.0},
        {"3/s in 0.5 s frames: one unit a frame, half lost", 3.0f, 1.0f, 4, 0.5, 4.0, 0.0},
        {"yield scales the rate", 0.5f, 4.0f, 2, 0.5, 2.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EconomyWorld world;
        auto* deposit = world.Place(world.AddDeposit(0.0f, c.rate, 1e9f, {{world.AddOre(1.0f), c.yield}}), true);
        world.services->Register<MiningSystem>(); // its first advance runs now, with a DeltaTime of 0
        world.Steps(c.steps, c.step);

        EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, c.mined);
        // Ticks count 10,000,000 to the second.
        EXPECT_NEAR(static_cast<double>(deposit->Ticks[0]) / 1e7, c.ticksLeft, 1e-6);
    }
}

TEST(MiningTest, BuyingATappedDepositStartsItOnlyWhenPaid)
{
    EconomyWorld world;
    auto* type = world.AddDeposit(100.0f, 10.0f, 1e9f, {{world.AddOre(1.0f), 1.0f}});
    auto* deposit = world.Place(type, false);
    world.services->Register<MiningSystem>();
    std::vector<Dravik::State::DepositState*> activated;
    auto subscription =
        world.events->Deposit.Activated.Connect([&](Dravik::State::DepositState* d) { activated.push_back(d); });

    // One short of the price of 100: the tap must neither activate the deposit nor report it.
    world.state.Wallet.SoftCurrency = 99.0;
    world.events->Deposit.OnTapped(deposit);
    EXPECT_FALSE(deposit->Active);
    EXPECT_TRUE(activated.empty());

    world.state.Wallet.SoftCurrency = 150.0;
    world.events->Deposit.OnTapped(deposit);
    world.events->Deposit.OnTapped(deposit); // bought already: nothing more is spent
    EXPECT_TRUE(deposit->Active);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 50.0);
    // Three taps were made, but just the one that paid raises Activated.
    EXPECT_EQ(activated, std::vector<Dravik::State::DepositState*>{deposit});

    world.Step(1.0);
    EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, 10.0);
    deposit->Active = false; // planet travel: the routine ends
    world.Step(1.0);
    EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, 10.0);
}

TEST(MiningTest, ADepositWhoseOresChangedIsReinitializedBeforeMining)
{
    EconomyWorld world;
    auto* first = world.AddOre(1.0f);
    auto* type = world.AddDeposit(0.0f, 1.0f, 1e9f, {{first, 1.0f}});
    auto* deposit = world.Place(type, true);
    deposit->Mined[0].Amount = 30.0;
    // The type gains a second ore after the state was built for one, so the saved Mined list no
    // longer matches it.
    type->Set(0, {Dravik::Data::OreYieldData(first, 1.0f), Dravik::Data::OreYieldData(world.AddOre(2.0f), 1.0f)}, 1e9f);

    world.services->Register<MiningSystem>();
    ASSERT_EQ(deposit->Mined.size(), 2u);
    // Reinitializing discards the 30 already mined, although the first ore is still in the list.
    EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, 0.0);
    world.Step(1.0);
    EXPECT_DOUBLE_EQ(deposit->Mined[1].Amount, 1.0);
}

TEST(TransportTest, LoadsAtTheTurningPointAndDeliversAfterTheRoundTrip)
{
    EconomyWorld world(R"({"_shipSpeedFactors": [2, 0, 0]})"); // distance 10, speed 2: a 5 s leg
    auto* ore = world.AddOre(1.0f);
    auto* deposit = world.Place(world.AddDeposit(0.0f, 0.0f, 10.0f, {{ore, 1.0f}}), true);
    deposit->Mined[0].Amount = 30.0;
    std::vector<double> delivered;
    auto subscription =
        world.events->Resources.Delivered.Connect([&](Dravik::State::IResourceItem*, double amount,
                                                      Dravik::State::DepositState*) { delivered.push_back(amount); });
    world.services->Register<TransportSystem>();

    world.Steps(4, 1.0);
    EXPECT_FALSE(deposit->Transport.Loaded);
    // Position is the fraction of the leg covered: 4 s of 5 s gives 0.8. It climbs to 1 at the
    // deposit's turning point and falls back to 0 on the way home.
    EXPECT_FLOAT_EQ(deposit->Transport.Position, 0.8f);
    world.Step(1.0);
    EXPECT_TRUE(deposit->Transport.Loaded);
    EXPECT_FLOAT_EQ(deposit->Transport.Position, 1.0f);
    // Loading empties Mined at the turning point; the stock is credited later, on delivery.
    EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, 0.0);
    world.Steps(5, 1.0); // exactly 10 s: not yet
    EXPECT_TRUE(delivered.empty());
    EXPECT_FLOAT_EQ(deposit->Transport.Position, 0.0f);
    // This brings the trip to 11.5 s. The step that passes the 10 s round trip delivers, and the
    // 1.5 s over is not carried into the next trip.
    world.Step(1.5);
    EXPECT_EQ(delivered, std::vector<double>{30.0});
    EXPECT_DOUBLE_EQ(ore->GetResourceItem(false)->Amount(), 30.0);
    EXPECT_EQ(deposit->Transport.Ticks, 0) << "time beyond the round trip is dropped";
    EXPECT_FALSE(deposit->Transport.Loaded);
    EXPECT_DOUBLE_EQ(deposit->Transport.Ores[0].Amount, 0.0);
}

// The cargo of 100 takes all 60 of the ore worth 9, then 40 of the 70 worth 5, which leaves 30
// behind. Deliveries are reported in the deposit's ore order rather than the loading order, and an
// ore with nothing aboard is still reported, with 0.
TEST(TransportTest, LoadsTheMostValuableOreFirstAndReportsEveryOre)
{
    EconomyWorld world; // cargo 100
    auto* cheap = world.AddOre(5.0f);
    auto* dear = world.AddOre(9.0f);
    auto* unused = world.AddOre(20.0f);
    auto* deposit =
        world.Place(world.AddDeposit(0.0f, 0.0f, 1.0f, {{cheap, 1.0f}, {dear, 1.0f}, {unused, 1.0f}}), true);
    deposit->Mined[0].Amount = 70.0;
    deposit->Mined[1].Amount = 60.0;
    std::vector<std::pair<Dravik::State::IResourceItem*, double>> delivered;
    auto subscription = world.events->Resources.Delivered.Connect(
        [&](Dravik::State::IResourceItem* entry, double amount, Dravik::State::DepositState*)
        { delivered.emplace_back(entry, amount); });
    world.services->Register<TransportSystem>();

    // Distance 1 at speed 1 makes a 1 s leg, so this step ends at the turning point and loads; the
    // next one passes the 2 s round trip.
    world.Step(1.0);
    EXPECT_DOUBLE_EQ(deposit->Transport.Ores[0].Amount, 40.0);
    EXPECT_DOUBLE_EQ(deposit->Transport.Ores[1].Amount, 60.0);
    EXPECT_DOUBLE_EQ(deposit->Mined[0].Amount, 30.0) << "what does not fit waits for the next trip";
    world.Step(1.5);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0], std::make_pair(cheap->GetResourceItem(false), 40.0));
    EXPECT_EQ(delivered[1], std::make_pair(dear->GetResourceItem(false), 60.0));
    EXPECT_EQ(delivered[2], std::make_pair(unused->GetResourceItem(false), 0.0));
}

TEST(TransportTest, LoadingPriorityOrdersTiesAsThePlatformSortDoes)
{
    struct Case
    {
        std::vector<double> values;
        // Indices into values, highest value first. For {5, 5, 9} the outer two trade places,
        // which puts the first 5 behind its equal; in the four-entry case the equal values keep
        // their order.
        std::vector<std::size_t> order;
    } cases[] = {
        {{5, 9}, {1, 0}},
        {{7, 7}, {0, 1}},
        {{5, 9, 5}, {1, 0, 2}},
        {{5, 5, 9}, {2, 1, 0}}, // the three-entry network is not stable
        {{3, 3, 3, 8}, {3, 0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        EXPECT_EQ(TransportSystem::LoadingPriority(c.values), c.order);
    }
}

TEST(AutosellTest, SellsDeliveriesAndWholeStockOfFlaggedEntriesOnly)
{
    EconomyWorld world;
    auto* ore = world.AddOre(2.5f);
    auto* deposit = world.Place(world.AddDeposit(0.0f, 0.0f, 1.0f, {{ore, 1.0f}}), true);
    world.services->Register<Dravik::Core::AutosellSystem>();
    Dravik::State::IResourceItem* entry = ore->GetResourceItem(true);
    entry->SetAmount(40.0); // as the transport leaves it: the delivery is already in the stock
    entry->SetAuto(false);

    world.events->Resources.OnDelivered(entry, 40.0, deposit);
    EXPECT_DOUBLE_EQ(entry->Amount(), 40.0);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 0.0);

    entry->SetAuto(true);
    entry->SetAmount(80.0);
    // A delivery sells the delivered amount and not the stock that was there before: 40 × 2.5 =
    // 100, and 40 units remain.
    world.events->Resources.OnDelivered(entry, 40.0, deposit);
    EXPECT_DOUBLE_EQ(entry->Amount(), 40.0);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 100.0);

    // The auto event sells the whole remaining stock, another 40 × 2.5.
    world.events->Resources.OnAuto(entry);
    EXPECT_DOUBLE_EQ(entry->Amount(), 0.0);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 200.0);
}

// Adding a NaN price to the wallet would make the balance NaN for good, so the sale must be
// skipped and the stock kept. The event here is Produced, which autosell also listens to.
TEST(AutosellTest, AValueThatIsNotANumberSellsNothing)
{
    EconomyWorld world;
    auto* ore = world.AddOre(std::numeric_limits<float>::quiet_NaN());
    world.services->Register<Dravik::Core::AutosellSystem>();
    Dravik::State::IResourceItem* entry = ore->GetResourceItem(true);
    entry->SetAmount(10.0);
    entry->SetAuto(true);

    world.events->Resources.OnProduced(entry, 10.0);
    EXPECT_DOUBLE_EQ(entry->Amount(), 10.0);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 0.0);
}
