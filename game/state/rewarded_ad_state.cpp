/*
 * Tracks when the last rewarded ad was seen and how many were shown today. At login
 * SetFirstTimeLogin replaces an empty or corrupted stamp and then checks for a new day;
 * SetLastAdSeen counts an ad and stamps it. GetNoOfAdsShown applies the day check before it
 * answers, while the raw field may still hold an earlier day's count.
 */
#include "game/state/rewarded_ad_state.h"

#include "game/state/ad_stamp.h"
#include "game/state/json_fields.h"

namespace Dravik::State
{
using namespace AdStamp;

void RewardedAdState::SetFirstTimeLogin(float interval, const engine::IClock* clock)
{
    if (lastAdSeen.empty() || IsIntervalCorrupted(interval, clock))
    {
        // Must come before the daily reset, which parses the stamp.
        SetInitTime(interval, clock);
    }
    ResetAdsInADay(clock);
}

bool RewardedAdState::IsIntervalCorrupted(float interval, const engine::IClock* clock)
{
    return Corrupted(lastAdSeen, interval, clock);
}

void RewardedAdState::SetInitTime(float interval, const engine::IClock* clock)
{
    // Back-dates the stamp by one interval, so a full wait has already passed: with 300 seconds at
    // 12:00:00 it stores 11:55:00.
    lastAdSeen = Utils::DateTimeParser::GetDateTimeString(Now(clock) - Seconds(interval));
}

void RewardedAdState::SetLastAdSeen(const engine::IClock* clock)
{
    ++noOfAdsShownInADay;
    lastAdSeen = Utils::DateTimeParser::GetDateTimeString(Now(clock));
}

RewardedAdState::DateTime RewardedAdState::GetLastAdSeen() { return Utils::DateTimeParser::Parse(lastAdSeen); }

void RewardedAdState::ResetAdsInADay(const engine::IClock* clock)
{
    // Calendar dates in local time: the stamps are UTC, the player's day is not.
    const auto offset = ClockOr(clock).LocalOffset();
    // With an offset of +2 hours, a stamp of 21:30 UTC falls at 23:30 local time and 22:10 UTC at
    // 00:10 the next day, so the count resets.
    const auto today = std::chrono::floor<std::chrono::days>(Now(clock) + offset);
    const auto lastDay = std::chrono::floor<std::chrono::days>(GetLastAdSeen() + offset);
    if (today > lastDay)
    {
        noOfAdsShownInADay = 0;
    }
}

int RewardedAdState::GetNoOfAdsShown(const engine::IClock* clock)
{
    ResetAdsInADay(clock);
    return noOfAdsShownInADay;
}

RewardedAdState::Json RewardedAdState::ToJson() const
{
    return Json{{"lastAdSeen", lastAdSeen}, {"noOfAdsShownInADay", noOfAdsShownInADay}};
}

RewardedAdState RewardedAdState::FromJson(const Json& in)
{
    RewardedAdState state;
    if (in.is_object())
    {
        JsonFields::Read(in, "lastAdSeen", state.lastAdSeen);
        JsonFields::Read(in, "noOfAdsShownInADay", state.noOfAdsShownInADay);
    }
    return state;
}

} // namespace Dravik::State
