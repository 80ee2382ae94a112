/*
 * Scales the crafter quantity by this node's factor and sets the recycler flag, then restamps the
 * items.
 */
#include "game/research/crafter_quantity.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void CrafterQuantity::SetValues(State::GameState& state) const
{
    // Factors compound: 2 and then 1.5 make 3.
    state.CrafterQuantity *= _value;
    state.CrafterRecycler = true;
}

bool CrafterQuantity::Execute(State::GameState& state)
{
    SetValues(state);
    StampItems(state);
    return true;
}

void CrafterQuantity::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    // One is neutral for a product.
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
