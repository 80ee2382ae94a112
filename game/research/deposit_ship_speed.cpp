/*
 * Scales ship speed in the state-wide factor and in each deposit already in the list.
 */
#include "game/research/deposit_ship_speed.h"

#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void DepositShipSpeed::SetValues(State::GameState& state) const { state.DepositShipSpeed *= _value; }

bool DepositShipSpeed::Execute(State::GameState& state)
{
    SetValues(state);
    // Each deposit keeps its own factor, so the state-wide change does not reach it; 1.5 becomes 3
    // with a value of 2.
    for (auto& deposit : state.Deposits)
    {
        deposit->ShipSpeedX *= _value;
    }
    return true;
}

void DepositShipSpeed::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
