// The analytics events of the tutorial, sent by the online services (resolved when sending; skipped when absent).
#pragma once

#include <string>

namespace Dravik::Tutorial
{
class ITutorialAnalytics
{
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void LogTutorialcompleted(const std::string& tutorial) = 0;
    virtual void LogTutorialStepComplete(const std::string& tutorial, int step) = 0;
};
} // namespace Dravik::Tutorial
