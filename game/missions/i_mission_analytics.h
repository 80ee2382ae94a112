// The analytics event of missions, sent by the online services (resolved when sending; skipped when absent).
#pragma once

#include <string>

namespace Dravik::Core
{
class IMissionAnalytics
{
public:
    virtual ~IMissionAnalytics() = default;
    virtual void LogMissionCompleted(const std::string& missionId) = 0;
};
} // namespace Dravik::Core
