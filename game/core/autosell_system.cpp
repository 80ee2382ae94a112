/*
 * Turns stock of flagged resources into soft currency as soon as the game events report it.
 * Initialize looks up the state and the events and subscribes three handlers, which lead to Sell;
 * Dispose takes the same three off again. Sell checks the flag and the pointers itself, so the
 * handlers for deliveries and production pass on whatever they get.
 */
#include "game/core/autosell_system.h"

#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"

#include <cmath>

namespace Dravik::Core
{
void AutosellSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _state = services.Resolve<State::GameState>();
    _events = services.Resolve<Events::GameEvents>();
    if (_events != nullptr)
    {
        _events->Resources.Auto.Subscribe<&AutosellSystem::ResourcesAuto>(this);
        _events->Resources.Delivered.Subscribe<&AutosellSystem::ResourceDelivered>(this);
        _events->Resources.Produced.Subscribe<&AutosellSystem::ResourceProduced>(this);
    }
}

void AutosellSystem::Dispose()
{
    if (_events != nullptr)
    {
        _events->Resources.Auto.Unsubscribe<&AutosellSystem::ResourcesAuto>(this);
        _events->Resources.Delivered.Unsubscribe<&AutosellSystem::ResourceDelivered>(this);
        _events->Resources.Produced.Unsubscribe<&AutosellSystem::ResourceProduced>(this);
    }
}

void AutosellSystem::ResourceDelivered(State::IResourceItem* entry, double amount, State::DepositState*)
{
    Sell(entry, amount);
}

void AutosellSystem::ResourceProduced(State::IResourceItem* entry, double amount) { Sell(entry, amount); }

void AutosellSystem::ResourcesAuto(State::IResourceItem* entry)
{
    if (entry != nullptr)
    {
        // The whole stock goes, not just an arriving amount; Sell does nothing when the event
        // reports a flag that is now off.
        Sell(entry, entry->Amount());
    }
}

void AutosellSystem::Sell(State::IResourceItem* entry, double amount)
{
    if (entry == nullptr || !entry->Auto() || _state == nullptr)
    {
        return;
    }
    // The stock only goes down when the wallet takes the value, so a bad value loses neither stock nor cash.
    const double value = entry->Value() * amount;
    if (!std::isfinite(amount) || !Wallet::IsAcceptableGain(_state->Wallet.SoftCurrency, value))
    {
        engine::Log::Error(Wallet::RefusedGain);
        return;
    }
    // With 50 in stock, 20 delivered and a value of 3, the stock falls to 30 and the wallet gains
    // 60.
    entry->SetAmount(entry->Amount() - amount);
    Wallet::Gain(_state->Wallet, value, _events);
}
} // namespace Dravik::Core
