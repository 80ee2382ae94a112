/*
 * Sets the smelter flag, attempts both purchases without using a result from them, raises the
 * unlock event and reports success, so that Unlock records the node whatever the purchases did.
 */
#include "game/research/smelter.h"

#include "framework/events/game_events.h"
#include "game/core/production.h"
#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
bool Smelter::Execute(State::GameState& state)
{
    state.Smelter = true;
    Core::Production::PurchaseSmelter(state.Production);
    Core::Production::PurchaseFirstAlloyRecipe(state.Production);
    if (Events::GameEvents* events = Hubs())
    {
        events->Research.OnSmelterUnlocked();
    }
    return true;
}

void Smelter::Read(const engine::FieldReader& in) { ReadNode(in); }
} // namespace Dravik::Data::Research
