// Daily reward: free crates of one rarity.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/crates/crate_data.h"
#include "game/data/daily_rewards/rewards/i_daily_reward.h"

namespace Dravik::Data::DailyRewards::Rewards
{
class Crate : public IDailyReward
{
public:
    Crate() = default;
    Crate(Crates::CrateData* crate, int amount, int adAmount);

    int Amount() const override { return _amount; }
    int AdAmount() const { return _adAmount; }
    Crates::CrateData* CrateType() const { return _crate.Get(); }

    // "x {amount}"
    std::string AmountString() const override;
    // GameConfig's crate image at the crate's rarity.
    std::string Image() const override;
    engine::Color RewardImageColor() const override { return engine::Color::White; }
    // Adds to FreeCommonCrates, FreeEpicCrates or FreeLegendaryCrates by the crate's rarity.
    void Claim(State::GameState& state) override;
    void ClaimAdReward(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    void Add(State::GameState& state, int crates) const;

    engine::AssetRef<Crates::CrateData> _crate;
    int _amount = 1;
    int _adAmount = 2;
};
} // namespace Dravik::Data::DailyRewards::Rewards
