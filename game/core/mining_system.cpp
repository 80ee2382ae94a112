/*
 * Turns elapsed game time into mined ore, one scheduled routine per active deposit. Routines start
 * for deposits already active at initialization and for those bought by a tap. While the scheduler
 * does not sleep, a routine adds one frame's time per step; otherwise it plans the payout cycle of
 * each ore, sleeps, and adds the skipped steps in one calculation when woken. Both paths share the
 * same payout rule, and the list of paces lets a sleeping deposit be settled from outside its
 * routine.
 */
#include "game/core/mining_system.h"

#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/deposit.h"
#include "game/core/step_search.h"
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
// The registry pointer is stored first because StartMining finds the scheduler through it. Without
// a state no deposit is started, and later taps are ignored.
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

// A tap on an active deposit is ignored, so it is neither charged twice nor given a second
// routine. A failed payment leaves the deposit unchanged.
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
    // Set before the routine starts, since Mine ends as soon as it finds the deposit inactive.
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
    // Done before scheduling because the routine pairs the type's ores with Ticks and Mined by
    // index.
    if (deposit->Type != nullptr && deposit->HasDataChanged())
    {
        deposit->Initialize();
    }
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        scheduler->Schedule(Mine(deposit));
    }
}

// Whole units earned by a counter, or 0 below one unit, so callers test for a payout with units >=
// 1. At a rate of 0.8 per second, 1.0 s gives 0 and 1.5 s gives 1.
float MiningSystem::Units(std::int64_t ticks, float rateYield)
{
    const float seconds = static_cast<float>(ticks) / static_cast<float>(State::Ticks::PerSecond);
    if (seconds > 0.0f)
    {
        const float units = std::floor(seconds * rateYield);
        if (units >= 1.0f)
        {
            return units;
        }
    }
    return 0.0f;
}

// Freezes the frame length and each ore's rate, then finds how many steps from zero lead to a
// payout and what it pays. With 0.5 s steps and a rate of 0.8, the products are 0.4, 0.8 and 1.2,
// so the cycle is 3 steps and pays 1 unit. A cycle of 0 means no payout.
void MiningSystem::Plan(Pace& pace, const Data::GameConfig* config) const
{
    State::DepositState& deposit = *pace.deposit;
    const auto& ores = deposit.Type->Ores();
    const std::size_t count = std::min({ores.size(), deposit.Ticks.size(), deposit.Mined.size()});
    pace.delta = _state->DeltaTime;
    pace.ores.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        OrePace& ore = pace.ores[i];
        ore.rateYield = Deposit::GetMineRate(deposit, config, _state) * ores[i].Yield();
        const float rateYield = ore.rateYield;
        ore.cycle =
            StepSearch::First(0, pace.delta, [rateYield](std::int64_t t) { return Units(t, rateYield) >= 1.0f; });
        ore.units = ore.cycle != 0
                        ? static_cast<double>(Units(static_cast<std::int64_t>(ore.cycle) * pace.delta, rateYield))
                        : 0.0;
    }
}

// Moves the counters by the given number of steps under the current plan, without reading rates or
// DeltaTime again.
void MiningSystem::Advance(Pace& pace, std::uint64_t steps)
{
    if (steps == 0)
    {
        return;
    }
    State::DepositState& deposit = *pace.deposit;
    const std::int64_t delta = pace.delta;
    if (delta <= 0)
    {
        // No growth to search along: step by step, and a counter that stands still changes nothing after a step.
        const std::uint64_t literal = delta == 0 ? 1 : steps;
        for (std::uint64_t step = 0; step < literal; ++step)
        {
            for (std::size_t i = 0; i < pace.ores.size() && i < deposit.Ticks.size() && i < deposit.Mined.size(); ++i)
            {
                deposit.Ticks[i] += delta;
                const float units = Units(deposit.Ticks[i], pace.ores[i].rateYield);
                if (units >= 1.0f)
                {
                    deposit.Mined[i].Amount += static_cast<double>(units);
                    deposit.Ticks[i] = 0;
                }
            }
        }
        return;
    }
    for (std::size_t i = 0; i < pace.ores.size() && i < deposit.Ticks.size() && i < deposit.Mined.size(); ++i)
    {
        const OrePace& ore = pace.ores[i];
        std::int64_t& ticks = deposit.Ticks[i];
        std::uint64_t first = 0;
        if (ore.cycle != 0)
        {
            // After a payout the counter is a whole number of steps into the cycle.
            if (ticks >= 0 && ticks % delta == 0 && static_cast<std::uint64_t>(ticks / delta) < ore.cycle)
            {
                // With a cycle of 3 and a counter one step in, the first payout comes after 2
                // steps.
                first = ore.cycle - static_cast<std::uint64_t>(ticks / delta);
            }
            else
            {
                const float rateYield = ore.rateYield;
                // The counter does not fit the plan, for example after the frame length or rate
                // changed, so the first payout is searched from where it stands.
                first = StepSearch::First(ticks, delta,
                                          [rateYield](std::int64_t t) { return Units(t, rateYield) >= 1.0f; });
            }
        }
        // No payout falls within these steps, so the counter just grows. Past this point the cycle
        // is nonzero, which the divisions below rely on.
        if (first == 0 || first > steps)
        {
            ticks += static_cast<std::int64_t>(steps) * delta;
            continue;
        }
        deposit.Mined[i].Amount +=
            static_cast<double>(Units(ticks + static_cast<std::int64_t>(first) * delta, ore.rateYield));
        // The first payout resets the counter, so the rest runs in full cycles. For 10 steps with
        // the first payout at 2 and a cycle of 3, 8 remain: 2 more payouts and a counter of 2
        // steps.
        const std::uint64_t rest = steps - first;
        const std::uint64_t cycles = rest / ore.cycle;
        if (cycles != 0)
        {
            // Whole units in a double: the sum of the cycles' payouts is exact.
            deposit.Mined[i].Amount += static_cast<double>(cycles) * ore.units;
        }
        ticks = static_cast<std::int64_t>(rest % ore.cycle) * delta;
    }
}

// Brings a sleeping deposit up to the given step with its last plan. Moving the accounted step
// forward keeps those steps from being added again at the next wake.
void MiningSystem::Settle(const State::DepositState* deposit, std::uint64_t through)
{
    for (Pace* pace : *_paces)
    {
        if (pace->deposit == deposit)
        {
            if (pace->planned && through > pace->accounted)
            {
                Advance(*pace, through - pace->accounted);
                pace->accounted = through;
            }
            return;
        }
    }
}

Corvane::Scheduling::Routine MiningSystem::Mine(State::DepositState* deposit)
{
    // Looked up once: the per-step path stays free of registry lookups.
    const Data::GameConfig* config = _services->Resolve<Data::GameConfig>();
    Corvane::Scheduling::IScheduler* scheduler = _services->Resolve<Corvane::Scheduling::IScheduler>();
    Pace pace;
    pace.deposit = deposit;
    // Listed while the routine lives, whichever of it and the system goes first.
    struct Listing
    {
        std::shared_ptr<Paces> paces;
        Pace* pace;
        ~Listing() { std::erase(*paces, pace); }
    };
    _paces->push_back(&pace);
    // Declared after the pace so that it is destroyed first, taking the pointer off the list while
    // the pace still exists.
    const Listing listing{_paces, &pace};

    while (deposit->Active && deposit->Type != nullptr)
    {
        if (scheduler == nullptr || !scheduler->Sleeping())
        {
            // This path moves the counters itself, so an older plan must not be applied to the
            // same steps later.
            pace.planned = false;
            const auto& ores = deposit->Type->Ores();
            const std::size_t count = std::min({ores.size(), deposit->Ticks.size(), deposit->Mined.size()});
            for (std::size_t i = 0; i < count; ++i)
            {
                deposit->Ticks[i] += _state->DeltaTime;
                const float units =
                    Units(deposit->Ticks[i], Deposit::GetMineRate(*deposit, config, _state) * ores[i].Yield());
                if (units >= 1.0f)
                {
                    deposit->Mined[i].Amount += static_cast<double>(units);
                    // Time beyond the whole units is dropped, as in Advance: a payout at 1.2 units
                    // pays 1 and restarts from zero.
                    deposit->Ticks[i] = 0;
                }
            }
            co_yield nullptr;
            continue;
        }
        // Advanced for step `now`: the steps slept through went by with the inputs of the last wake.
        const std::uint64_t now = scheduler->Now();
        // The current step is left out because it runs on the new plan. Accounted to 10 and woken
        // at 15, steps 11 to 14 use the old rates and 15 the new ones.
        if (pace.planned && now > pace.accounted + 1)
        {
            Advance(pace, now - 1 - pace.accounted);
        }
        Plan(pace, config);
        Advance(pace, 1);
        pace.accounted = now;
        pace.planned = true;
        // Rates and frame length are not read again until the next wake, so a change to them needs
        // a wake to take effect.
        co_yield Corvane::Scheduling::Sleep{Corvane::Scheduling::Sleep::Forever};
        // A catch-up wake settles with the existing plan and sleeps again; replanning waits for a
        // wake outside catch-up.
        while (scheduler->CatchingUp())
        {
            Settle(deposit, scheduler->Through());
            co_yield Corvane::Scheduling::Sleep{Corvane::Scheduling::Sleep::Forever};
        }
    }
}
} // namespace Dravik::Core
