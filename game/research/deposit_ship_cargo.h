// Multiplies the ship cargo of every deposit, present and future.
#pragma once

#include "game/research/research_node.h"

namespace Dravik::Data::Research
{
class DepositShipCargo : public ResearchNode
{
public:
    float Value() const { return _value; }
    void SetValues(State::GameState& state) const override;
    bool Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);
    void SetValue(float v) { _value = v; }

private:
    float _value = 1.0f;
};
} // namespace Dravik::Data::Research
