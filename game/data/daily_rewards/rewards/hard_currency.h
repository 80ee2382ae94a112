// Daily reward: relics.
#pragma once

#include "engine/assets/field_reader.h"
#include "game/data/daily_rewards/rewards/i_daily_reward.h"

namespace Dravik::Data::DailyRewards::Rewards
{
class HardCurrency : public IDailyReward
{
public:
    static constexpr const char* RewardType = "Daily Reward";

    HardCurrency() = default;
    HardCurrency(int amount, int adAmount) : _amount(amount), _adAmount(adAmount) {}

    int Amount() const override { return _amount; }
    int AdAmount() const { return _adAmount; }

    // "{amount}"
    std::string AmountString() const override;
    std::string Image() const override;
    // Red 103/255, green 214/255, blue 230/255.
    engine::Color RewardImageColor() const override;
    // Wallet.GainHC of the amount (times the video's factor), then the relic earning to analytics.
    void Claim(State::GameState& state) override;
    void ClaimAdReward(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    int _amount = 0;
    int _adAmount = 0;
};
} // namespace Dravik::Data::DailyRewards::Rewards
