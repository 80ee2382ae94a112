// The analytics calls of opening crates, implemented by the remote-configuration and analytics client.
#pragma once

#include "game/data/crates/rarity_type.h"

#include <string>

class ICrateAnalytics
{
public:
    virtual ~ICrateAnalytics() = default;
    virtual void LogSpendHC(const std::string& item, int amount) = 0;
    virtual void LogCrateBought(Dravik::Data::Crates::RarityType rarity) = 0;
    virtual void LogAdFinished(const std::string& type) = 0;
    virtual void LogCommonCrateAdFinished() = 0;
};
