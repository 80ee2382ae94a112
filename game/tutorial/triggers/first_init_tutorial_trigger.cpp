/*
 * Raises the trigger event from inside Activate; without a current hub nothing is raised, and
 * nothing here retries.
 */
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"

#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void FirstInitTutorialTrigger::Activate(State::TutorialState* state)
{
    if (Events::GameEvents* events = HubLink::Current())
    {
        events->Tutorial.OnTutorialTrigger(state);
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
