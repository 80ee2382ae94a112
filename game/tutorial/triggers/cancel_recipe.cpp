/*
 * Links the production hub's cancel event to the trigger while it is armed. The recipe handed over
 * is ignored, so cancelling any of them fires it.
 */
#include "game/tutorial/triggers/cancel_recipe.h"

#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void CancelRecipe::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Production.Canceled.Subscribe<&CancelRecipe::OnCanceled>(this);
    }
}

void CancelRecipe::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Production.Canceled.Unsubscribe<&CancelRecipe::OnCanceled>(this);
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
