// A clock tests drive by hand. Starts at 2024-01-01 00:00:00 UTC, offset 0, steady time at its epoch.
#pragma once

#include "engine/core/clock.h"

namespace engine
{
class ManualClock final : public IClock
{
public:
    ManualClock();

    std::chrono::system_clock::time_point UtcNow() const override { return _utc; }
    std::chrono::seconds LocalOffset() const override { return _offset; }
    std::chrono::steady_clock::time_point SteadyNow() const override { return _steady; }

    void SetUtcNow(std::chrono::system_clock::time_point utc) { _utc = utc; }
    void SetLocalOffset(std::chrono::seconds offset) { _offset = offset; }
    // Moves UTC and steady time forward together (a negative amount moves UTC back and leaves steady time,
    // which never goes back).
    void Advance(std::chrono::nanoseconds amount);
    void AdvanceSeconds(double seconds);

private:
    std::chrono::system_clock::time_point _utc;
    std::chrono::seconds _offset{0};
    std::chrono::steady_clock::time_point _steady{};
};
} // namespace engine
