/*
 * Multiplies the smelter and crafter time factors and divides them again on Reset. Execute and
 * Reset also stamp production and announce the change.
 */
#include "game/boosts/production_boost.h"

#include "framework/events/game_events.h"
#include "game/boosts/boost_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Boosts
{
void ProductionBoost::UpdateValues(State::GameState& state)
{
    // Changes the factors only: a caller that needs the stamp and the event must use Execute or
    // provide them itself.
    state.SmelterTime *= _boost;
    state.CrafterTime *= _boost;
}

void ProductionBoost::Reset(State::GameState& state)
{
    state.SmelterTime /= _boost;
    state.CrafterTime /= _boost;
    // Stamped after the division and before the event, so listeners find the new times in place.
    StampProduction(state);
    if (Events::GameEvents* events = Hubs())
    {
        events->Production.OnBoostUpdated();
    }
}

void ProductionBoost::Execute(State::GameState& state)
{
    UpdateValues(state);
    StampProduction(state);
    if (Events::GameEvents* events = Hubs())
    {
        events->Production.OnBoostUpdated();
    }
}

void ProductionBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _boost = in.Optional<float>("_boost", 0.1f);
}
} // namespace Dravik::Data::Boosts
