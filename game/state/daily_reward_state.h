// The daily-reward streak. Times are UTC ticks corrected by the server offset (ServerStartTime -
// DeviceStartTime); calendar dates are local.
#pragma once

#include "game/state/json_fields.h"

#include <chrono>
#include <cstdint>

namespace engine
{
class IClock;
} // namespace engine

namespace Dravik::State
{
class GameState;

class DailyRewardState
{
public:
    // -1 when today's reward is claimed, else the 1-based day to claim (a missed day restarts the streak at 1).
    int GetStreak(const GameState& state, const engine::IClock& clock);
    int GetStreak(const GameState& state);
    // Next day, or day 1 after the last of `totalRewards`; the claim is stamped now.
    void IncrementStreak(const GameState& state, int totalRewards, const engine::IClock& clock);
    void IncrementStreak(const GameState& state, int totalRewards);
    // Never claimed: stamps a claim one day before the server start (or before now without a server time).
    void SetFirstTimeLogin(const GameState& state, const engine::IClock& clock);
    std::chrono::system_clock::time_point GetLastClaimTime() const;

    void Write(Json& out) const;
    void Read(const Json& in);

    std::int64_t lastClaimTicks = -1;
    std::int32_t streak = 1;

private:
    static std::int64_t Now(const GameState& state, const engine::IClock& clock);
};
} // namespace Dravik::State
