/*
 * Raises the mining rate twice over: in the state-wide factor and in each deposit already placed.
 */
#include "game/research/deposit_mine_rate.h"

#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void DepositMineRate::SetValues(State::GameState& state) const { state.DepositMineRate *= _value; }

bool DepositMineRate::Execute(State::GameState& state)
{
    SetValues(state);
    // Placed deposits hold their own factor, which SetValues leaves alone; 2 becomes 3 with a
    // value of 1.5.
    for (auto& deposit : state.Deposits)
    {
        deposit->MineRateX *= _value;
    }
    return true;
}

void DepositMineRate::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
