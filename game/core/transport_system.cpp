/*
 * Flies a ship for each deposit that StartTransporting is given, as a scheduler routine that loads
 * from the deposit's Mined stacks and adds the cargo to the resource items. Initialize starts the
 * deposits that are already active and then listens for later activations; both paths end in
 * StartTransporting, which hands Transport to the scheduler. Transport keeps the trip in the
 * deposit's own TransportState and asks LoadingPriority once for the loading order. It either runs
 * step by step or, when the scheduler sleeps, uses StepSearch to find the next step that matters
 * and makes up the skipped time on waking.
 */
#include "game/core/transport_system.h"

#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/deposit.h"
#include "game/core/mining_system.h"
#include "game/core/step_search.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "game/state/ticks.h"

#include <algorithm>
#include <utility>

namespace Dravik::Core
{
void TransportSystem::Initialize(Corvane::Services::ServiceLocator& services)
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
                StartTransporting(deposit.get());
            }
        }
    }
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Subscribe<&TransportSystem::StartTransporting>(this);
    }
}

void TransportSystem::Dispose()
{
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Unsubscribe<&TransportSystem::StartTransporting>(this);
    }
}

// Call it once per activation: each call schedules a new routine, and two routines on one deposit
// would both advance the same Ticks. Without services or a scheduler nothing is started.
void TransportSystem::StartTransporting(State::DepositState* deposit)
{
    if (deposit == nullptr)
    {
        return;
    }
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        scheduler->Schedule(Transport(deposit));
    }
}

// Sorts indices, not values, so the result can address the Mined stacks and the ship's stacks
// alike. Example: values {1, 3, 3, 2} give {1, 2, 3, 0}.
std::vector<std::size_t> TransportSystem::LoadingPriority(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        order[i] = i;
    }
    // Strictly greater, so two equal values never count as out of order.
    auto higher = [&values](std::size_t a, std::size_t b) { return values[a] > values[b]; };
    if (order.size() == 3)
    {
        // This network is not stable, so it must not be merged with the insertion sort: for values
        // {5, 5, 7} the second pair swaps 0 and 2, giving {2, 1, 0}, where a stable sort gives {2,
        // 0, 1}.
        const std::pair<std::size_t, std::size_t> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& [a, b] : pairs)
        {
            if (higher(order[b], order[a]))
            {
                std::swap(order[a], order[b]);
            }
        }
    }
    else if (order.size() <= 16)
    {
        // Insertion sort is stable; two entries are the same case.
        for (std::size_t i = 1; i < order.size(); ++i)
        {
            const std::size_t moving = order[i];
            std::size_t j = i;
            while (j > 0 && higher(moving, order[j - 1]))
            {
                order[j] = order[j - 1];
                --j;
            }
            order[j] = moving;
        }
    }
    else
    {
        std::stable_sort(order.begin(), order.end(), higher);
    }
    return order;
}

// The routine keeps the raw deposit pointer and a reference to its ship across yields, so the
// deposit must outlive it. It ends by itself when it resumes and finds the deposit inactive or
// without a type.
Corvane::Scheduling::Routine TransportSystem::Transport(State::DepositState* deposit)
{
    // Looked up once: the per-step path stays free of registry lookups.
    const Data::GameConfig* config = _services->Resolve<Data::GameConfig>();
    // Runs parallel to the ship's stacks: entry i receives what stack i carries, and a stack
    // without an ore keeps a null placeholder so the indices stay aligned.
    std::vector<State::IResourceItem*> resources;
    resources.reserve(deposit->Transport.Ores.size());
    for (State::OreState& stack : deposit->Transport.Ores)
    {
        resources.push_back(stack.Ore != nullptr ? stack.Ore->GetResourceItem(true) : nullptr);
    }
    std::vector<double> values;
    values.reserve(deposit->Mined.size());
    for (const State::OreState& stack : deposit->Mined)
    {
        values.push_back(stack.Ore != nullptr ? stack.Ore->Value() : 0.0);
    }
    const std::vector<std::size_t> priority = LoadingPriority(values);
    Corvane::Scheduling::IScheduler* scheduler = _services->Resolve<Corvane::Scheduling::IScheduler>();
    MiningSystem* mining = _services->Resolve<MiningSystem>();
    State::TransportState& ship = deposit->Transport;
    // The sleeping path's account: the step its state is current through, the delta and the leg of that step.
    bool planned = false;
    std::uint64_t accounted = 0;
    std::int64_t delta = 0;
    float leg = 0.0f;
    auto seconds = [](std::int64_t ticks)
    { return static_cast<float>(ticks) / static_cast<float>(State::Ticks::PerSecond); };

    while (deposit->Active && deposit->Type != nullptr)
    {
        const bool sleeping = scheduler != nullptr && scheduler->Sleeping();
        std::uint64_t now = 0;
        if (sleeping)
        {
            now = scheduler->Now();
            if (planned && now > accounted + 1)
            {
                // Adds the steps slept through, at the delta they were planned with; the current
                // step is added below with its own delta. Example: accounted 10 and now 15 add
                // four deltas here for steps 11 to 14, and step 15 follows.
                ship.Ticks += static_cast<std::int64_t>(now - 1 - accounted) * delta;
            }
        }
        ship.Ticks += _state->DeltaTime;
        const float elapsed = seconds(ship.Ticks);
        // Worked out again on each run of the loop, so a changed ship speed takes effect from that
        // run on, even in mid-trip.
        leg = deposit->Type->Distance() / Deposit::GetShipSpeed(*deposit, config, _state);
        ship.Position = Position(elapsed, leg);

        if (elapsed >= leg && !ship.Loaded)
        {
            // Set even if nothing can be loaded: it limits the ship to one loading per trip and
            // lets it fly back empty.
            ship.Loaded = true;
            if (sleeping && mining != nullptr)
            {
                // The deposit's mining routine had this step's turn before the ship's.
                mining->Settle(deposit, now);
            }
            double capacity = static_cast<double>(Deposit::GetShipCargo(*deposit, config, _state));
            for (std::size_t k : priority)
            {
                if (k >= ship.Ores.size() || k >= deposit->Mined.size())
                {
                    continue;
                }
                // Example: with a capacity of 100 and stacks of 70 and 50 in priority order, the
                // ship takes 70, then 30, and leaves 20 behind.
                const double take = std::min(capacity, deposit->Mined[k].Amount);
                ship.Ores[k].Amount += take;
                deposit->Mined[k].Amount -= take;
                capacity -= take;
                // The exact comparison works because a take equal to the remaining capacity
                // subtracts to exactly zero.
                if (capacity == 0.0)
                {
                    break;
                }
            }
        }

        // Strictly later than the round trip, while loading accepts equality: with a leg of 10
        // seconds the ship loads at 10 but does not deliver at exactly 20. Loading stands first so
        // that one very long step can do both.
        if (elapsed > 2.0f * leg)
        {
            for (std::size_t i = 0; i < ship.Ores.size(); ++i)
            {
                const double carried = ship.Ores[i].Amount;
                State::IResourceItem* entry = i < resources.size() ? resources[i] : nullptr;
                if (entry != nullptr)
                {
                    entry->SetAmount(entry->Amount() + carried);
                    if (_events != nullptr)
                    {
                        _events->Resources.OnDelivered(entry, carried, deposit);
                    }
                }
                ship.Ores[i].Amount = 0.0;
            }
            ship.Loaded = false;
            ship.Ticks = 0;
        }
        if (!sleeping)
        {
            // Steps run one by one are already in Ticks; a plan left standing would add them again
            // once sleeping resumes.
            planned = false;
            co_yield nullptr;
            continue;
        }

        // Sleep to the step on which loading or delivery is due, with this step's leg and delta.
        accounted = now;
        delta = _state->DeltaTime;
        planned = true;
        const float turn = leg;
        // The steps until the counter reaches `at` seconds, as a starting point for the exact search.
        auto estimate = [&](float at)
        {
            // Example: 1000 missing ticks at a delta of 300 give 3 + 1 = 4 steps. The upper bound
            // keeps the cast to an integer in range, and a guess that is off only costs the search
            // extra tests.
            const double missing = static_cast<double>(at) * static_cast<double>(State::Ticks::PerSecond) -
                                   static_cast<double>(ship.Ticks);
            return missing > 0.0 && delta > 0 && missing < 1e18
                       ? static_cast<std::uint64_t>(missing / static_cast<double>(delta)) + 1
                       : std::uint64_t{1};
        };
        // Uses the same float conversion and comparison as the delivery test above, so rounding
        // cannot make the planned step differ from the one stepping would find.
        std::uint64_t wake = StepSearch::Near(ship.Ticks, delta, estimate(2.0f * turn),
                                              [&](std::int64_t t) { return seconds(t) > 2.0f * turn; });
        if (!ship.Loaded)
        {
            const std::uint64_t load = StepSearch::Near(ship.Ticks, delta, estimate(turn),
                                                        [&](std::int64_t t) { return seconds(t) >= turn; });
            // Zero means that no step passes, so it must not win as the smaller number.
            if (load != 0 && (wake == 0 || load < wake))
            {
                wake = load;
            }
        }
        co_yield Corvane::Scheduling::Sleep{wake != 0 ? wake : Corvane::Scheduling::Sleep::Forever};
        // Brings Ticks and Position up to the requested step without ending the sleep. Moving
        // accounted along keeps the top of the loop from adding those steps a second time.
        while (scheduler->CatchingUp())
        {
            if (const std::uint64_t through = scheduler->Through(); through > accounted)
            {
                ship.Ticks += static_cast<std::int64_t>(through - accounted) * delta;
                accounted = through;
                ship.Position = Position(seconds(ship.Ticks), leg);
            }
            co_yield Corvane::Scheduling::Sleep{Corvane::Scheduling::Sleep::Forever};
        }
    }
}
} // namespace Dravik::Core
