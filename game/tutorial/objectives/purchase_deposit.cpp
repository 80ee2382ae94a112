/*
 * Holds a tutorial step open until the configured deposit is unlocked, with the first-deposit hand
 * shown meanwhile. Activate subscribes through the base class, and a matching unlock in
 * OnUnlockDeposit ends the step.
 */
#include "game/tutorial/objectives/purchase_deposit.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"
#include "game/data/deposit_data.h"
#include "game/tutorial/i_tutorial_screens.h"

namespace Dravik::Tutorial::TutorialObjectives
{
void PurchaseDeposit::Read(const engine::FieldReader& in) { in.Ref("_depositData", _depositData); }

void PurchaseDeposit::Activate(State::TutorialState* tutorialState)
{
    TutorialObjective::Activate(tutorialState);
    if (ITutorialScreens* screens = Screens())
    {
        screens->ShowPressIndicator(PressIndicatorType::FirstDeposit);
    }
}

void PurchaseDeposit::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.UnlockDeposit.Subscribe<&PurchaseDeposit::OnUnlockDeposit>(this);
    }
}

void PurchaseDeposit::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.UnlockDeposit.Unsubscribe<&PurchaseDeposit::OnUnlockDeposit>(this);
    }
}

void PurchaseDeposit::OnUnlockDeposit(Data::DepositData* deposit)
{
    // Records are compared by address; another deposit leaves the hand up and the step open, and a
    // null deposit never counts as a match.
    if (deposit == nullptr || deposit != _depositData.Get())
    {
        return;
    }
    ITutorialScreens* screens = Screens();
    if (screens != nullptr)
    {
        // The hand goes before CompleteStep, since the completion can start the next step, whose
        // objective may show its own.
        screens->StopShowingPressIndicator();
    }
    CompleteStep();
    if (screens != nullptr)
    {
        screens->ShowTopAndBottomBars();
    }
    Deactivate();
}
} // namespace Dravik::Tutorial::TutorialObjectives
