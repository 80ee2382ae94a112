// The analytics calls a grant makes, implemented by the remote-configuration and analytics client.
#pragma once

#include <string>

class IStoreAnalytics
{
public:
    virtual ~IStoreAnalytics() = default;
    virtual void LogEarnHC(const std::string& item, float amount) = 0;
    virtual void LogFreeRelicsCollected() = 0;
};
