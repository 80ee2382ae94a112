// The reward of one daily-reward day, claimed normally or after a rewarded video.
#pragma once

#include "engine/math/color.h"

#include <string>

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Data::DailyRewards::Rewards
{
class IDailyReward
{
public:
    virtual ~IDailyReward() = default;

    virtual int Amount() const = 0;
    virtual std::string AmountString() const = 0;
    // Sprite id; the currency and crate pictures come from the registered GameConfig (empty without one).
    virtual std::string Image() const = 0;
    virtual engine::Color RewardImageColor() const = 0;
    virtual void Claim(State::GameState& state) = 0;
    virtual void ClaimAdReward(State::GameState& state) = 0;
};
} // namespace Dravik::Data::DailyRewards::Rewards
