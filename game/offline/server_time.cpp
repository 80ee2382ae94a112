/*
 * Turns the server's date-time text into UTC ticks and judges whether the result can be believed.
 * ParseTicks reads fixed positions first, then an optional fraction and a mandatory zone, and
 * throws through Refuse at the first thing that does not fit. IsPlausible is a separate step for
 * the caller, because a well-formed time can still be wrong.
 */
#include "game/offline/server_time.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/state/ticks.h"

#include <chrono>
#include <string>

namespace
{
[[noreturn]] void Refuse(std::string_view text, const char* why)
{
    // Quotes at most 64 characters, so a long body cannot flood the log.
    throw engine::DataError("Server time \"" + std::string(text.substr(0, 64)) + "\" not readable: " + why);
}

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    // Checked before any character is read, so a text cut short counts as a mismatch and is not
    // read past its end.
    if (at + count > text.size())
    {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }
} // namespace

std::int64_t ServerTime::ParseTicks(std::string_view raw)
{
    std::string_view text = raw;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back()))
    {
        text.remove_suffix(1);
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, year) || !Expect(text, 4, '-') || !Digits(text, 5, 2, month) || !Expect(text, 7, '-') ||
        !Digits(text, 8, 2, day) || !Expect(text, 10, 'T') || !Digits(text, 11, 2, hour) || !Expect(text, 13, ':') ||
        !Digits(text, 14, 2, minute) || !Expect(text, 16, ':') || !Digits(text, 17, 2, second))
    {
        Refuse(raw, "not yyyy-MM-ddTHH:mm:ss");
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (Expect(text, at, '.'))
    {
        ++at;
        int digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
        {
            // Digits past the seventh are counted but not added, so a long run cannot overflow the
            // value before the check below refuses it.
            if (digits < 7)
            {
                fraction = fraction * 10 + (text[at] - '0');
            }
        }
        if (digits == 0 || digits > 7)
        {
            Refuse(raw, "bad fraction");
        }
        // Scales the fraction to ticks of 100 ns: ".25" gives 25 after two digits, and five more
        // factors of ten make 2,500,000, a quarter of a second.
        for (; digits < 7; ++digits)
        {
            fraction *= 10;
        }
    }
    int offsetMinutes = 0;
    if (Expect(text, at, 'Z'))
    {
        ++at;
    }
    else if (Expect(text, at, '+') || Expect(text, at, '-'))
    {
        const int sign = text[at] == '-' ? -1 : 1;
        int offsetHours = 0, offsetMins = 0;
        if (!Digits(text, at + 1, 2, offsetHours) || !Expect(text, at + 3, ':') ||
            !Digits(text, at + 4, 2, offsetMins) || offsetHours > 14 || offsetMins > 59)
        {
            Refuse(raw, "bad zone offset");
        }
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
        at += 6;
    }
    else
    {
        Refuse(raw, "no zone");
    }
    if (at != text.size())
    {
        Refuse(raw, "trailing text");
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The digits alone would let 30 February or hour 24 through; a leap second written as 60 is
    // refused too.
    if (year < 1 || year > 9999 || !date.ok() || hour > 23 || minute > 59 || second > 59)
    {
        Refuse(raw, "no such date or time");
    }
    // Counted in whole ticks from the calendar, not through system_clock, whose nanoseconds do not reach year 1.
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    // The offset is subtracted to reach UTC: 18:30:12+01:00 has an offset of 60 minutes, so 3,600
    // seconds come off and 17:30:12 remains.
    const std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second - offsetMinutes * 60LL;
    return Dravik::State::Ticks::UnixEpoch + seconds * Dravik::State::Ticks::PerSecond + fraction;
}

bool ServerTime::IsPlausible(std::int64_t serverTicks, std::int64_t lastServerStamp, std::int64_t deviceNowTicks)
{
    // A stamp of 0 skips this check, and a time equal to the last stamp passes.
    if (lastServerStamp > 0 && serverTicks < lastServerStamp)
    {
        engine::Log::Warning("Server time refused: earlier than the last stamp; using the device clock");
        return false;
    }
    if (serverTicks > deviceNowTicks + MaxAheadOfDevice)
    {
        engine::Log::Warning("Server time refused: more than a day ahead of the device clock; using the device clock");
        return false;
    }
    return true;
}
