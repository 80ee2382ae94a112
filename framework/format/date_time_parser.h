// Current UTC time and the text form of the time stamps kept in the saved state. One fixed culture (the invariant
// one: "MM/dd/yyyy HH:mm:ss") so a stamp written on one machine reads the same on every other.
#pragma once

#include <chrono>
#include <string>

namespace Dravik::Utils
{
using DateTime = std::chrono::system_clock::time_point;

class DateTimeParser
{
public:
    static DateTime GetDateTimeNow();
    // The general date-time pattern, short date then long time, to the second: "12/27/2026 16:59:32".
    static std::string GetDateTimeString(DateTime t);
    // Reads a stamp leniently (one- or two-digit month, day and hour, optional seconds and fraction, optional
    // AM/PM, date alone, or "yyyy-MM-dd[T]HH:mm[:ss][Z]"). An unreadable text gives now, is replaced by now's
    // text and is logged as a warning, so a damaged stamp repairs itself on first read.
    static DateTime Parse(std::string& dateTimeString);
};
} // namespace Dravik::Utils
