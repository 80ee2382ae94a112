/*
 * Runs the wallet's spend and gain functions against a real economy state and checks the returned
 * verdict, the balance and the events raised. For soft currency, a new world and a new Recorder
 * are made for each row of a table, so no case sees another's balance or events. The listeners are
 * attached before the call under test, since an event raised earlier would be lost. Hard currency
 * and science points are checked on one world, step after step, by balance and verdict alone.
 */
#include "economy_world.h"
#include "engine/core/log.h"
#include "game/core/wallet.h"

#include <gtest/gtest.h>
#include <limits>

using Dravik::Core::Wallet;
using economy_test::EconomyWorld;

namespace
{
// Keeps each amount in order of arrival, so a test can check the number of events as well as their
// values.
struct Recorder
{
    std::vector<double> spent, gained, changed;
    void Spend(double a) { spent.push_back(a); }
    void Gain(double a) { gained.push_back(a); }
    void Change(double a) { changed.push_back(a); }
};

// The recorder is bound by address and never unsubscribed here, so it must stay in place as long
// as the world raises wallet events.
void Listen(EconomyWorld& world, Recorder& r)
{
    world.events->Wallet.SpendSoftCurrency.Subscribe<&Recorder::Spend>(&r);
    world.events->Wallet.GainSoftCurrency.Subscribe<&Recorder::Gain>(&r);
    world.events->Wallet.SoftCurrencyChanged.Subscribe<&Recorder::Change>(&r);
}
} // namespace

TEST(WalletTest, SpendTakesOnlyAffordableAmountsAndRaisesPlanetValue)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 100.0 equals the whole balance and is accepted, while 100.5 is refused. NaN compares false
    // with everything, so a lone test for "amount greater than balance" would let it through.
    struct Case
    {
        double amount;
        bool spent;
    } cases[] = {{0.0, true}, {40.0, true}, {100.0, true}, {100.5, false}, {-1.0, false}, {nan, false}, {inf, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        EconomyWorld world;
        Recorder r;
        Listen(world, r);
        // Written to the field directly and not through Gain, so the only change recorded below is
        // the one Spend makes.
        world.state.Wallet.SoftCurrency = 100.0;
        world.state.SetPlanetValueLarge(7.0);

        EXPECT_EQ(Wallet::Spend(world.state.Wallet, c.amount), c.spent);
        if (c.spent)
        {
            EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 100.0 - c.amount);
            // What leaves the wallet is added to the planet value: spending 40 turns 100 and 7
            // into 60 and 47.
            EXPECT_DOUBLE_EQ(world.state.PlanetValueLarge(), 7.0 + c.amount);
            // A spend of 0 counts as a success too and must still raise one event of each kind.
            EXPECT_EQ(r.spent, std::vector<double>{c.amount});
            EXPECT_EQ(r.changed, std::vector<double>{-c.amount});
        }
        else
        {
            EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 100.0);
            EXPECT_DOUBLE_EQ(world.state.PlanetValueLarge(), 7.0);
            EXPECT_TRUE(r.spent.empty());
            EXPECT_TRUE(r.changed.empty());
        }
    }
}

TEST(WalletTest, GainRefusesAmountsThatWouldPoisonTheBalance)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double max = std::numeric_limits<double>::max();
    // In the last row both numbers are finite, yet max + max overflows to infinity. Looking at the
    // amount alone would not catch it; the sum has to be finite as well.
    struct Case
    {
        double balance;
        double amount;
        bool added;
    } cases[] = {{10.0, 5.0, true}, {10.0, nan, false}, {10.0, inf, false}, {10.0, -inf, false}, {max, max, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        EconomyWorld world;
        Recorder r;
        Listen(world, r);
        world.state.Wallet.SoftCurrency = c.balance;
        // Must exist before Gain is called, so that the error line of a refusal is caught.
        engine::LogCapture log;

        EXPECT_EQ(Wallet::Gain(world.state.Wallet, c.amount), c.added);
        EXPECT_TRUE(std::isfinite(world.state.Wallet.SoftCurrency));
        EXPECT_EQ(r.gained.size(), c.added ? 1u : 0u);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, Wallet::RefusedGain), !c.added);
    }
}

TEST(WalletTest, RelicsAndSciencePointsFollowTheSameRules)
{
    EconomyWorld world;
    world.state.Wallet.HardCurrency = 10.0f;
    world.state.Wallet.SciencePoints = 3.0f;

    // The order matters: the full 10 can be spent below only if the two refused calls before it
    // left the balance untouched.
    EXPECT_FALSE(Wallet::SpendHC(world.state.Wallet, 10.5f));
    EXPECT_FALSE(Wallet::SpendHC(world.state.Wallet, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(Wallet::SpendHC(world.state.Wallet, 10.0f));
    EXPECT_FLOAT_EQ(world.state.Wallet.HardCurrency, 0.0f);
    EXPECT_FALSE(Wallet::GainHC(world.state.Wallet, std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(world.state.Wallet.HardCurrency, 0.0f);

    EXPECT_FALSE(Wallet::SpendSciencePoints(world.state.Wallet, 4));
    // Subtracting a negative cost would add points, so it is refused just like a cost above the
    // balance of 3.
    EXPECT_FALSE(Wallet::SpendSciencePoints(world.state.Wallet, -1));
    EXPECT_TRUE(Wallet::SpendSciencePoints(world.state.Wallet, 3));
    EXPECT_FLOAT_EQ(world.state.Wallet.SciencePoints, 0.0f);
}
