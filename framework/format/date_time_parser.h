// Current UTC time and the text form of the time stamps kept in the saved state. One fixed culture (the invariant
// one: "MM/dd/yyyy HH:mm:ss") so a stamp written on one machine reads the same on every other.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Dravik::Utils
{
// UTC time in ticks of 100 ns, as the saved stamps count them. The range (about 29,000 years either side of 1970)
// holds every stamp a text can name, the zero date-time included, so differences between any two are exact.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTimeTicks>;

// The zero date-time ("DateTime 0"): 01/01/0001 00:00:00, the value of a stamp never set.
inline constexpr DateTime ZeroDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

class DateTimeParser
{
public:
    // Now, to the tick (finer clock readings are truncated toward the past).
    static DateTime GetDateTimeNow();
    // The general date-time pattern, short date then long time, to the second: "12/27/2026 16:59:32".
    static std::string GetDateTimeString(DateTime t);
    // Any other reading of the system clock, truncated to the tick first.
    template <class Duration>
    static std::string GetDateTimeString(std::chrono::time_point<std::chrono::system_clock, Duration> t)
    {
        return GetDateTimeString(std::chrono::floor<DateTimeTicks>(t));
    }
    // Reads a stamp leniently (one- or two-digit month, day and hour, optional seconds and fraction, optional
    // AM/PM, date alone, or "yyyy-MM-dd[T]HH:mm[:ss][Z]"). An unreadable text gives now, is replaced by now's
    // text and is logged as a warning, so a damaged stamp repairs itself on first read.
    static DateTime Parse(std::string& dateTimeString);
    // The same reading without the repair: none for an unreadable text.
    static std::optional<DateTime> TryParse(const std::string& dateTimeString);
};
} // namespace Dravik::Utils
