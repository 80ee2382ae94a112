// What the two ad records share: "now" from a clock, seconds as a duration, the stamp's trust test.
#pragma once

#include "engine/core/system_clock.h"
#include "framework/format/date_time_parser.h"

#include <chrono>
#include <string>

namespace Dravik::State
{
namespace AdStamp
{
inline const engine::IClock& ClockOr(const engine::IClock* clock)
{
    static const engine::SystemClock system;
    return clock != nullptr ? *clock : system;
}

inline Utils::DateTime Now(const engine::IClock* clock)
{
    return std::chrono::floor<Utils::DateTime::duration>(ClockOr(clock).UtcNow());
}

inline Utils::DateTime::duration Seconds(float seconds)
{
    return std::chrono::duration_cast<Utils::DateTime::duration>(
        std::chrono::duration<double>(static_cast<double>(seconds)));
}

// Shared by both records: a stamp in the future, or older than two intervals, is not to be trusted.
inline bool Corrupted(std::string& stamp, float interval, const engine::IClock* clock)
{
    const Utils::DateTime last = Utils::DateTimeParser::Parse(stamp);
    const Utils::DateTime now = Now(clock);
    return last > now || last + Seconds(interval) * 2 < now;
}
} // namespace AdStamp
} // namespace Dravik::State
