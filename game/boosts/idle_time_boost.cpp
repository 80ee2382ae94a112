/*
 * Extends the idle-time allowance up to a maximum, either straight away through the second button
 * or after a rewarded video. The video path is asynchronous: Execute subscribes to three ad events
 * and starts the video, and one of the handlers later ends the wait. Both paths add the time
 * through Raise, and isAdPlaying with _subscribed tracks a wait in progress.
 */
#include "game/boosts/idle_time_boost.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_effects.h"
#include "game/boosts/i_boost_screens.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <utility>

namespace Dravik::Data::Boosts
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

// The hubs hold this object's address while a video is awaited, so the subscriptions must go
// before it does.
IdleTimeBoost::~IdleTimeBoost() { Unsubscribe(); }

bool IdleTimeBoost::CanExecute(State::GameState& state, State::BoostState&)
{
    const IRewardedAds* ads = Services().Resolve<IRewardedAds>();
    return state.IdleTime < _maxIdleTime && ads != nullptr && ads->IsRewardedAdReady();
}

bool IdleTimeBoost::CanExecuteSecondButton(State::GameState& state, State::BoostState&)
{
    return state.IdleTime < _maxIdleTime;
}

void IdleTimeBoost::ExecuteSecondButton(State::GameState& state) { Raise(state); }

void IdleTimeBoost::Raise(State::GameState& state) const
{
    // The last step may be partial: with a step of 1 and a maximum of 4, 3.5 becomes 4, not 4.5.
    state.IdleTime = std::min(state.IdleTime + _idleTimeIncreament, _maxIdleTime);
}

void IdleTimeBoost::Execute(State::GameState&)
{
    // A second call during a wait asks for the video again but does not subscribe again; otherwise
    // one finished video would raise the allowance twice.
    if (!isAdPlaying)
    {
        if (Events::GameEvents* events = Hubs())
        {
            events->RewardedAd.AdFinished.Subscribe<&IdleTimeBoost::AdFinished>(this);
            events->RewardedAd.AdSkipped.Subscribe<&IdleTimeBoost::AdSkipped>(this);
            events->RewardedAd.AdFinishFailed.Subscribe<&IdleTimeBoost::AdFinishFailed>(this);
            _subscribed = events;
        }
        isAdPlaying = true;
    }
    if (IRewardedAds* ads = Services().Resolve<IRewardedAds>())
    {
        ads->ShowRewardedVideo();
    }
}

void IdleTimeBoost::AdFinished()
{
    if (auto* state = Services().Resolve<State::GameState>())
    {
        Raise(*state);
    }
    isAdPlaying = false;
    Unsubscribe();
    if (auto* analytics = Services().Resolve<IBoostAnalytics>())
    {
        analytics->LogAdFinished(AdType);
        analytics->LogIdleTimeAdFinished();
    }
    // The member is emptied before the call, so the callback runs once and may itself set a new
    // one without losing it.
    if (std::function<void()> finished = std::exchange(_onAdFinished, {}))
    {
        finished();
    }
}

void IdleTimeBoost::AdSkipped()
{
    isAdPlaying = false;
    _onAdFinished = {};
    Unsubscribe();
}

void IdleTimeBoost::AdFinishFailed() { AdSkipped(); }

void IdleTimeBoost::Unsubscribe()
{
    // Only from the hubs subscribed to: a scene change may have replaced them meanwhile.
    if (_subscribed != nullptr && _subscribed == Hubs())
    {
        _subscribed->RewardedAd.AdFinished.Unsubscribe<&IdleTimeBoost::AdFinished>(this);
        _subscribed->RewardedAd.AdSkipped.Unsubscribe<&IdleTimeBoost::AdSkipped>(this);
        _subscribed->RewardedAd.AdFinishFailed.Unsubscribe<&IdleTimeBoost::AdFinishFailed>(this);
    }
    // Forgotten even when the hubs were replaced, so the old pointer is never used again.
    _subscribed = nullptr;
}

void IdleTimeBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _idleTimeIncreament = in.Optional<float>("_idleTimeIncreament", 1.0f);
    _maxIdleTime = in.Optional<float>("_maxIdleTime", 4.0f);
}
} // namespace Dravik::Data::Boosts
