// The cash and relic rewards of missions.
#pragma once

#include "game/missions/rewards/i_reward.h"

namespace Dravik::Data::Missions::Rewards
{
// Defines two rewards that each hold one float amount, set by a constructor or by Read, paid by
// Claim and shown by Amount. The amount is read as a required field, so the data must supply it.
class SoftCurrency : public IReward
{
public:
    SoftCurrency() = default;
    explicit SoftCurrency(float amount) : _amount(amount) {}
    std::string Image() const override;
    std::string Amount() const override;
    void Claim(State::GameState& state) override;
    void Read(const engine::FieldReader& in) override { _amount = in.Required<float>("_amount"); }
    float Value() const { return _amount; }

private:
    float _amount = 0.0f;
};

class HardCurrency : public IReward
{
public:
    HardCurrency() = default;
    explicit HardCurrency(float amount) : _amount(amount) {}
    std::string Image() const override;
    std::string Amount() const override;
    // Passed as the label of each logged earning; changing the text would split the analytics data
    // between old and new labels.
    static constexpr const char* RewardType = "Mission Reward";
    // Also logs the relic earning through the registered research analytics (the online services).
    void Claim(State::GameState& state) override;
    void Read(const engine::FieldReader& in) override { _amount = in.Required<float>("_amount"); }
    float Value() const { return _amount; }

private:
    float _amount = 0.0f;
};
} // namespace Dravik::Data::Missions::Rewards
