// A gain with the hub its caller resolved: raised on that hub and no other, and with none, added without an event,
// exactly as a gain that finds no hub in the registry.
#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/core/wallet.h"
#include "game/state/wallet_state.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::Core::Wallet;

struct Gains
{
    std::vector<double> seen;
    void Gain(double amount) { seen.push_back(amount); }
};

TEST(WalletGainTest, GainRaisesOnTheGivenHubOnly)
{
    ServiceLocator::Reset();
    // A second hub sits in the registry so that a fallback lookup would show up in `onRegistered`.
    ServiceLocator::Instance().Register<Dravik::Events::GameEvents>();
    auto* registered = ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    Dravik::Events::GameEvents given;
    Gains onRegistered, onGiven;
    registered->Wallet.GainSoftCurrency.Subscribe<&Gains::Gain>(&onRegistered);
    given.Wallet.GainSoftCurrency.Subscribe<&Gains::Gain>(&onGiven);
    struct Case
    {
        const char* name;
        Dravik::Events::GameEvents* hub;
        double amount;
        bool added;
        std::vector<double> raised;
    };
    const Case cases[] = {
        {"given hub", &given, 25.0, true, {25.0}},
        {"no hub", nullptr, 25.0, true, {}},
        {"refused amount", &given, std::numeric_limits<double>::infinity(), false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both recorders outlive a case, so they are emptied here; the wallet and the log capture
        // are built anew.
        onGiven.seen.clear();
        onRegistered.seen.clear();
        Dravik::State::WalletState wallet;
        wallet.SoftCurrency = 100.0;
        engine::LogCapture log;

        EXPECT_EQ(Wallet::Gain(wallet, c.amount, c.hub), c.added);

        // 25 on top of 100 makes 125 with or without a hub, while the infinite amount leaves 100.
        EXPECT_EQ(wallet.SoftCurrency, c.added ? 100.0 + c.amount : 100.0);
        EXPECT_EQ(onGiven.seen, c.raised);
        EXPECT_TRUE(onRegistered.seen.empty()) << "the registry's hub is not looked up";
        // A missing hub is no error: the message belongs to the refused amount alone.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, Wallet::RefusedGain), !c.added);
    }

    // The two-argument form keeps finding the registered hub.
    Dravik::State::WalletState wallet;
    // The loop left `onRegistered` empty, so exactly one entry of 5 shows that this call raised
    // once.
    EXPECT_TRUE(Wallet::Gain(wallet, 5.0));
    EXPECT_EQ(onRegistered.seen, std::vector<double>{5.0});
    // The hubs hold handlers bound to these local recorders. They are dropped while both recorders
    // exist, and before the reset, since `registered` is a bare pointer from the registry.
    registered->Wallet.GainSoftCurrency.Unsubscribe<&Gains::Gain>(&onRegistered);
    given.Wallet.GainSoftCurrency.Unsubscribe<&Gains::Gain>(&onGiven);
    ServiceLocator::Reset();
}
} // namespace
