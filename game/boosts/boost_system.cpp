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
    _boosts.clear();
    _boosts.resize(definitions.size());
    bool remapped = _state->Boosts.is_array() && _state->Boosts.size() != definitions.size();
    if (_state->Boosts.is_array())
    {
        for (std::size_t i = 0; i < _state->Boosts.size(); ++i)
        {
            auto saved = std::make_unique<State::BoostState>();
            try
            {
                saved->Read(_state->Boosts[i]);
            }
            catch (const engine::DataError&)
            {
                remapped = true;
                continue;
            }
            const auto found = std::find(definitions.begin(), definitions.end(), saved->Type);
            const auto index = static_cast<std::size_t>(found - definitions.begin());
            if (saved->Type == nullptr || found == definitions.end() || _boosts[index] != nullptr)
            {
                remapped = true;
                continue;
            }
            remapped = remapped || index != i;
            _boosts[index] = std::move(saved);
        }
    }
    if (remapped)
    {
        engine::Log::Info(Remapped);
    }
    for (std::size_t i = 0; i < definitions.size(); ++i)
    {
        if (_boosts[i] == nullptr)
        {
            _boosts[i] = std::make_unique<State::BoostState>(definitions[i]);
        }
    }

    // The session reset the multipliers at start: a running boost's share goes back on now, and its timer takes
    // it off again when it ends. A record left running past its (possibly shortened) duration has nothing on.
    bool reapplied = false;
    for (auto& boost : _boosts)
    {
        BoostKind* kind = BoostKind::Of(boost->Type);
        if (boost->Active() && kind != nullptr)
        {
            kind->UpdateValues(*_state);
            reapplied = true;
        }
        else if (boost->Reset)
        {
            boost->Reset = false;
            boost->Ticks = 0;
        }
    }
    if (reapplied)
    {
        Data::Boosts::StampProduction(*_state);
    }

    _state->Boosts = State::Json::array();
    for (const auto& boost : _boosts)
    {
        State::Json record = State::Json::object();
        boost->Write(record);
        _state->Boosts.push_back(std::move(record));
    }

    if (auto* scheduler = services.Resolve<Corvane::Scheduling::IScheduler>())
    {
        for (auto& boost : _boosts)
        {
            if (boost->Active())
            {
                scheduler->Schedule(Reset(boost.get()));
            }
        }
    }

    if (_events != nullptr && !_subscribed)
    {
        _events->UI.BoostTriggered.Subscribe<&BoostSystem::BoostTriggered>(this);
        _events->UI.BoostTriggeredSecondButton.Subscribe<&BoostSystem::BoostTriggeredSecondButton>(this);
        _events->Boosts.Gained.Subscribe<&BoostSystem::BoostGained>(this);
        _subscribed = true;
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

State::BoostState* BoostSystem::StateOf(const Data::Boosts::BoostData* boost) const
{
    for (const auto& state : _boosts)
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
    if (boost == nullptr || _state == nullptr || IndexOf(*boost) < 0)
    {
        return;
    }
    BoostKind* kind = BoostKind::Of(boost->Type);
    if (kind == nullptr || ReplayRunning() || boost->Active())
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

    auto* idle = typeid(*kind) == typeid(Data::Boosts::IdleTimeBoost) ? static_cast<Data::Boosts::IdleTimeBoost*>(kind)
                                                                      : nullptr;
    if (idle != nullptr && !secondButton)
    {
        // The video costs nothing: no relics are spent or logged, and a charge is used only for a video watched to
        // the end, which is also when the boost counts as used.
        idle->SetOnAdFinished(
            [this, boost]
            {
                if (boost->Amount > 0)
                {
                    boost->Amount -= 1;
                }
                Finish(*boost);
            });
        kind->Execute(*_state);
        return;
    }

    if (boost->Amount <= 0 && !Wallet::SpendHC(_state->Wallet, kind->Cost()))
    {
        Refuse();
        return;
    }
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
        kind->Reset(*_state);
    }
    Store(boost);
}

void BoostSystem::BoostGained(Data::Boosts::BoostData* boost, int amount)
{
    if (State::BoostState* state = StateOf(boost))
    {
        state->Amount += amount;
        Store(*state);
    }
}

Corvane::Scheduling::Routine BoostSystem::Reset(State::BoostState* boost)
{
    boost->Reset = true;
    while (boost->Active())
    {
        // Game time: an offline or time-boost replay advances running boosts by the time it simulates.
        boost->Ticks += std::max<std::int64_t>(_state->DeltaTime, 0);
        StoreTimer(*boost);
        co_yield nullptr;
    }
    boost->Reset = false;
    boost->Ticks = 0;
    if (BoostKind* kind = BoostKind::Of(boost->Type))
    {
        kind->Reset(*_state);
    }
    Store(*boost);
}

void BoostSystem::LogAnalyticsEvents(State::BoostState* boost)
{
    auto* analytics = _services != nullptr ? _services->Resolve<Data::Boosts::IBoostAnalytics>() : nullptr;
    if (analytics == nullptr || boost == nullptr || boost->Type == nullptr)
    {
        return;
    }
    analytics->LogSpendHC(boost->Type->AssetName(), boost->Type->Cost());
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

int BoostSystem::IndexOf(const State::BoostState& boost) const
{
    for (std::size_t i = 0; i < _boosts.size(); ++i)
    {
        if (_boosts[i].get() == &boost)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BoostSystem::Store(const State::BoostState& boost)
{
    const int index = IndexOf(boost);
    if (index >= 0 && _state->Boosts.is_array() && static_cast<std::size_t>(index) < _state->Boosts.size())
    {
        boost.Write(_state->Boosts[static_cast<std::size_t>(index)]);
    }
}

void BoostSystem::StoreTimer(const State::BoostState& boost)
{
    // Numbers and flags only: the per-step mirror allocates nothing.
    const int index = IndexOf(boost);
    if (index >= 0 && _state->Boosts.is_array() && static_cast<std::size_t>(index) < _state->Boosts.size())
    {
        State::Json& record = _state->Boosts[static_cast<std::size_t>(index)];
        record["Reset"] = boost.Reset;
        record["Ticks"] = boost.Ticks;
    }
}
} // namespace Dravik::Core
