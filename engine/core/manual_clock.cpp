/*
 * Holds UTC and steady time as stored values and feeds both from one nanosecond amount, so a test
 * decides how far time moves.
 */
#include "engine/core/manual_clock.h"

namespace engine
{
ManualClock::ManualClock() : _utc(std::chrono::sys_days{std::chrono::year{2024} / std::chrono::January / 1}) {}

void ManualClock::Advance(std::chrono::nanoseconds amount)
{
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(amount);
    if (amount > std::chrono::nanoseconds::zero())
    {
        _steady += std::chrono::duration_cast<std::chrono::steady_clock::duration>(amount);
    }
}

void ManualClock::AdvanceSeconds(double seconds)
{
    // The cast drops a fraction below one nanosecond.
    Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}
} // namespace engine
