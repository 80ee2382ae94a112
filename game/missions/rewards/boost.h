// A mission reward of boost charges.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/boosts/boost_data.h"
#include "game/missions/rewards/i_reward.h"

namespace Dravik::Data::Missions::Rewards
{
class Boost : public IReward
{
public:
    Boost() = default;
    Boost(Boosts::BoostData* boost, int amount)
        : _amount(amount), _boost(boost != nullptr ? boost->AssetName() : "", boost)
    {
    }
    std::string Image() const override;
    std::string Amount() const override { return "x " + std::to_string(_amount); }
    // The boost system adds the charges to the boost's record when BoostEvents.Gained is raised.
    void Claim(State::GameState& state) override;
    void Read(const engine::FieldReader& in) override;

private:
    int _amount = 1;
    engine::AssetRef<Boosts::BoostData> _boost;
};
} // namespace Dravik::Data::Missions::Rewards
