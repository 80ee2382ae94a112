/*
 * The shared half of the objectives: subscribes on activation, unsubscribes on deactivation and
 * raises the step completion.
 */
#include "game/tutorial/tutorial_objective.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/tutorial/i_tutorial_screens.h"

namespace Dravik::Tutorial::TutorialObjectives
{
void TutorialObjective::Activate(State::TutorialState* tutorialState)
{
    AddListeners();
    _tutorialState = tutorialState;
}

void TutorialObjective::Deactivate() { RemoveListeners(); }

void TutorialObjective::Read(const engine::FieldReader&) {}

void TutorialObjective::CompleteStep()
{
    // Uses the current hub, not the objective's own link, so completing does not depend on still
    // listening; without a hub the completion is dropped.
    if (Events::GameEvents* events = HubLink::Current())
    {
        events->Tutorial.OnStepComplete(_tutorialState);
    }
}

ITutorialScreens* TutorialObjective::Screens()
{
    return Corvane::Services::ServiceLocator::Instance().Resolve<ITutorialScreens>();
}
} // namespace Dravik::Tutorial::TutorialObjectives
