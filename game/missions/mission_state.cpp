/*
 * Keeps one mission's progress and moves it to and from JSON. A new state gets its objective from
 * the definition's CreateInstance, while a loaded one rebuilds it from the saved type name and
 * then reads its progress. The definition is saved only as a reference string and resolved again
 * after reading. Completed is set from outside, and Claim pays only after that. The Alive token
 * turns false on destruction, so a routine holding a copy knows the state is gone.
 */
#include "game/missions/mission_state.h"

#include "framework/services/service_locator.h"
#include "game/missions/mission_definition.h"
#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"
#include "game/missions/objectives/research_node.h"
#include "game/missions/objectives/use_boost.h"
#include "game/state/game_state.h"
#include "game/state/json_fields.h"
#include "game/state/saved_reference.h"

namespace Dravik::State::Missions
{
namespace
{
template <class T> std::unique_ptr<IObjective> Make() { return std::make_unique<T>(); }
} // namespace

MissionState::MissionState(Data::Missions::MissionData* definition) : Mission(definition)
{
    const Data::Missions::MissionDefinition* record = Data::Missions::MissionDefinition::Of(definition);
    if (record != nullptr && record->Objective() != nullptr)
    {
        Objective = record->Objective()->CreateInstance();
    }
    // The reference string is kept beside the pointer because Write saves the string, not the
    // pointer.
    _mission = SavedReference::Write(definition, "MID");
}

// Dispose runs here whether or not the objective was initialized or already disposed, so an
// objective's own Dispose has to cope with both.
MissionState::~MissionState()
{
    *Alive = false;
    Dispose();
}

std::unique_ptr<IObjective> MissionState::CreateObjectiveState(std::string_view typeName)
{
    // The names must equal what each objective's TypeName() returns, since Write stores that name
    // and Read looks it up here.
    static const std::pair<std::string_view, std::unique_ptr<IObjective> (*)()> kinds[] = {
        {"BuyDepositState", &Make<BuyDepositState>},
        {"DiscoverResourceState", &Make<DiscoverResourceState>},
        {"HaveResourceState", &Make<HaveResourceState>},
        {"HaveSoftCurrencyState", &Make<HaveSoftCurrencyState>},
        {"ObtainResourceState", &Make<ObtainResourceState>},
        {"ObtainSoftCurrencyState", &Make<ObtainSoftCurrencyState>},
        {"PlanetValueState", &Make<PlanetValueState>},
        {"ResearchNodeState", &Make<ResearchNodeState>},
        {"UpgradeShipSpeedState", &Make<UpgradeShipSpeedState>},
        {"UseBoostState", &Make<UseBoostState>},
    };
    for (const auto& [name, make] : kinds)
    {
        if (name == typeName)
        {
            return make();
        }
    }
    return nullptr;
}

// An objective can be met before Completed is set; the mission is then no longer active, yet Claim
// still refuses it.
bool MissionState::Active() const { return !Completed && Objective != nullptr && !Objective->Completed(); }

bool MissionState::Claim()
{
    if (Claimed || !Completed)
    {
        return false;
    }
    const Data::Missions::MissionDefinition* record = Data::Missions::MissionDefinition::Of(Mission);
    GameState* state = Corvane::Services::ServiceLocator::Instance().Resolve<GameState>();
    if (record != nullptr && record->Reward() != nullptr && state != nullptr)
    {
        record->Reward()->Claim(*state);
    }
    Claimed = true;
    return true;
}

// Clears the two flags only; the objective and its progress stay as they are.
void MissionState::Reset()
{
    Completed = false;
    Claimed = false;
}

void MissionState::Dispose()
{
    if (Objective != nullptr)
    {
        Objective->Dispose();
    }
}

// Must run after _mission has been read, as the pointer is derived from that string.
void MissionState::OnAfterDeserialize() { Mission = SavedReference::Resolve<Data::Missions::MissionData>(_mission); }

void MissionState::Write(Json& out) const
{
    out["Completed"] = Completed;
    out["Claimed"] = Claimed;
    if (Objective != nullptr)
    {
        // The type name sits in the same object as the progress fields, so Read can create the
        // right class before letting it read them.
        Json objective = Json::object();
        objective["type"] = Objective->TypeName();
        Objective->Write(objective);
        out["Objective"] = std::move(objective);
    }
    else
    {
        out["Objective"] = nullptr;
    }
    out["_mission"] = _mission;
}

void MissionState::Read(const Json& in)
{
    JsonFields::Read(in, "Completed", Completed);
    JsonFields::Read(in, "Claimed", Claimed);
    JsonFields::Read(in, "_mission", _mission);
    // The old objective is dropped first, so missing or unknown saved data leaves null instead of
    // stale progress.
    Objective.reset();
    if (const Json* objective = JsonFields::Object(in, "Objective"))
    {
        auto type = objective->find("type");
        if (type != objective->end() && type->is_string())
        {
            Objective = CreateObjectiveState(type->get<std::string>());
        }
        if (Objective != nullptr)
        {
            Objective->Read(*objective);
        }
    }
    OnAfterDeserialize();
}
} // namespace Dravik::State::Missions
