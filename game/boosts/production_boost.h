// Scales smelting and crafting times while it runs.
#pragma once

#include "game/boosts/boost_kind.h"

#include <string>

namespace Dravik::Data::Boosts
{
// The factor applies to times, so a value below 1 speeds production up: the default 0.1 turns a
// time factor of 1 into 0.1, ten times faster.
class ProductionBoost : public BoostKind
{
public:
    float Boost() const { return _boost; }
    void SetBoost(float v) { _boost = v; }
    void UpdateValues(State::GameState& state) override;
    void Reset(State::GameState& state) override;
    void Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    float _boost = 0.1f;
};
} // namespace Dravik::Data::Boosts
