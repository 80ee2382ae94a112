// The analytics calls of a claimed crate reward, implemented by the remote-configuration and analytics client.
#pragma once

#include "game/data/crates/rarity_type.h"

#include <string>

class ICrateRewardAnalytics
{
public:
    virtual ~ICrateRewardAnalytics() = default;
    virtual void LogCrateOpened(Dravik::Data::Crates::RarityType rarity) = 0;
    // Crate type ("Common", "Epic", "Legendary"), what dropped, relics spent, multiplier.
    virtual void LogCrateOpened(const std::string& crateType, const std::string& drop, int relicsSpent,
                                int multiplier) = 0;
    virtual void LogEarnHC(const std::string& source, int amount) = 0;
};
