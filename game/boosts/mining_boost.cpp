/*
 * Multiplies the state's mine rate and that of each listed deposit, and divides both on Reset. The
 * two run the same loop with the same _boost, so changing it in between would leave a wrong rate
 * behind.
 */
#include "game/boosts/mining_boost.h"

#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Boosts
{
void MiningBoost::UpdateValues(State::GameState& state) { Execute(state); }

void MiningBoost::Reset(State::GameState& state)
{
    state.DepositMineRate /= _boost;
    for (auto& deposit : state.Deposits)
    {
        deposit->MineRateX /= _boost;
    }
}

void MiningBoost::Execute(State::GameState& state)
{
    state.DepositMineRate *= _boost;
    for (auto& deposit : state.Deposits)
    {
        deposit->MineRateX *= _boost;
    }
}

void MiningBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _boost = in.Optional<float>("_boost", 1.2f);
}
} // namespace Dravik::Data::Boosts
