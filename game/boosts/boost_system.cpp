/*
 * Takes a boost from button press to expiry. Initialize lines the saved records up with the
 * configured boosts, restarts running timers and subscribes to the hub. A press goes through
 * Trigger, which checks, charges and executes the kind, then through Finish, which announces the
 * boost and either schedules the Reset routine or undoes the effect at once. The record's Reset
 * flag and Ticks are shared by these steps: the flag blocks a new start until the timer has taken
 * the effect off.
 */
#include "game/boosts/boost_system.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_effects.h"
#include "game/boosts/boost_kind.h"
#include "game/boosts/cash_boost.h"
#include "game/boosts/deposit_boost.h"
#include "game/boosts/i_boost_screens.h"
#include "game/boosts/idle_time_boost.h"
#include "game/boosts/mining_boost.h"
#include "game/boosts/production_boost.h"
#include "game/boosts/time_boost.h"
#include "game/config/game_config.h"
#include "game/core/step_search.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <typeinfo>

namespace Dravik::Core
{
namespace
{
using Data::Boosts::BoostKind;
using Data::Boosts::IBoostScreens;
} // namespace

BoostSystem::~BoostSystem() { Dispose(); }

void BoostSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _state = services.Resolve<State::GameState>();
    _events = services.Resolve<Events::GameEvents>();
    const auto* config = services.Resolve<Data::GameConfig>();
    if (_state == nullptr || config == nullptr)
    {
        engine::Log::Error("The boost system needs the game state and the configuration");
        return;
    }
    const auto& definitions = config->Boosts();

    // Each saved record goes to the boost its reference names, so charges survive boosts added or removed.
    std::vector<std::unique_ptr<State::BoostState>> saved;
    if (_state->Boosts)
    {
        saved = std::move(*_state->Boosts);
    }
    std::vector<std::unique_ptr<State::BoostState>> boosts(definitions.size());
    // The saved list still counts as present after its contents were moved out, so a first start
    // without records is not reported as a re-map.
    bool remapped = _state->Boosts && saved.size() != definitions.size();
    for (std::size_t i = 0; i < saved.size(); ++i)
    {
        std::unique_ptr<State::BoostState>& record = saved[i];
        const auto found =
            record != nullptr ? std::find(definitions.begin(), definitions.end(), record->Type) : definitions.end();
        const auto index = static_cast<std::size_t>(found - definitions.begin());
        // A record without a match has index equal to the number of definitions, so the found test
        // must stand before boosts[index] is read. The last test drops a second record for the
        // same boost; the first one keeps its charges.
        if (record == nullptr || record->Type == nullptr || found == definitions.end() || boosts[index] != nullptr)
        {
            remapped = true;
            continue;
        }
        // Equal counts can still hide a new order: a record saved at 0 whose boost now stands at 1
        // counts as re-mapped.
        remapped = remapped || index != i;
        boosts[index] = std::move(record);
    }
    if (remapped)
    {
        engine::Log::Info(Remapped);
    }
    for (std::size_t i = 0; i < definitions.size(); ++i)
    {
        // Configured boosts that no saved record claimed start with a fresh one, which leaves no
        // null slot for the loops below.
        if (boosts[i] == nullptr)
        {
            boosts[i] = std::make_unique<State::BoostState>(definitions[i]);
        }
    }
    _state->Boosts = std::move(boosts);

    // The session reset the multipliers at start: a running boost's share goes back on now, and its timer takes
    // it off again when it ends. A record left running past its (possibly shortened) duration has nothing on.
    UpdateRunningBoosts(*_state);
    for (auto& boost : *_state->Boosts)
    {
        if (!boost->Active() && boost->Reset)
        {
            boost->Reset = false;
            boost->Ticks = 0;
        }
    }

    if (auto* scheduler = services.Resolve<Corvane::Scheduling::IScheduler>())
    {
        for (auto& boost : *_state->Boosts)
        {
            if (boost->Active())
            {
                // The routine holds the raw record pointer across its yields, so the record must
                // stay allocated while its timer runs.
                scheduler->Schedule(Reset(boost.get()));
            }
        }
    }

    // The flag keeps a repeated Initialize from subscribing the handlers twice.
    if (_events != nullptr && !_subscribed)
    {
        _events->UI.BoostTriggered.Subscribe<&BoostSystem::BoostTriggered>(this);
        _events->UI.BoostTriggeredSecondButton.Subscribe<&BoostSystem::BoostTriggeredSecondButton>(this);
        _events->Boosts.Gained.Subscribe<&BoostSystem::BoostGained>(this);
        _subscribed = true;
    }
}

void BoostSystem::UpdateRunningBoosts(State::GameState& state)
{
    if (!state.Boosts)
    {
        return;
    }
    bool reapplied = false;
    for (auto& boost : *state.Boosts)
    {
        BoostKind* kind = boost != nullptr ? BoostKind::Of(boost->Type) : nullptr;
        if (kind != nullptr && boost->Active())
        {
            kind->UpdateValues(state);
            reapplied = true;
        }
    }
    // Stamped once after the loop, when the shares of the running boosts are back on, and skipped
    // when none was running.
    if (reapplied)
    {
        Data::Boosts::StampProduction(state);
    }
}

void BoostSystem::Dispose()
{
    if (_events != nullptr && _subscribed)
    {
        _events->UI.BoostTriggered.Unsubscribe<&BoostSystem::BoostTriggered>(this);
        _events->UI.BoostTriggeredSecondButton.Unsubscribe<&BoostSystem::BoostTriggeredSecondButton>(this);
        _events->Boosts.Gained.Unsubscribe<&BoostSystem::BoostGained>(this);
        _subscribed = false;
    }
}

const std::vector<std::unique_ptr<State::BoostState>>& BoostSystem::Boosts() const
{
    // Gives callers a valid reference to an empty list before the records exist.
    static const std::vector<std::unique_ptr<State::BoostState>> none;
    return _state != nullptr && _state->Boosts ? *_state->Boosts : none;
}

State::BoostState* BoostSystem::StateOf(const Data::Boosts::BoostData* boost) const
{
    for (const auto& state : Boosts())
    {
        if (state->Type == boost)
        {
            return state.get();
        }
    }
    return nullptr;
}

void BoostSystem::BoostTriggered(State::BoostState* boost) { Trigger(boost, false); }

void BoostSystem::BoostTriggeredSecondButton(State::BoostState* boost) { Trigger(boost, true); }

void BoostSystem::Trigger(State::BoostState* boost, bool secondButton)
{
    // A record that is not in the state's list is ignored without the refusal sound.
    if (boost == nullptr || _state == nullptr || !Owns(*boost))
    {
        return;
    }
    BoostKind* kind = BoostKind::Of(boost->Type);
    // A timer that has passed its duration still runs until its next step, which takes the effect off: a
    // restart before then would be ended at once and its effect taken off twice.
    if (kind == nullptr || ReplayRunning() || boost->Active() || boost->Reset)
    {
        Refuse();
        return;
    }
    const bool executable =
        secondButton ? kind->CanExecuteSecondButton(*_state, *boost) : kind->CanExecute(*_state, *boost);
    if (!executable)
    {
        Refuse();
        return;
    }

    // The exact type is compared, so a class derived from IdleTimeBoost would take the paid path
    // below.
    auto* idle = typeid(*kind) == typeid(Data::Boosts::IdleTimeBoost) ? static_cast<Data::Boosts::IdleTimeBoost*>(kind)
                                                                      : nullptr;
    if (idle != nullptr && !secondButton)
    {
        // The video costs nothing: no relics are spent or logged, and a charge is used only for a video watched to
        // the end, which is also when the boost counts as used.
        idle->SetOnAdFinished(
            [this, boost]
            {
                // The charge is taken here and not at the press, so a video that is not finished
                // leaves it in place. Without a charge the amount stays at 0.
                if (boost->Amount > 0)
                {
                    boost->Amount -= 1;
                }
                Finish(*boost);
            });
        kind->Execute(*_state);
        return;
    }

    // Charges go first: with 2 left, the wallet is not touched and 1 remains. The wallet is asked
    // only at 0, and a failed payment ends the request before anything has changed.
    if (boost->Amount <= 0 && !Wallet::SpendHC(_state->Wallet, kind->Cost()))
    {
        Refuse();
        return;
    }
    // The amount has not changed since the test above, so 0 here means relics were just spent,
    // which is the case that gets logged.
    if (boost->Amount <= 0)
    {
        LogAnalyticsEvents(boost);
    }
    else
    {
        boost->Amount -= 1;
    }
    if (secondButton)
    {
        kind->ExecuteSecondButton(*_state);
    }
    else
    {
        kind->Execute(*_state);
    }
    // Finish must follow the effect, because for a boost without a duration it undoes the effect
    // right away.
    Finish(*boost);
}

void BoostSystem::Finish(State::BoostState& boost)
{
    BoostKind* kind = BoostKind::Of(boost.Type);
    if (_events != nullptr)
    {
        _events->Boosts.OnActivated(&boost);
    }
    Confirm();
    auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr;
    if (kind->Time() > 0.0f && scheduler != nullptr)
    {
        scheduler->Schedule(Reset(&boost));
    }
    else if (kind->Time() <= 0.0f)
    {
        // No timer will run for a boost without a duration, so its undo happens here.
        kind->Reset(*_state);
    }
}

void BoostSystem::BoostGained(Data::Boosts::BoostData* boost, int amount)
{
    if (State::BoostState* state = StateOf(boost))
    {
        state->Amount += amount;
    }
}

// Counts the boost's game time in one of two ways. Awake, it adds DeltaTime on each step. When the
// scheduler sleeps, it works out how many steps are left, sleeps through them and credits the
// skipped ones on waking. Both must reach the same Ticks at the same step.
Corvane::Scheduling::Routine BoostSystem::Reset(State::BoostState* boost)
{
    auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr;
    // The sleeping path's account: the step the timer is current through and the ticks each step adds.
    bool planned = false;
    std::uint64_t accounted = 0;
    std::int64_t delta = 0;
    // Marks the timer as pending, which makes Trigger refuse the boost until the effect has been
    // taken off.
    boost->Reset = true;
    while (true)
    {
        const bool sleeping = scheduler != nullptr && scheduler->Sleeping();
        // Nothing was skipped when the routine wakes on the very next step. The test also keeps
        // the unsigned subtraction below from wrapping around.
        if (sleeping && planned && scheduler->Now() > accounted + 1)
        {
            // Credits the steps slept through but not the current one, which is added further down
            // if the boost is still active. Asleep since step 100 and awake at 103 with a delta of
            // 10, this adds (103 - 1 - 100) * 10 = 20.
            boost->Ticks += static_cast<std::int64_t>(scheduler->Now() - 1 - accounted) * delta;
        }
        if (!boost->Active())
        {
            break;
        }
        // Game time: an offline or time-boost replay advances running boosts by the time it simulates.
        boost->Ticks += std::max<std::int64_t>(_state->DeltaTime, 0);
        if (!sleeping)
        {
            // Drops the old plan, so steps already counted one by one are not credited again once
            // the scheduler sleeps.
            planned = false;
            co_yield nullptr;
            continue;
        }
        // Asleep until the step that finds the duration passed and ends the timer.
        accounted = scheduler->Now();
        // Kept because slept steps are credited at the step length in force when falling asleep,
        // whatever DeltaTime is on waking.
        delta = std::max<std::int64_t>(_state->DeltaTime, 0);
        planned = true;
        const std::uint64_t passed =
            StepSearch::First(boost->Ticks, delta, [boost](std::int64_t t) { return !boost->ActiveAt(t); });
        // The extra step mirrors the waking path, where the duration is found passed on the step
        // after the one that passed it. A result of 0 means no such step was found, so the timer
        // sleeps until something else wakes it.
        co_yield Corvane::Scheduling::Sleep{passed != 0 ? passed + 1 : Corvane::Scheduling::Sleep::Forever};
        while (scheduler->CatchingUp())
        {
            if (const std::uint64_t through = scheduler->Through(); through > accounted)
            {
                // Moving accounted along keeps these steps from being credited again at the top of
                // the loop. From 100 through 104 with a delta of 10, this adds 40 and leaves only
                // steps after 104 open.
                boost->Ticks += static_cast<std::int64_t>(through - accounted) * delta;
                accounted = through;
            }
            co_yield Corvane::Scheduling::Sleep{Corvane::Scheduling::Sleep::Forever};
        }
    }
    // The record is cleared before the undo runs, so it already reads as idle by then.
    boost->Reset = false;
    boost->Ticks = 0;
    if (BoostKind* kind = BoostKind::Of(boost->Type))
    {
        kind->Reset(*_state);
    }
}

void BoostSystem::LogAnalyticsEvents(State::BoostState* boost)
{
    auto* analytics = _services != nullptr ? _services->Resolve<Data::Boosts::IBoostAnalytics>() : nullptr;
    if (analytics == nullptr || boost == nullptr || boost->Type == nullptr)
    {
        return;
    }
    analytics->LogSpendHC(boost->Type->AssetName(), boost->Type->Cost());
    // Exact types again: a kind not listed here still has its spending logged above but gets no
    // purchase event of its own.
    const std::type_info& kind = typeid(*boost->Type);
    if (kind == typeid(Data::Boosts::MiningBoost))
    {
        analytics->LogMiningBoostBought();
    }
    else if (kind == typeid(Data::Boosts::IdleTimeBoost))
    {
        analytics->LogIdleTimeBoostBought();
    }
    else if (kind == typeid(Data::Boosts::CashBoost))
    {
        analytics->LogCashBoostBought();
    }
    else if (kind == typeid(Data::Boosts::ProductionBoost))
    {
        analytics->LogProductionBoostBought();
    }
    else if (kind == typeid(Data::Boosts::DepositBoost))
    {
        analytics->LogDepositBoostBought();
    }
    else if (kind == typeid(Data::Boosts::TimeBoost))
    {
        analytics->LogTimeBoostBought();
    }
}

// Reads the state unchecked; Trigger has ruled out null before calling it.
bool BoostSystem::ReplayRunning() const { return _state->AdvanceTime || _state->AdvanceBoost; }

void BoostSystem::Refuse() const
{
    if (IBoostScreens* screens = Data::Boosts::Screens())
    {
        screens->PlaySound(UISoundType::CannotPurchase);
    }
}

void BoostSystem::Confirm() const
{
    if (IBoostScreens* screens = Data::Boosts::Screens())
    {
        screens->PlaySound(UISoundType::ConfirmButtom);
    }
}

bool BoostSystem::Owns(const State::BoostState& boost) const
{
    // Compares addresses, so a copy of a record does not count as owned.
    return std::any_of(Boosts().begin(), Boosts().end(), [&boost](const auto& own) { return own.get() == &boost; });
}
} // namespace Dravik::Core
