/*
 * Builds a mission from its data record. Read takes the "type" tag of the nested objective and
 * reward, has CreateObjective and CreateReward look it up in a fixed table, and lets the new
 * object read its own fields from the same nested record. The definition owns both objects. Of
 * turns a MissionData pointer from the configuration back into this class.
 */
#include "game/missions/mission_definition.h"

#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"
#include "game/missions/objectives/research_node.h"
#include "game/missions/objectives/use_boost.h"
#include "game/missions/rewards/boost.h"
#include "game/missions/rewards/currency_rewards.h"

#include <functional>
#include <utility>

namespace Dravik::Data::Missions
{
namespace
{
// Gives each concrete type a factory of the same signature, returning the base pointer, so that
// the tables below can hold plain function pointers.
template <class T> std::unique_ptr<Objectives::ObjectiveData> MakeObjective() { return std::make_unique<T>(); }

template <class T> std::unique_ptr<Rewards::IReward> MakeReward() { return std::make_unique<T>(); }
} // namespace

MissionDefinition::MissionDefinition(std::string description, std::unique_ptr<Objectives::ObjectiveData> objective,
                                     std::unique_ptr<Rewards::IReward> reward)
    : _description(std::move(description)), _objective(std::move(objective)), _reward(std::move(reward))
{
}

std::unique_ptr<Objectives::ObjectiveData> MissionDefinition::CreateObjective(std::string_view type)
{
    using namespace Objectives;
    // A new objective kind needs a row here, and its progress class needs one in
    // MissionState::CreateObjectiveState and MissionSystem::GetObjectiveState, or saved progress
    // cannot be restored and matched.
    static const std::pair<std::string_view, std::unique_ptr<ObjectiveData> (*)()> kinds[] = {
        {"BuyDepositData", &MakeObjective<BuyDepositData>},
        {"DiscoverResourceData", &MakeObjective<DiscoverResourceData>},
        {"HaveResourceData", &MakeObjective<HaveResourceData>},
        {"HaveSoftCurrencyData", &MakeObjective<HaveSoftCurrencyData>},
        {"ObtainResourceData", &MakeObjective<ObtainResourceData>},
        {"ObtainSoftCurrencyData", &MakeObjective<ObtainSoftCurrencyData>},
        {"PlanetValueData", &MakeObjective<PlanetValueData>},
        {"ResearchNodeData", &MakeObjective<ResearchNodeData>},
        {"UpgradeShipSpeedData", &MakeObjective<UpgradeShipSpeedData>},
        {"UseBoostData", &MakeObjective<UseBoostData>},
    };
    for (const auto& [name, make] : kinds)
    {
        if (name == type)
        {
            return make();
        }
    }
    // Null leaves it to the caller to report the unknown tag, as Read does.
    return nullptr;
}

std::unique_ptr<Rewards::IReward> MissionDefinition::CreateReward(std::string_view type)
{
    using namespace Rewards;
    static const std::pair<std::string_view, std::unique_ptr<IReward> (*)()> kinds[] = {
        {"Boost", &MakeReward<Boost>},
        {"HardCurrency", &MakeReward<HardCurrency>},
        {"SoftCurrency", &MakeReward<SoftCurrency>},
    };
    for (const auto& [name, make] : kinds)
    {
        if (name == type)
        {
            return make();
        }
    }
    return nullptr;
}

void MissionDefinition::Read(const engine::FieldReader& in)
{
    _description = in.Optional<std::string>("_description", {});
    engine::FieldReader objective = in.Object("_objective");
    _objective = CreateObjective(objective.Required<std::string>("type"));
    if (_objective == nullptr)
    {
        // Fail is relied on not to return, since the objective is dereferenced right after this
        // check.
        objective.Fail("type", "is not an objective kind");
    }
    _objective->Read(objective);
    engine::FieldReader reward = in.Object("_reward");
    _reward = CreateReward(reward.Required<std::string>("type"));
    if (_reward == nullptr)
    {
        reward.Fail("type", "is not a reward kind");
    }
    _reward->Read(reward);
}

// The dynamic_cast yields null both for a null entry and for another kind of MissionData, so
// callers need only one test.
const MissionDefinition* MissionDefinition::Of(const MissionData* mission)
{
    return dynamic_cast<const MissionDefinition*>(mission);
}
} // namespace Dravik::Data::Missions
