/*
 * Turns ticks or hours into short label texts; the splits use integer division, so a started
 * second or minute is dropped.
 */
#include "ui/screens/boosts/boost_time_text.h"

#include "game/state/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Dravik::UI::BoostTimeText
{
namespace
{
std::string TwoDigits(long long value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}
} // namespace

std::int64_t WholeSeconds(std::int64_t ticks) { return std::max<std::int64_t>(ticks, 0) / State::Ticks::PerSecond; }

std::string Remaining(std::int64_t ticks)
{
    const long long seconds = WholeSeconds(ticks);
    // 3,725 seconds read "1:02:05".
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string IdleTime(double hours)
{
    // A negative, infinite or NaN cap counts as zero and reads "0h".
    const double ms = std::isfinite(hours) ? std::max(0.0, std::round(hours * 3'600'000.0)) : 0.0;
    const long long minutes = static_cast<long long>(ms) / 60'000;
    // 50.5 hours are 3,030 minutes: 2 days, 2 hours and 30 minutes, read as "2d 2h<br>30m".
    const long long days = minutes / 1440;
    const std::string h = std::to_string(minutes / 60 % 24);
    const long long m = minutes % 60;
    // Tested before the day split, which would give "1d".
    if (minutes == 1440)
    {
        return "24h";
    }
    if (days == 0)
    {
        return m == 0 ? h + "h" : h + "h<br>" + TwoDigits(m) + "m";
    }
    const std::string d = std::to_string(days) + "d";
    if (m != 0)
    {
        return d + " " + h + "h<br>" + TwoDigits(m) + "m";
    }
    return minutes / 60 % 24 == 0 ? d : d + "<br>" + h + "h";
}
} // namespace Dravik::UI::BoostTimeText
