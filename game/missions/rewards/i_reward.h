// What a mission pays when the rank-up claims it, and how the reward displays show it.
#pragma once

#include "engine/assets/field_reader.h"

#include <string>

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Data::Missions::Rewards
{
class IReward
{
public:
    virtual ~IReward() = default;
    virtual std::string Image() const = 0;
    virtual std::string Amount() const = 0;
    virtual void Claim(State::GameState& state) = 0;
    virtual void Read(const engine::FieldReader& in) = 0;
};
} // namespace Dravik::Data::Missions::Rewards
