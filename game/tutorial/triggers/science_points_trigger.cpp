/*
 * Listens on two hubs, crates and store, and sends both events to the same handler, so either
 * source of science points fires the trigger.
 */
#include "game/tutorial/triggers/science_points_trigger.h"

#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void SciencePointsTrigger::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Crate.ClaimSciencePointsCard.Subscribe<&SciencePointsTrigger::OnSciencePoints>(this);
        events->Store.SciencePointsPurchased.Subscribe<&SciencePointsTrigger::OnSciencePoints>(this);
    }
}

void SciencePointsTrigger::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        // One Unlink covers both events, so each subscription made in AddListeners needs its
        // counterpart here.
        events->Crate.ClaimSciencePointsCard.Unsubscribe<&SciencePointsTrigger::OnSciencePoints>(this);
        events->Store.SciencePointsPurchased.Unsubscribe<&SciencePointsTrigger::OnSciencePoints>(this);
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
