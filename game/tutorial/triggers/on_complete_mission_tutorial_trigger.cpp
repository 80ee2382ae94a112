/*
 * Fires on the completion of one configured mission. Read takes the mission reference from the
 * data, and OnMissionComplete holds each reported mission against it.
 */
#include "game/tutorial/triggers/on_complete_mission_tutorial_trigger.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"
#include "game/data/missions/mission_data.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void OnCompleteMissionTutorialTrigger::Read(const engine::FieldReader& in) { in.Ref("_mission", _mission); }

void OnCompleteMissionTutorialTrigger::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.MissionComplete.Subscribe<&OnCompleteMissionTutorialTrigger::OnMissionComplete>(this);
    }
}

void OnCompleteMissionTutorialTrigger::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.MissionComplete.Unsubscribe<&OnCompleteMissionTutorialTrigger::OnMissionComplete>(this);
    }
}

void OnCompleteMissionTutorialTrigger::OnMissionComplete(Data::Missions::MissionData* mission)
{
    // Compared by address, so a copy with equal fields would not match. A null report never fires.
    if (mission != nullptr && mission == _mission.Get())
    {
        Fire();
    }
}
} // namespace Dravik::Tutorial::TutorialTriggers
