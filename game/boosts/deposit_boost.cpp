/*
 * Multiplies three factors of the selected deposit and divides them by the same number when the
 * boost ends. The selection in the game state links the steps: CanExecute demands it, Execute and
 * Reset work on it, and Reset clears it.
 */
#include "game/boosts/deposit_boost.h"

#include "game/boosts/boost_effects.h"
#include "game/boosts/i_boost_screens.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Boosts
{
bool DepositBoost::CanExecute(State::GameState& state, State::BoostState& boost)
{
    // A selection without a Type counts as no selection and leads to the popup as well.
    if (state.SelectedDeposit != nullptr && state.SelectedDeposit->Type != nullptr)
    {
        return true;
    }
    if (IBoostScreens* screens = Screens())
    {
        screens->ShowDepositSelectPopup(boost);
    }
    return false;
}

// Each call multiplies again: two calls at 10 leave the factors at 100, and one Reset takes back
// only one.
void DepositBoost::UpdateValues(State::GameState& state) { Execute(state); }

void DepositBoost::Reset(State::GameState& state)
{
    // After planet travel the deposit is gone and nothing is left to undo.
    if (State::DepositState* deposit = state.SelectedDeposit)
    {
        deposit->MineRateX /= _boost;
        deposit->ShipSpeedX /= _boost;
        deposit->ShipCargoX /= _boost;
        deposit->overdriveEndTrigger = true;
    }
    // Cleared even when it was already null, so the next use has to ask for a deposit again.
    state.SelectedDeposit = nullptr;
}

void DepositBoost::Execute(State::GameState& state)
{
    if (State::DepositState* deposit = state.SelectedDeposit)
    {
        deposit->MineRateX *= _boost;
        deposit->ShipSpeedX *= _boost;
        deposit->ShipCargoX *= _boost;
    }
}

void DepositBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _boost = in.Optional<float>("_boost", 10.0f);
}
} // namespace Dravik::Data::Boosts
