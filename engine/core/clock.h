// The wall and steady clocks the game reads, behind one interface so tests can set the time by hand.
#pragma once

#include <chrono>

namespace engine
{
class IClock
{
public:
    virtual ~IClock() = default;

    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Offset of local time from UTC at the current moment (daylight saving included).
    virtual std::chrono::seconds LocalOffset() const = 0;
    // The local wall-clock reading as a system_clock time point: UtcNow() + LocalOffset(). Calendar fields taken
    // from it in UTC terms are the local date and time.
    std::chrono::system_clock::time_point LocalNow() const { return UtcNow() + LocalOffset(); }
    virtual std::chrono::steady_clock::time_point SteadyNow() const = 0;
};
} // namespace engine
