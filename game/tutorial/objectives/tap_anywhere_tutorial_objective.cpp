/*
 * Completes a step on a tap on the overlay. Activate subscribes and then switches the tap area on;
 * the tap event reaches OnTapAnywhere, which only raises the completion. The objective does not
 * deactivate itself, so it listens until its owner calls Deactivate, as TutorialSystem does on
 * completion.
 */
#include "game/tutorial/objectives/tap_anywhere_tutorial_objective.h"

#include "framework/events/game_events.h"
#include "game/tutorial/i_tutorial_screens.h"

namespace Dravik::Tutorial::TutorialObjectives
{
void TapAnywhereTutorialObjective::Activate(State::TutorialState* tutorialState)
{
    TutorialObjective::Activate(tutorialState);
    if (ITutorialScreens* screens = Screens())
    {
        screens->EnableTapAnywhere(true);
    }
}

void TapAnywhereTutorialObjective::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.TapAnywhere.Subscribe<&TapAnywhereTutorialObjective::OnTapAnywhere>(this);
    }
}

void TapAnywhereTutorialObjective::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.TapAnywhere.Unsubscribe<&TapAnywhereTutorialObjective::OnTapAnywhere>(this);
    }
}
} // namespace Dravik::Tutorial::TutorialObjectives
