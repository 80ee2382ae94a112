/*
 * Adds this node's bonus to the crafter double value, then restamps the items.
 */
#include "game/research/crafter_double.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void CrafterDouble::SetValues(State::GameState& state) const
{
    state.CraftingSpecialist = true;
    // A sum, unlike the factors of sibling nodes: 0.1 and 0.2 give 0.3 more.
    state.CrafterDouble += _value;
}

bool CrafterDouble::Execute(State::GameState& state)
{
    SetValues(state);
    StampItems(state);
    return true;
}

void CrafterDouble::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    // Zero is neutral for a sum.
    _value = in.Optional<float>("_value", 0.0f);
}
} // namespace Dravik::Data::Research
