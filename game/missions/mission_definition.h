// The mission record as the designers write it: a description, one objective and one reward. It is the concrete
// MissionData that the configuration's mission list holds.
#pragma once

#include "game/data/missions/mission_data.h"
#include "game/missions/objectives/objective_data.h"
#include "game/missions/rewards/i_reward.h"

#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Data::Missions
{
class MissionDefinition final : public MissionData
{
public:
    MissionDefinition() = default;
    MissionDefinition(std::string description, std::unique_ptr<Objectives::ObjectiveData> objective,
                      std::unique_ptr<Rewards::IReward> reward);

    const std::string& Description() const { return _description; }
    const Objectives::ObjectiveData* Objective() const { return _objective.get(); }
    Rewards::IReward* Reward() const { return _reward.get(); }

    // Objectives and rewards are records tagged by "type": the ten objective data classes and "Boost",
    // "HardCurrency", "SoftCurrency". Any other tag is a data error naming the field.
    void Read(const engine::FieldReader& in);

    // The definition behind a configuration entry, or null.
    static const MissionDefinition* Of(const MissionData* mission);

    static std::unique_ptr<Objectives::ObjectiveData> CreateObjective(std::string_view type);
    static std::unique_ptr<Rewards::IReward> CreateReward(std::string_view type);

private:
    std::string _description;
    std::unique_ptr<Objectives::ObjectiveData> _objective;
    std::unique_ptr<Rewards::IReward> _reward;
};
} // namespace Dravik::Data::Missions
