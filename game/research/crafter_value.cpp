/*
 * Scales the value of items and sets the vacuum sealer flag, then restamps the items.
 */
#include "game/research/crafter_value.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void CrafterValue::SetValues(State::GameState& state) const
{
    // Compounds with what is there, including the planet's multiplier that travel assigns.
    state.ItemsValue *= _value;
    state.IndustrialVacuumSealer = true;
}

bool CrafterValue::Execute(State::GameState& state)
{
    SetValues(state);
    StampItems(state);
    return true;
}

void CrafterValue::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
