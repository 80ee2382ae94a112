/*
 * Checks the pricing and output formulas of a deposit and the purchases that raise its levels. The
 * tests place an active deposit in an EconomyWorld, set levels, multipliers or the wallet directly
 * on the state, and call the static Deposit functions on it. No system is registered and no time
 * is stepped, so results follow from the configuration tables and the state alone.
 */
#include "economy_world.h"
#include "game/core/deposit.h"

#include <gtest/gtest.h>

using Dravik::Core::Deposit;
using economy_test::EconomyWorld;

TEST(DepositTest, FormulasFollowLevelsFactorsAndMultipliers)
{
    // L in the formulas below is the level minus one, so level 1 gives the plain base. At level 3,
    // L is 2: rate 0.5 + 0.5 + 0.4 = 1.4, speed 2 + 2 + 2 = 6, cargo 10 + 10 + 1 = 21. The
    // research multiplier then scales the whole sum.
    struct Case
    {
        const char* name;
        int level;
        float researchX;
        float rate, speed;
        std::uint64_t cargo;
    } cases[] = {
        // base 0.5, m = (0.25, 0.1): 0.5 + 0.25 L + 0.1 L²; s = (2, 1, 0.5); c = (10, 5, 0.25).
        {"level 1", 1, 1.0f, 0.5f, 2.0f, 10},
        {"level 3", 3, 1.0f, 1.4f, 6.0f, 21},
        {"level 3, doubled by research", 3, 2.0f, 2.8f, 12.0f, 42},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EconomyWorld world(R"({"_mineRateFactors": [0.25, 0.1], "_shipSpeedFactors": [2, 1, 0.5],
                               "_shipCargoFactors": [10, 5, 0.25]})");
        auto* deposit = world.Place(world.AddDeposit(100.0f, 0.5f, 10.0f, {{world.AddOre(1.0f), 1.0f}}), true);
        deposit->MineRateLevel = deposit->ShipSpeedLevel = deposit->ShipCargoLevel = c.level;
        deposit->MineRateX = deposit->ShipSpeedX = deposit->ShipCargoX = c.researchX;

        EXPECT_FLOAT_EQ(Deposit::GetMineRate(*deposit), c.rate);
        EXPECT_FLOAT_EQ(Deposit::GetShipSpeed(*deposit), c.speed);
        EXPECT_EQ(Deposit::GetShipCargo(*deposit), c.cargo);
    }
}

TEST(DepositTest, ShortFactorTablesReadAsZeroInsteadOfPastTheirEnd)
{
    EconomyWorld world(R"({"_mineRateFactors": [], "_shipCargoFactors": [-5]})");
    auto* deposit = world.Place(world.AddDeposit(100.0f, 0.5f, 10.0f, {{world.AddOre(1.0f), 1.0f}}), true);
    deposit->MineRateLevel = 4;

    // Missing factors add nothing, so even at level 4 the base rate of 0.5 is left.
    EXPECT_FLOAT_EQ(Deposit::GetMineRate(*deposit), 0.5f);
    EXPECT_EQ(Deposit::GetShipCargo(*deposit), 0u) << "a negative cargo carries nothing, it must not wrap around";
}

// The price at a level is cost / u0 × u1^(level - 1): 100 / 2 = 50 at level 1, and 50 × 27 = 1350
// at level 4.
TEST(DepositTest, UpgradeCostStartsAtCostOverU0AndGrowsByU1)
{
    EconomyWorld world; // u0 = 2, u1 = 3
    auto* deposit = world.Place(world.AddDeposit(100.0f, 1.0f, 10.0f, {{world.AddOre(1.0f), 1.0f}}), true);
    const std::vector<float>& factors = world.config.UpgradeCostFactors();
    EXPECT_DOUBLE_EQ(Deposit::GetUpgradeCost(*deposit, 1, factors), 50.0);
    EXPECT_DOUBLE_EQ(Deposit::GetUpgradeCost(*deposit, 2, factors), 150.0);
    EXPECT_DOUBLE_EQ(Deposit::GetUpgradeCost(*deposit, 4, factors), 1350.0);

    // The three upgrades are priced by their own levels, so raising ship speed leaves the other
    // two at 50.
    deposit->ShipSpeedLevel = 2;
    EXPECT_DOUBLE_EQ(Deposit::GetMineRateCost(*deposit), 50.0);
    EXPECT_DOUBLE_EQ(Deposit::GetShipSpeedCost(*deposit), 150.0);
    EXPECT_DOUBLE_EQ(Deposit::GetShipCargoCost(*deposit), 50.0);
}

TEST(DepositTest, UpgradesSpendTheCostOrChangeNothing)
{
    EconomyWorld world;
    auto* deposit = world.Place(world.AddDeposit(100.0f, 1.0f, 10.0f, {{world.AddOre(1.0f), 1.0f}}), true);
    world.state.Wallet.SoftCurrency = 210.0;

    EXPECT_TRUE(Deposit::UpgradeMineRate(*deposit)); // 50
    EXPECT_TRUE(Deposit::UpgradeMineRate(*deposit)); // 150
    EXPECT_EQ(deposit->MineRateLevel, 3);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 10.0);
    // The 50 + 150 spent on upgrades is counted as planet value.
    EXPECT_DOUBLE_EQ(world.state.PlanetValueLarge(), 200.0);

    // With 10 left, neither the cargo upgrade at 50 nor the third mine rate upgrade at 450 is
    // affordable; a refusal must leave both level and wallet alone.
    EXPECT_FALSE(Deposit::UpgradeShipCargo(*deposit));
    EXPECT_FALSE(Deposit::UpgradeMineRate(*deposit));
    EXPECT_EQ(deposit->MineRateLevel, 3);
    EXPECT_EQ(deposit->ShipCargoLevel, 1);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 10.0);
}

TEST(DepositTest, AZeroCostFactorMakesUpgradesUnaffordableNotFree)
{
    EconomyWorld world(R"({"_upgradeCostFactors": [0, 3]})");
    auto* deposit = world.Place(world.AddDeposit(100.0f, 1.0f, 10.0f, {{world.AddOre(1.0f), 1.0f}}), true);
    // Dividing the cost by a zero u0 gives no finite price, so not even this balance may buy the
    // level.
    world.state.Wallet.SoftCurrency = 1e30;
    EXPECT_FALSE(Deposit::UpgradeShipSpeed(*deposit));
    EXPECT_EQ(deposit->ShipSpeedLevel, 1);
}
