/*
 * Arming stores the state before the subclass starts listening; firing passes that state to the
 * current hub's tutorial events, if there is a hub, and disarms in either case.
 */
#include "game/tutorial/tutorial_trigger.h"

#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void TutorialTrigger::Activate(State::TutorialState* state)
{
    _tutorialState = state;
    AddListeners();
}

void TutorialTrigger::Deactivate() { RemoveListeners(); }

void TutorialTrigger::Read(const engine::FieldReader&) {}

void TutorialTrigger::Fire()
{
    if (Events::GameEvents* events = HubLink::Current())
    {
        events->Tutorial.OnTutorialTrigger(_tutorialState);
    }
    Deactivate();
}
} // namespace Dravik::Tutorial::TutorialTriggers
