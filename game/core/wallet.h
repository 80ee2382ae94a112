// Spending and gaining of cash, relics and science points. Every change of a balance goes through here, so the
// wallet events and the planet value always follow the balances.
#pragma once

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class WalletState;
} // namespace Dravik::State

namespace Dravik::Core
{
class Wallet
{
public:
    static bool CanSpend(const State::WalletState& wallet, double amount);
    static bool CanSpendHC(const State::WalletState& wallet, float amount);
    static bool CanSpendSciencePoints(const State::WalletState& wallet, int amount);

    // Spending also raises the registered GameState's planet value by the amount.
    static bool Spend(State::WalletState& wallet, double amount);
    static bool SpendHC(State::WalletState& wallet, float amount);
    static bool SpendSciencePoints(State::WalletState& wallet, int amount);

    // A gain that is not a finite number, or that would make the balance infinite, is refused (logged) and
    // changes nothing: one bad value would otherwise poison the balance for good. Returns whether it was added.
    static bool Gain(State::WalletState& wallet, double amount);
    // The same with the events hub its caller resolved once (null: no hub, so nothing is raised), for gains made
    // every step such as automatic sales.
    static bool Gain(State::WalletState& wallet, double amount, Events::GameEvents* events);
    static bool GainHC(State::WalletState& wallet, float amount);
    static void GainSciencePoints(State::WalletState& wallet, int amount);

    // The check Gain applies, for callers that must decide before they change stock.
    static bool IsAcceptableGain(double balance, double amount);

    static constexpr const char* RefusedGain = "Wallet: refused a gain that is not a finite amount";
};
} // namespace Dravik::Core
