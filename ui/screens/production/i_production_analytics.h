// The analytics events of the production screen, sent by the online services; nothing is sent while no
// implementation is registered.
#pragma once

#include <string>

namespace Dravik::UI
{
class IProductionAnalytics
{
public:
    virtual ~IProductionAnalytics() = default;
    virtual void LogSpendHC(const std::string& item, float amount) = 0;
    virtual void LogRefineryUpgraded() = 0;
    virtual void LogConstructorUpgraded() = 0;
    // type "refinery-recipe" or "constructor-recipe", with the recipe's name.
    virtual void LogResourceUnlocked(const std::string& type, const std::string& name) = 0;
};
} // namespace Dravik::UI
