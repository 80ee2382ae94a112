/*
 * Keeps the time of the last crate ad as text and rewrites it at login when it is missing or fails
 * the interval check. A null clock is passed on to the AdStamp helpers as it is.
 */
#include "game/state/crate_ad_state.h"

#include "game/state/ad_stamp.h"
#include "game/state/json_fields.h"

namespace Dravik::State
{
using namespace AdStamp;

void CrateAdState::SetFirstTimeLogin(float interval, const engine::IClock* clock)
{
    if (lastAdSeen.empty() || IsIntervalCorrupted(interval, clock))
    {
        SetInitTime(interval, clock);
    }
}

bool CrateAdState::IsIntervalCorrupted(float interval, const engine::IClock* clock)
{
    return Corrupted(lastAdSeen, interval, clock);
}

void CrateAdState::SetInitTime(float interval, const engine::IClock* clock)
{
    // Stamped one whole interval in the past: with an interval of 300, the ad counts as seen 300
    // seconds ago.
    lastAdSeen = Utils::DateTimeParser::GetDateTimeString(Now(clock) - Seconds(interval));
}

void CrateAdState::SetLastAdSeen(const engine::IClock* clock)
{
    lastAdSeen = Utils::DateTimeParser::GetDateTimeString(Now(clock));
}

CrateAdState::DateTime CrateAdState::GetLastAdSeen() { return Utils::DateTimeParser::Parse(lastAdSeen); }

CrateAdState::Json CrateAdState::ToJson() const { return Json{{"lastAdSeen", lastAdSeen}}; }

CrateAdState CrateAdState::FromJson(const Json& in)
{
    CrateAdState state;
    // Anything but an object yields a new record with an empty stamp, which the next
    // SetFirstTimeLogin fills.
    if (in.is_object())
    {
        JsonFields::Read(in, "lastAdSeen", state.lastAdSeen);
    }
    return state;
}
} // namespace Dravik::State
