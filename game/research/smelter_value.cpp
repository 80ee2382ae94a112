/*
 * Scales the alloy value by a factor, 2 and 3 together giving 6, and has Execute stamp the alloys
 * once the state holds the new product.
 */
#include "game/research/smelter_value.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void SmelterValue::SetValues(State::GameState& state) const
{
    state.SmelterPackager = true;
    state.AlloyValue *= _value;
}

bool SmelterValue::Execute(State::GameState& state)
{
    SetValues(state);
    StampAlloys(state);
    return true;
}

void SmelterValue::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
}
} // namespace Dravik::Data::Research
