/*
 * Scales the smelter quantity by a factor, 2 and 1.5 together giving 3, before Execute stamps the
 * alloys with the changed state.
 */
#include "game/research/smelter_quantity.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void SmelterQuantity::SetValues(State::GameState& state) const
{
    state.SmelterQuantity *= _value;
    state.SmelterRecycler = true;
}

bool SmelterQuantity::Execute(State::GameState& state)
{
    SetValues(state);
    StampAlloys(state);
    return true;
}

void SmelterQuantity::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    // One is neutral for a product; zero would wipe it out.
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
