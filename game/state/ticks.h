// Time stamps as the saved state keeps them: 100-nanosecond ticks since 0001-01-01 (UTC).
#pragma once

#include <chrono>
#include <cstdint>

namespace Dravik::State
{
// Converts between system clock time points and tick counts by adding or subtracting the ticks
// that lie between year 1 and 1970.
class Ticks
{
public:
    static constexpr std::int64_t PerSecond = 10'000'000;
    static constexpr std::int64_t PerDay = PerSecond * 86'400;
    // Ticks at 1970-01-01.
    static constexpr std::int64_t UnixEpoch = 621'355'968'000'000'000;

    // The cast drops what is smaller than a tick: 250 ns after 1970 gives UnixEpoch + 2.
    static std::int64_t FromTime(std::chrono::system_clock::time_point time)
    {
        return UnixEpoch + std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, PerSecond>>>(
                               time.time_since_epoch())
                               .count();
    }
    // The epoch is subtracted first because the clock counts from 1970: UnixEpoch + PerSecond
    // becomes one second after it.
    static std::chrono::system_clock::time_point ToTime(std::int64_t ticks)
    {
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<std::int64_t, std::ratio<1, PerSecond>>(ticks - UnixEpoch)));
    }
};
} // namespace Dravik::State
