/*
 * Turns time stamps into text and back. Reading moves a cursor over the text: the separator after
 * the first number picks the date form, the time part follows, and calendar and clock ranges are
 * checked once at the end, before a date-time is built. TryParse reports a failure as an empty
 * result; Parse builds on it and puts the current time in place of text it can't read, both in the
 * return value and in the caller's string.
 */
#include "framework/format/date_time_parser.h"

#include "engine/core/log.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace Dravik::Utils
{
namespace
{
using namespace std::chrono;

struct Cursor
{
    std::string_view text;
    size_t pos = 0;

    void SkipSpaces()
    {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        {
            ++pos;
        }
    }
    bool AtEnd() const { return pos >= text.size(); }
    bool Accept(char c)
    {
        if (pos < text.size() && text[pos] == c)
        {
            ++pos;
            return true;
        }
        return false;
    }
    // "AM" or "PM" in any case: 0 for AM, 12 for PM, nothing otherwise.
    std::optional<int> Meridiem()
    {
        // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (text.size() - pos < 2 || std::toupper(static_cast<unsigned char>(text[pos + 1])) != 'M')
        {
            return std::nullopt;
        }
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
        if (c != 'A' && c != 'P')
        {
            return std::nullopt;
        }
        pos += 2;
        return c == 'P' ? 12 : 0;
    }
    // Stops after maxDigits and leaves further digits for the next step to reject. With too few
    // digits it returns nothing but keeps the position it reached, so callers give up instead of
    // trying another form.
    std::optional<int> Number(size_t minDigits, size_t maxDigits)
    {
        size_t count = 0;
        int value = 0;
        while (pos < text.size() && count < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos])))
        {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        if (count < minDigits)
        {
            return std::nullopt;
        }
        return value;
    }
};

struct Fields
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "H:mm[:ss[.fff]][ AM|PM]", or nothing at all (midnight).
bool ReadTime(Cursor& c, Fields& f)
{
    c.SkipSpaces();
    if (c.AtEnd())
    {
        return true;
    }
    auto hour = c.Number(1, 2);
    if (!hour || !c.Accept(':'))
    {
        return false;
    }
    auto minute = c.Number(2, 2);
    if (!minute)
    {
        return false;
    }
    f.hour = *hour;
    f.minute = *minute;
    if (c.Accept(':'))
    {
        auto second = c.Number(2, 2);
        if (!second)
        {
            return false;
        }
        f.second = *second;
        // The fraction is checked but its value dropped: "10:00:00.9" reads as 10:00:00. An eighth
        // digit stays unread and fails the end check below.
        if (c.Accept('.') && !c.Number(1, 7))
        {
            return false;
        }
    }
    c.SkipSpaces();
    if (auto offset = c.Meridiem())
    {
        if (f.hour < 1 || f.hour > 12)
        {
            return false;
        }
        // The remainder turns 12 into 0 before the offset is added: 12:05 AM gives hour 0, 12:05
        // PM gives 12 and 1:05 PM gives 13.
        f.hour = f.hour % 12 + *offset;
    }
    else
    {
        c.Accept('Z');
    }
    c.SkipSpaces();
    return c.AtEnd();
}

std::optional<Fields> ReadFields(std::string_view text)
{
    Cursor c{text};
    Fields f;
    c.SkipSpaces();
    auto first = c.Number(1, 4);
    if (!first)
    {
        return std::nullopt;
    }
    if (c.Accept('/'))
    {
        // Invariant short date: month/day/year.
        auto day = c.Number(1, 2);
        if (!day || !c.Accept('/'))
        {
            return std::nullopt;
        }
        auto year = c.Number(4, 4);
        // The first number was read with up to four digits because it could have been a year, so a
        // month that is too long is refused here; 13 to 99 fall to the calendar check.
        if (!year || *first > 99)
        {
            return std::nullopt;
        }
        f.month = *first;
        f.day = *day;
        f.year = *year;
    }
    else if (c.Accept('-'))
    {
        auto month = c.Number(1, 2);
        if (!month || !c.Accept('-'))
        {
            return std::nullopt;
        }
        auto day = c.Number(1, 2);
        if (!day || *first < 1000)
        {
            return std::nullopt;
        }
        f.year = *first;
        f.month = *month;
        f.day = *day;
        c.Accept('T');
    }
    else
    {
        return std::nullopt;
    }
    if (!ReadTime(c, f))
    {
        return std::nullopt;
    }
    // Catches days that the month lacks. Without it, 02/30/2026 would roll over to March 2 when
    // TryParse converts the date to a day count.
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 59)
    {
        return std::nullopt;
    }
    return f;
}
} // namespace

DateTime DateTimeParser::GetDateTimeNow() { return floor<DateTimeTicks>(system_clock::now()); }

std::string DateTimeParser::GetDateTimeString(DateTime t)
{
    // Rounding down rather than toward zero keeps the time of day non-negative before 1970: half a
    // second before the epoch becomes 12/31/1969 23:59:59.
    const auto seconds = floor<std::chrono::seconds>(t);
    const auto dayPoint = floor<days>(seconds);
    const year_month_day date{dayPoint};
    const hh_mm_ss time{seconds - dayPoint};
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> DateTimeParser::TryParse(const std::string& dateTimeString)
{
    if (auto f = ReadFields(dateTimeString))
    {
        const sys_days date{year{f->year} / month{static_cast<unsigned>(f->month)} /
                            day{static_cast<unsigned>(f->day)}};
        // A four-digit year always lies within the tick range: the conversion is exact.
        return DateTime{date + hours{f->hour} + minutes{f->minute} + seconds{f->second}};
    }
    return std::nullopt;
}

DateTime DateTimeParser::Parse(std::string& dateTimeString)
{
    if (auto parsed = TryParse(dateTimeString))
    {
        return *parsed;
    }
    const DateTime now = GetDateTimeNow();
    const std::string repaired = GetDateTimeString(now);
    engine::Log::Warning("DateTimeParser: unreadable time stamp \"" + dateTimeString + "\", replaced with " + repaired);
    // The text holds whole seconds while the returned value keeps its ticks, so reading the
    // repaired text later can give a time up to a second earlier.
    dateTimeString = repaired;
    return now;
}
} // namespace Dravik::Utils
