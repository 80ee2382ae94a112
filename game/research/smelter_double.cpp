/*
 * Adds the node's share to a sum, 0.25 and 0.5 giving 0.75, before Execute stamps the alloys, so
 * the configuration receives the raised state.
 */
#include "game/research/smelter_double.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void SmelterDouble::SetValues(State::GameState& state) const
{
    state.SmeltingSpecialist = true;
    state.SmelterDouble += _value;
}

bool SmelterDouble::Execute(State::GameState& state)
{
    SetValues(state);
    StampAlloys(state);
    return true;
}

void SmelterDouble::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    // Zero adds nothing when the field is absent.
    _value = in.Optional<float>("_value", 0.0f);
}
} // namespace Dravik::Data::Research
