// The research screen's analytics event, sent by the online services; nothing is sent while none is registered.
#pragma once

#include <string>

namespace Dravik::UI
{
class IResearchAnalytics
{
public:
    virtual ~IResearchAnalytics() = default;
    virtual void LogResearchCompleted(const std::string& name) = 0;
};
} // namespace Dravik::UI
