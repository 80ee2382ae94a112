// Fires when one mission is completed. The mission is a reference into the missions' data, so it is the very
// record the missions report.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Data::Missions
{
class MissionData;
} // namespace Dravik::Data::Missions

namespace Dravik::Tutorial::TutorialTriggers
{
class OnCompleteMissionTutorialTrigger final : public TutorialTrigger
{
public:
    void Read(const engine::FieldReader& in) override;
    void OnMissionComplete(Data::Missions::MissionData* mission);

    engine::AssetRef<Data::Missions::MissionData> _mission;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
