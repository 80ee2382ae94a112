// Multiplies the mine rate, ship speed and cargo of the deposit the player picks.
#pragma once

#include "game/boosts/boost_kind.h"

#include <string>

namespace Dravik::Data::Boosts
{
class DepositBoost : public BoostKind
{
public:
    float Boost() const { return _boost; }
    void SetBoost(float v) { _boost = v; }
    // Needs GameState.SelectedDeposit; without one it opens the deposit choice and refuses.
    bool CanExecute(State::GameState& state, State::BoostState& boost) override;
    void UpdateValues(State::GameState& state) override;
    void Reset(State::GameState& state) override;
    void Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    float _boost = 10.0f;
};
} // namespace Dravik::Data::Boosts
