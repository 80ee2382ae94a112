/*
 * Scales the crafting time and selects the crafter model, then restamps the items.
 */
#include "game/research/crafter_time.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void CrafterTime::SetValues(State::GameState& state) const
{
    // Below 1 shortens: 0.8 twice leaves 0.64 of the time.
    state.CrafterTime *= _value;
    // Replaced, not accumulated: the node applied last decides.
    state.CrafterModel = _modelNumber;
}

bool CrafterTime::Execute(State::GameState& state)
{
    SetValues(state);
    StampItems(state);
    return true;
}

void CrafterTime::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
    _modelNumber = in.Optional<int>("_modelNumber", 0);
}
} // namespace Dravik::Data::Research
