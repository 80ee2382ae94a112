/*
 * Reads the wall clock, the local UTC offset and the steady clock from the system.
 */
#include "engine/core/system_clock.h"

#include <ctime>

namespace engine
{
std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::LocalOffset() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included: two hours ahead gives 7200.
    return std::chrono::seconds(local.tm_gmtoff);
}

std::chrono::steady_clock::time_point SystemClock::SteadyNow() const { return std::chrono::steady_clock::now(); }
} // namespace engine
