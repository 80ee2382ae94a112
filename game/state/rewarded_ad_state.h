// The time stamps of the rewarded-video ads paid on the HUD and in the video-ad popup, and today's count.
#pragma once

#include "framework/format/date_time_parser.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine
{
class IClock;
} // namespace engine

namespace Dravik::State
{
class RewardedAdState
{
public:
    using Json = nlohmann::ordered_json;
    using DateTime = Utils::DateTime;

    // Every operation reads "now" (UTC, and the local date) from `clock`; without one, from the system clock.
    void SetFirstTimeLogin(float interval, const engine::IClock* clock = nullptr);
    bool IsIntervalCorrupted(float interval, const engine::IClock* clock = nullptr);
    void SetInitTime(float interval, const engine::IClock* clock = nullptr);
    void SetLastAdSeen(const engine::IClock* clock = nullptr);
    DateTime GetLastAdSeen();
    void ResetAdsInADay(const engine::IClock* clock = nullptr);
    int GetNoOfAdsShown(const engine::IClock* clock = nullptr);

    Json ToJson() const;
    static RewardedAdState FromJson(const Json& in);

    std::string lastAdSeen;
    int noOfAdsShownInADay = 0;
};

} // namespace Dravik::State
