/*
 * Leads the player through selling one ore in two stages, each with its own hand. Both events pass
 * through IsTarget, so other resources change nothing. Selecting only moves the hand; selling
 * completes the step, even when no selection was reported first.
 */
#include "game/tutorial/objectives/sell_ore_tutorial_objective.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"
#include "game/data/ore_data.h"
#include "game/state/resource_ore_state.h"
#include "game/tutorial/i_tutorial_screens.h"

namespace Dravik::Tutorial::TutorialObjectives
{
void SellOreTutorialObjective::Read(const engine::FieldReader& in) { in.Ref("_oreTarget", _oreTarget); }

void SellOreTutorialObjective::Activate(State::TutorialState* tutorialState)
{
    TutorialObjective::Activate(tutorialState);
    if (ITutorialScreens* screens = Screens())
    {
        screens->ShowPressIndicator(PressIndicatorType::SellOreSelect);
    }
}

void SellOreTutorialObjective::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Resources.Selected.Subscribe<&SellOreTutorialObjective::OnSelected>(this);
        events->Resources.Sell.Subscribe<&SellOreTutorialObjective::OnSell>(this);
    }
}

void SellOreTutorialObjective::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Resources.Selected.Unsubscribe<&SellOreTutorialObjective::OnSelected>(this);
        events->Resources.Sell.Unsubscribe<&SellOreTutorialObjective::OnSell>(this);
    }
}

bool SellOreTutorialObjective::IsTarget(State::IResourceItem* item) const
{
    // The events carry any kind of resource item; a null item or one that is not an ore state
    // casts to null and does not match.
    const auto* ore = dynamic_cast<const State::ResourceOreState*>(item);
    // Matches on the ore's data record, not on the state object; an ore state without a record
    // never matches.
    return ore != nullptr && ore->Ore != nullptr && ore->Ore == _oreTarget.Get();
}

void SellOreTutorialObjective::OnSelected(State::IResourceItem* item)
{
    if (!IsTarget(item))
    {
        return;
    }
    if (ITutorialScreens* screens = Screens())
    {
        // Selecting the target again just repeats this swap.
        screens->StopShowingPressIndicator();
        screens->ShowPressIndicator(PressIndicatorType::SellOreSell);
    }
}

void SellOreTutorialObjective::OnSell(State::IResourceItem* item)
{
    if (!IsTarget(item))
    {
        return;
    }
    if (ITutorialScreens* screens = Screens())
    {
        screens->StopShowingPressIndicator();
    }
    CompleteStep();
    Deactivate();
}
} // namespace Dravik::Tutorial::TutorialObjectives
