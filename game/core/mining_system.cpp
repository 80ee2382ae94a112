#include "game/core/mining_system.h"

#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/deposit.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Dravik::Core
{
void MiningSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _state = services.Resolve<State::GameState>();
    _events = services.Resolve<Events::GameEvents>();
    if (_state != nullptr)
    {
        for (const auto& deposit : _state->Deposits)
        {
            if (deposit != nullptr && deposit->Active)
            {
                StartMining(deposit.get());
            }
        }
    }
    if (_events != nullptr)
    {
        _events->Deposit.Tapped.Subscribe<&MiningSystem::DepositTapped>(this);
    }
}

void MiningSystem::Dispose()
{
    if (_events != nullptr)
    {
        _events->Deposit.Tapped.Unsubscribe<&MiningSystem::DepositTapped>(this);
    }
}

void MiningSystem::DepositTapped(State::DepositState* deposit)
{
    if (deposit == nullptr || deposit->Active || _state == nullptr || deposit->Type == nullptr)
    {
        return;
    }
    if (!Wallet::Spend(_state->Wallet, static_cast<double>(deposit->Type->Cost())))
    {
        return;
    }
    deposit->Active = true;
    StartMining(deposit);
    if (_events != nullptr)
    {
        _events->Deposit.OnActivated(deposit);
        _events->Tutorial.OnUnlockDeposit(deposit->Type);
    }
    if (auto* sound = _services != nullptr ? _services->Resolve<SoundSystem::SoundSystemBankManager>() : nullptr)
    {
        sound->PlayAudio(UISoundType::PurchaseDeposit, false, true, std::nullopt);
    }
}

void MiningSystem::StartMining(State::DepositState* deposit)
{
    if (deposit == nullptr)
    {
        return;
    }
    if (deposit->Type != nullptr && deposit->HasDataChanged())
    {
        deposit->Initialize();
    }
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        scheduler->Schedule(Mine(deposit));
    }
}

Corvane::Scheduling::Routine MiningSystem::Mine(State::DepositState* deposit)
{
    // Looked up once: the per-step path stays free of registry lookups.
    const Data::GameConfig* config = _services->Resolve<Data::GameConfig>();
    while (deposit->Active && deposit->Type != nullptr)
    {
        const auto& ores = deposit->Type->Ores();
        const std::size_t count = std::min({ores.size(), deposit->Ticks.size(), deposit->Mined.size()});
        for (std::size_t i = 0; i < count; ++i)
        {
            deposit->Ticks[i] += _state->DeltaTime;
            const float seconds = static_cast<float>(deposit->Ticks[i]) / static_cast<float>(State::Ticks::PerSecond);
            if (seconds > 0.0f)
            {
                const float units =
                    std::floor(seconds * (Deposit::GetMineRate(*deposit, config, _state) * ores[i].Yield()));
                if (units >= 1.0f)
                {
                    deposit->Mined[i].Amount += static_cast<double>(units);
                    deposit->Ticks[i] = 0;
                }
            }
        }
        co_yield nullptr;
    }
}
} // namespace Dravik::Core
