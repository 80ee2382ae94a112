// Daily reward: charges of one boost.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/daily_rewards/rewards/i_daily_reward.h"

namespace Dravik::Data::DailyRewards::Rewards
{
class Boost : public IDailyReward
{
public:
    Boost() = default;
    Boost(Boosts::BoostData* boost, int amount, int adAmount);

    int Amount() const override { return _amount; }
    int AdAmount() const { return _adAmount; }
    Boosts::BoostData* BoostType() const { return _boost.Get(); }

    // " x{amount}"
    std::string AmountString() const override;
    std::string Image() const override;
    engine::Color RewardImageColor() const override { return engine::Color::White; }
    // Adds the charges to the first BoostState of this boost; nothing when no state carries it.
    void Claim(State::GameState& state) override;
    void ClaimAdReward(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    void Add(State::GameState& state, int charges) const;

    engine::AssetRef<Boosts::BoostData> _boost;
    int _amount = 1;
    int _adAmount = 2;
};
} // namespace Dravik::Data::DailyRewards::Rewards
