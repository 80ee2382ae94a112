// The analytics calls the store makes, implemented by the remote-configuration and analytics client.
#pragma once

#include <string>

class IStoreAnalytics
{
public:
    virtual ~IStoreAnalytics() = default;
    virtual void LogEarnHC(const std::string& item, float amount) = 0;
    virtual void LogFreeRelicsCollected() = 0;
    virtual void LogSpendHC(const std::string& item, int amount) = 0;
    virtual void LogSciencePointsBought(int packageNo) = 0;
    virtual void LogAstrounautBought(int astronautNo) = 0;
};
