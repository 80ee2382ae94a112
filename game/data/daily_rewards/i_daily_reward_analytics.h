// What a daily reward reports to analytics, found in the service registry when a reward is claimed (nothing is
// sent while none is registered).
#pragma once

namespace Dravik::Data::DailyRewards
{
class IDailyRewardAnalytics
{
public:
    virtual ~IDailyRewardAnalytics() = default;
    // A relic earning of `type` ("Daily Reward").
    virtual void LogEarnHC(const char* type, float amount) = 0;
};
} // namespace Dravik::Data::DailyRewards
