// The two time texts of the boost rows: what is left of a running boost and the idle-time cap of offline progress.
#pragma once

#include <cstdint>
#include <string>

namespace Dravik::UI::BoostTimeText
{
// "h:mm:ss" of the whole seconds left; hours run on past a day (25 h left read "25:00:00", not "1:00:00").
// Nothing left, or less than nothing, reads "0:00:00".
std::string Remaining(std::int64_t ticks);
// The whole seconds Remaining shows, so a row rewrites its label only when they change.
std::int64_t WholeSeconds(std::int64_t ticks);
// The cap in hours: "8h", "8h<br>30m", exactly one day "24h", longer ones with their days ("2d<br>2h",
// "1d 2h<br>30m"). Hours become milliseconds by rounding before they are split, so float drift just under a
// whole hour never reads a minute short.
std::string IdleTime(double hours);
} // namespace Dravik::UI::BoostTimeText
