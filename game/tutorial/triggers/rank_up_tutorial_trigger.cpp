/*
 * Fires when a reported rank equals the rank read from the data.
 */
#include "game/tutorial/triggers/rank_up_tutorial_trigger.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void RankUpTutorialTrigger::Read(const engine::FieldReader& in) { _rankTarget = in.Required<int>("_rankTarget"); }

void RankUpTutorialTrigger::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.RankUp.Subscribe<&RankUpTutorialTrigger::OnRankUp>(this);
    }
}

void RankUpTutorialTrigger::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.RankUp.Unsubscribe<&RankUpTutorialTrigger::OnRankUp>(this);
    }
}

void RankUpTutorialTrigger::OnRankUp(int rankReach)
{
    // Only an exact match fires: with a target of 5, reports of 4 and 6 pass by, so rank 5 has to
    // be reported itself.
    if (rankReach == _rankTarget)
    {
        Fire();
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
