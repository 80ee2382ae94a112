/*
 * Completes a step on an upgrade event, whichever deposit was upgraded, since the event carries
 * none to compare. The upgrade hand shows from Activate until then.
 */
#include "game/tutorial/objectives/upgrade_deposit.h"

#include "framework/events/game_events.h"
#include "game/tutorial/i_tutorial_screens.h"

namespace Dravik::Tutorial::TutorialObjectives
{
void UpgradeDeposit::Activate(State::TutorialState* tutorialState)
{
    TutorialObjective::Activate(tutorialState);
    if (ITutorialScreens* screens = Screens())
    {
        screens->ShowPressIndicator(PressIndicatorType::UpgradeDeposit);
    }
}

void UpgradeDeposit::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.UpgradeDeposit.Subscribe<&UpgradeDeposit::OnUpgradeDeposit>(this);
    }
}

void UpgradeDeposit::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.UpgradeDeposit.Unsubscribe<&UpgradeDeposit::OnUpgradeDeposit>(this);
    }
}

void UpgradeDeposit::OnUpgradeDeposit()
{
    if (ITutorialScreens* screens = Screens())
    {
        // Cleared before the step completes, so that a hand shown by the next step is not taken
        // down with it.
        screens->StopShowingPressIndicator();
    }
    CompleteStep();
    Deactivate();
}
} // namespace Dravik::Tutorial::TutorialObjectives
