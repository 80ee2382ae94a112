/*
 * Scales the smelter time by a factor and notes a model number, then has Execute stamp the alloys.
 */
#include "game/research/smelter_time.h"

#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
void SmelterTime::SetValues(State::GameState& state) const
{
    state.SmelterTime *= _value;
    // Overwritten, not accumulated: the node applied last decides, so replay order matters.
    state.SmelterModel = _modelNumber;
}

bool SmelterTime::Execute(State::GameState& state)
{
    SetValues(state);
    StampAlloys(state);
    return true;
}

void SmelterTime::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _value = in.Optional<float>("_value", 1.0f);
    _modelNumber = in.Optional<int>("_modelNumber", 0);
}
} // namespace Dravik::Data::Research
