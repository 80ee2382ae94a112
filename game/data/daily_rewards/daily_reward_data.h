// One day of the daily-reward streak. The reward is a record of type "Boost", "HardCurrency" or "Crate".
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"
#include "game/data/daily_rewards/rewards/i_daily_reward.h"

#include <memory>
#include <string>

namespace Dravik::Data::DailyRewards
{
class DailyRewardData : public engine::Asset
{
public:
    int Day() const { return _day; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& AdditionalInfo() const { return _additionalInfo; }
    const std::string& GlowSprite() const { return _glowSprite; }
    Rewards::IDailyReward* Reward() const { return _reward.get(); }

    // For days built in code.
    void Set(int day, std::unique_ptr<Rewards::IDailyReward> reward);

    void Read(const engine::FieldReader& in);

private:
    int _day = 0;
    std::string _displayName;
    std::string _additionalInfo;
    std::string _glowSprite;
    std::unique_ptr<Rewards::IDailyReward> _reward;
};
} // namespace Dravik::Data::DailyRewards
