/*
 * Works out which daily reward is due by comparing the local date of the last claim with today's.
 * GetStreak is asked first and IncrementStreak records the claim; both use the same corrected
 * clock. The overloads without a clock use one shared system clock.
 */
#include "game/state/daily_reward_state.h"

#include "engine/core/system_clock.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

namespace Dravik::State
{
namespace
{
const engine::SystemClock& DeviceClock()
{
    static const engine::SystemClock clock;
    return clock;
}

std::int64_t LocalDate(std::int64_t utcTicks, const engine::IClock& clock)
{
    // The offset is in seconds. It is added before the division drops the time of day, so 23:30
    // UTC at +1 hour counts as the next date.
    return (utcTicks + clock.LocalOffset().count() * Ticks::PerSecond) / Ticks::PerDay;
}
} // namespace

std::int64_t DailyRewardState::Now(const GameState& state, const engine::IClock& clock)
{
    return Ticks::FromTime(clock.UtcNow()) + state.ServerStartTime - state.DeviceStartTime;
}

int DailyRewardState::GetStreak(const GameState& state, const engine::IClock& clock)
{
    if (lastClaimTicks == -1)
    {
        return 1;
    }
    const std::int64_t now = Now(state, clock);
    // A clock set back behind the last claim gives no second reward.
    if (now <= lastClaimTicks)
    {
        return -1;
    }
    const std::int64_t today = LocalDate(now, clock);
    const std::int64_t claimed = LocalDate(lastClaimTicks, clock);
    if (today == claimed)
    {
        return -1;
    }
    if (today == claimed + 1)
    {
        return streak;
    }
    // Claimed on date 100 and asked on 102: the stored streak is reset too, so the next
    // IncrementStreak moves on to day 2.
    streak = 1;
    return 1;
}

int DailyRewardState::GetStreak(const GameState& state) { return GetStreak(state, DeviceClock()); }

void DailyRewardState::IncrementStreak(const GameState& state, int totalRewards, const engine::IClock& clock)
{
    // With 7 rewards, 3 becomes 4 and 7 becomes 1; a saved streak above 7 also wraps to 1.
    streak = streak >= totalRewards ? 1 : streak + 1;
    lastClaimTicks = Now(state, clock);
}

void DailyRewardState::IncrementStreak(const GameState& state, int totalRewards)
{
    IncrementStreak(state, totalRewards, DeviceClock());
}

void DailyRewardState::SetFirstTimeLogin(const GameState& state, const engine::IClock& clock)
{
    if (lastClaimTicks != -1)
    {
        return;
    }
    const std::int64_t start = state.ServerStartTime != 0 ? state.ServerStartTime : Ticks::FromTime(clock.UtcNow());
    lastClaimTicks = start - Ticks::PerDay;
}

std::chrono::system_clock::time_point DailyRewardState::GetLastClaimTime() const
{
    return Ticks::ToTime(lastClaimTicks);
}

void DailyRewardState::Write(Json& out) const
{
    out["lastClaimTicks"] = lastClaimTicks;
    out["streak"] = streak;
}

void DailyRewardState::Read(const Json& in)
{
    JsonFields::Read(in, "lastClaimTicks", lastClaimTicks);
    JsonFields::Read(in, "streak", streak);
}
} // namespace Dravik::State
