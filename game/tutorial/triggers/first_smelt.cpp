/*
 * Subscribes the trigger to the UI hub's recipe-finished event while it is armed. The event
 * carries no recipe, so the trigger cannot tell one run from another.
 */
#include "game/tutorial/triggers/first_smelt.h"

#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void FirstSmelt::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->UI.ProductionRecipeFinished.Subscribe<&FirstSmelt::OnProductionRecipeFinished>(this);
    }
}

void FirstSmelt::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->UI.ProductionRecipeFinished.Unsubscribe<&FirstSmelt::OnProductionRecipeFinished>(this);
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
