// Multiplies the mine rate of every deposit while it runs.
#pragma once

#include "game/boosts/boost_kind.h"

#include <string>

namespace Dravik::Data::Boosts
{
class MiningBoost : public BoostKind
{
public:
    float Boost() const { return _boost; }
    void SetBoost(float v) { _boost = v; }
    void UpdateValues(State::GameState& state) override;
    void Reset(State::GameState& state) override;
    void Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    float _boost = 1.2f;
};
} // namespace Dravik::Data::Boosts
