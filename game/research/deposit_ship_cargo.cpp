/*
 * Scales ship cargo in the state-wide factor and in each deposit already in the list.
 */
#include "game/research/deposit_ship_cargo.h"

#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void DepositShipCargo::SetValues(State::GameState& state) const { state.DepositShipCargo *= _value; }

bool DepositShipCargo::Execute(State::GameState& state)
{
    SetValues(state);
    // SetValues alone would leave these deposits at their old cargo; a factor of 1.2 becomes 2.4
    // with a value of 2.
    for (auto& deposit : state.Deposits)
    {
        deposit->ShipCargoX *= _value;
    }
    return true;
}

void DepositShipCargo::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
