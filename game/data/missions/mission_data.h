// A mission definition; its objective and reward come with the mission system.
#pragma once

#include "engine/assets/asset.h"

namespace Dravik::Data::Missions
{
class MissionData : public engine::Asset
{
protected:
    MissionData() = default;
};
} // namespace Dravik::Data::Missions
