/*
 * Checks and changes the three balances of a WalletState that the caller owns. Each spending
 * method first asks its CanSpend counterpart and leaves the wallet untouched when refused; cash
 * and relic gains are tested for finite results instead. After a cash or relic change the matching
 * wallet event is raised, if a hub is registered, while science points change without one. Only
 * cash spending also moves the planet value.
 */
#include "game/core/wallet.h"

#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"
#include "game/state/wallet_state.h"

#include <cmath>

namespace Dravik::Core
{
namespace
{
// Looked up anew on each call; callers treat null as having nobody to notify.
Events::GameEvents* Hubs() { return Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>(); }
} // namespace

// Written as "amount >= 0 && amount <= balance" so that a NaN amount fails every comparison.
bool Wallet::CanSpend(const State::WalletState& wallet, double amount)
{
    // Zero and the exact balance are both accepted, so a price of 0 can be paid from an empty
    // wallet.
    return amount >= 0.0 && amount <= wallet.SoftCurrency;
}

bool Wallet::CanSpendHC(const State::WalletState& wallet, float amount)
{
    return amount >= 0.0f && amount <= wallet.HardCurrency;
}

bool Wallet::CanSpendSciencePoints(const State::WalletState& wallet, int amount)
{
    return amount >= 0 && wallet.SciencePoints >= static_cast<float>(amount);
}

bool Wallet::Spend(State::WalletState& wallet, double amount)
{
    if (!CanSpend(wallet, amount))
    {
        return false;
    }
    wallet.SoftCurrency -= amount;
    if (State::GameState* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>())
    {
        state->SetPlanetValueLarge(state->PlanetValueLarge() + amount);
    }
    if (Events::GameEvents* events = Hubs())
    {
        // Raised after the balance and the planet value have changed, so a handler that reads them
        // finds the new totals.
        events->Wallet.OnSpendSoftCurrency(amount);
    }
    return true;
}

bool Wallet::SpendHC(State::WalletState& wallet, float amount)
{
    if (!CanSpendHC(wallet, amount))
    {
        return false;
    }
    wallet.HardCurrency -= amount;
    if (Events::GameEvents* events = Hubs())
    {
        events->Wallet.OnSpendHardCurrency(amount);
    }
    return true;
}

bool Wallet::SpendSciencePoints(State::WalletState& wallet, int amount)
{
    if (!CanSpendSciencePoints(wallet, amount))
    {
        return false;
    }
    wallet.SciencePoints -= static_cast<float>(amount);
    return true;
}

// The sum is tested as well because two finite numbers can overflow: 1.7e308 + 1e308 is infinite
// in a double.
bool Wallet::IsAcceptableGain(double balance, double amount)
{
    return std::isfinite(amount) && std::isfinite(balance + amount);
}

bool Wallet::Gain(State::WalletState& wallet, double amount) { return Gain(wallet, amount, Hubs()); }

bool Wallet::Gain(State::WalletState& wallet, double amount, Events::GameEvents* events)
{
    if (!IsAcceptableGain(wallet.SoftCurrency, amount))
    {
        engine::Log::Error(RefusedGain);
        return false;
    }
    wallet.SoftCurrency += amount;
    if (events != nullptr)
    {
        events->Wallet.OnGainSoftCurrency(amount);
    }
    return true;
}

bool Wallet::GainHC(State::WalletState& wallet, float amount)
{
    // IsAcceptableGain works in double, so the check is written out here on the wallet's own relic
    // balance and the float amount.
    if (!std::isfinite(amount) || !std::isfinite(wallet.HardCurrency + amount))
    {
        engine::Log::Error(RefusedGain);
        return false;
    }
    wallet.HardCurrency += amount;
    if (Events::GameEvents* events = Hubs())
    {
        events->Wallet.OnGainHardCurrency(amount);
    }
    return true;
}

void Wallet::GainSciencePoints(State::WalletState& wallet, int amount)
{
    wallet.SciencePoints += static_cast<float>(amount);
}
} // namespace Dravik::Core
