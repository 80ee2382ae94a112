/*
 * Shows a popup, hands a stretch of time to the offline system and hides the popup from the
 * completion callback. AdvanceBoost is set on the game state for the length of the replay. If the
 * replay ends before the minimum popup time, a scheduled routine keeps the popup up for the rest.
 */
#include "game/boosts/time_boost.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_effects.h"
#include "game/boosts/i_boost_screens.h"
#include "game/offline/offline_system.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

#include <chrono>

namespace Dravik::Data::Boosts
{
namespace
{
using Corvane::Services::ServiceLocator;
using Clock = std::chrono::steady_clock;

const engine::IClock& WallClock()
{
    // The fallback is static because the function returns a reference, which must outlive the
    // call.
    static const engine::SystemClock system;
    const auto* clock = ServiceLocator::Instance().Resolve<engine::IClock>();
    return clock != nullptr ? *clock : system;
}

void HidePopup()
{
    if (IBoostScreens* screens = Screens())
    {
        screens->HideTimeBoostPopup();
    }
}

// Follows the wall clock: the popup's second is real time, whatever the game steps meanwhile.
Corvane::Scheduling::Routine HoldPopupUntil(Clock::time_point end)
{
    while (WallClock().SteadyNow() < end)
    {
        co_yield nullptr;
    }
    HidePopup();
}
} // namespace

std::int64_t TimeBoost::TicksOf(float seconds)
{
    // Near 3.6e10 neighbouring floats lie 4,096 apart, so an hour comes out 2,048 ticks short,
    // about 0.2 ms.
    return static_cast<std::int64_t>(seconds * static_cast<float>(State::Ticks::PerSecond));
}

void TimeBoost::Execute(State::GameState& state)
{
    if (IBoostScreens* screens = Screens())
    {
        screens->ShowTimeBoostPopup();
    }
    auto* offline = ServiceLocator::Instance().Resolve<OfflineSystem>();
    if (offline == nullptr)
    {
        engine::Log::Error("The time boost needs the offline system to replay the time");
        HidePopup();
        return;
    }
    state.AdvanceBoost = true;
    // Taken before the replay starts, so its running time counts towards the minimum: a replay of
    // 0.4 s leaves the popup up for 0.6 s more, one of 3 s hides it at once.
    const Clock::time_point end = WallClock().SteadyNow() + std::chrono::duration_cast<Clock::duration>(
                                                                std::chrono::duration<float>(MinimumPopupSeconds));
    // The callback keeps this pointer, so the game state must live until the replay is over.
    State::GameState* replayed = &state;
    offline->AdvanceTime(TicksOf(_advanceTime),
                         [replayed, end]
                         {
                             replayed->AdvanceBoost = false;
                             auto* scheduler = ServiceLocator::Instance().Resolve<Corvane::Scheduling::IScheduler>();
                             // Without a scheduler nothing could run the wait, so the popup hides
                             // at once rather than staying open.
                             if (scheduler != nullptr && WallClock().SteadyNow() < end)
                             {
                                 scheduler->Schedule(HoldPopupUntil(end));
                                 return;
                             }
                             HidePopup();
                         });
}

void TimeBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _advanceTime = in.Optional<float>("_advanceTime", 3600.0f);
}
} // namespace Dravik::Data::Boosts
