/*
 * Applies the crafter unlock to the game state, then announces it; the node adds no values of its
 * own.
 */
#include "game/research/crafter.h"

#include "framework/events/game_events.h"
#include "game/core/production.h"
#include "game/research/research_effects.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Research
{
bool Crafter::Execute(State::GameState& state)
{
    state.Crafter = true;
    Core::Production::PurchaseCrafter(state.Production);
    Core::Production::PurchaseItemRecipe(state.Production);
    // Raised last, so listeners find the flag set and both purchases already attempted.
    if (Events::GameEvents* events = Hubs())
    {
        events->Research.OnCrafterUnlocked();
    }
    return true;
}

void Crafter::Read(const engine::FieldReader& in) { ReadNode(in); }
} // namespace Dravik::Data::Research
