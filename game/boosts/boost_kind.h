// What every boost kind adds to the shared boost definition: the checks of the two buttons and the effect with
// its undo. The configuration hands boosts out as BoostData; Of() gives this view.
#pragma once

#include "game/data/boosts/boost_data.h"

namespace Dravik::State
{
class BoostState;
class GameState;
} // namespace Dravik::State

namespace Dravik::Data::Boosts
{
class BoostKind : public BoostData
{
public:
    // Null for a definition that is not a boost kind of this module (or null).
    static BoostKind* Of(BoostData* data);

    virtual bool CanExecute(State::GameState& state, State::BoostState& boost);
    virtual bool CanExecuteSecondButton(State::GameState& state, State::BoostState& boost);
    // Re-applies a running boost's effect after the multipliers were reset at start.
    virtual void UpdateValues(State::GameState& state);
    // Undoes the effect when the boost ends.
    virtual void Reset(State::GameState& state);
    virtual void ExecuteSecondButton(State::GameState& state);
    virtual void Execute(State::GameState& state) = 0;

    // ---- built in code (tests, tools) ----
    void SetCost(float cost) { _cost = cost; }
    void SetTime(float seconds) { _time = seconds; }

protected:
    BoostKind() = default;
};
} // namespace Dravik::Data::Boosts
