/*
 * Runs the missions of the current rank, from handing them out to paying them and raising the
 * rank. Initialize restores the saved slots or creates new ones, chosen by an index computed from
 * rank and planet. InitializeMissions then starts the objectives and schedules an Evaluate routine
 * for each open mission, which marks it completed and updates the RankUp flag. RankUp claims the
 * finished set and creates the next. While a planet change is due, objectives stay uninitialized
 * until InitializeMissionsOnPlanetary is called. OnBeforeSerialize mirrors the slots into
 * GameState.
 */
#include "game/missions/mission_system.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/missions/i_mission_analytics.h"
#include "game/missions/mission_definition.h"
#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"
#include "game/missions/objectives/research_node.h"
#include "game/missions/objectives/use_boost.h"
#include "game/state/game_state.h"

#include <cstddef>

namespace Dravik::Core
{
using State::Missions::MissionState;

void MissionSystem::Register(Corvane::Services::ServiceLocator& services)
{
    services.Register<MissionSystem>();
    if (MissionSystem* system = services.Resolve<MissionSystem>())
    {
        // Code that knows only IPlanetaryMissions must reach the same object, so the resolved
        // instance is registered under the interface too.
        services.RegisterInstance<Data::Research::IPlanetaryMissions>(system);
    }
}

void MissionSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _state = services.Resolve<State::GameState>();
    _config = services.Resolve<Data::GameConfig>();
    if (_state == nullptr || _config == nullptr)
    {
        return;
    }
    _missions.clear();
    if (_state->Missions.is_array() && !_state->Missions.empty())
    {
        for (const State::Json& saved : _state->Missions)
        {
            if (!saved.is_object())
            {
                // A null entry keeps its place, because a slot's position decides which mission it
                // is given: in [A, null, C], C has to stay slot 2.
                _missions.push_back(nullptr);
                continue;
            }
            auto mission = std::make_unique<MissionState>();
            try
            {
                mission->Read(saved);
            }
            catch (const engine::DataError& error)
            {
                // An unreadable slot is handed out again below instead of stopping the game.
                engine::Log::Warning(std::string("A saved mission could not be read: ") + error.what());
                mission.reset();
            }
            _missions.push_back(std::move(mission));
        }
        RefreshMissions();
    }
    else
    {
        // Three slots per rank, matching the step of 3 in GetStartingMissionsIndex.
        _missions.resize(3);
        CreateMissions();
    }
    if (!ShouldPlanetChangeRank(*_config, *_state))
    {
        InitializeMissions();
    }
    // Writes the restored or new set back at once, so that SyncProgress finds a record at each
    // slot's position.
    OnBeforeSerialize();
}

bool MissionSystem::ShouldPlanetChangeRank(const Data::GameConfig& config, const State::GameState& state)
{
    const int p = config.PlanetChangeRank();
    // With p = 5, rank 5 on planet 0 gives 5 / 5 - 1 = 0, so a change is due; once the planet is 1
    // the test fails. Testing p > 0 first keeps the modulo from dividing by zero.
    return p > 0 && state.Rank % p == 0 && state.Rank / p - 1 == state.Planet;
}

bool MissionSystem::IsPlanetLastQuest(const Data::GameConfig& config, const State::GameState& state)
{
    const int p = config.PlanetChangeRank();
    // True on the last rank before a multiple of p: with p = 5, ranks 4, 9 and 14.
    return p > 0 && state.Rank % p == p - 1;
}

int MissionSystem::GetStartingMissionsIndex(const Data::GameConfig& config, const State::GameState& state)
{
    const int count = static_cast<int>(config.Missions().size());
    // On planets 2, 4, 6 and so on, the last rank before a change takes its missions from a fixed
    // place in the list, whatever the rank.
    if (state.Planet != 0 && state.Planet % 2 == 0 && IsPlanetLastQuest(config, state))
    {
        return PlanetLastQuestIndex;
    }
    // A due planet change counts as already made, so the index is the same before and after the
    // move. With p = 5, rank 10 and planet 1, t is 2 and the bonus 1; after moving to planet 2, t
    // is still 2.
    const int t = state.Planet + (ShouldPlanetChangeRank(config, state) ? 1 : 0);
    const int bonus = t >= 2 && t % 2 == 0 ? 1 : 0;
    if (count == 0)
    {
        return 0;
    }
    // Each rank takes the next three entries, the bonus skips one rank's worth, and the list
    // wraps. With 30 missions, rank 2 without the bonus starts at 3, and rank 12 with it at 36 %
    // 30 = 6.
    return (3 * (state.Rank + bonus) - 3) % count;
}

std::optional<std::type_index> MissionSystem::GetObjectiveState(std::type_index type)
{
    using namespace Data::Missions::Objectives;
    using namespace State::Missions;
    // Pairs each objective definition class with its progress class, so RefreshMissions can
    // compare exact runtime types. A kind without a row yields nullopt, and its saved missions
    // would be replaced at each load.
    static const std::pair<std::type_index, std::type_index> table[] = {
        {typeid(BuyDepositData), typeid(BuyDepositState)},
        {typeid(DiscoverResourceData), typeid(DiscoverResourceState)},
        {typeid(HaveResourceData), typeid(HaveResourceState)},
        {typeid(HaveSoftCurrencyData), typeid(HaveSoftCurrencyState)},
        {typeid(ObtainResourceData), typeid(ObtainResourceState)},
        {typeid(ObtainSoftCurrencyData), typeid(ObtainSoftCurrencyState)},
        {typeid(PlanetValueData), typeid(PlanetValueState)},
        {typeid(ResearchNodeData), typeid(ResearchNodeState)},
        {typeid(UpgradeShipSpeedData), typeid(UpgradeShipSpeedState)},
        {typeid(UseBoostData), typeid(UseBoostState)},
    };
    for (const auto& [data, state] : table)
    {
        if (data == type)
        {
            return state;
        }
    }
    return std::nullopt;
}

std::vector<std::string> MissionSystem::CheckMissionList(const Data::GameConfig& config)
{
    std::vector<std::string> problems;
    const auto& missions = config.Missions();
    if (static_cast<int>(missions.size()) != RequiredMissionCount)
    {
        problems.push_back("the mission list holds " + std::to_string(missions.size()) + " missions, not " +
                           std::to_string(RequiredMissionCount));
    }
    // Three missions for each of p ranks make 3p entries per planet change, and the list has to
    // cover two such spans: p = 5 fits only a count of 30.
    if (config.PlanetChangeRank() * 6 != RequiredMissionCount)
    {
        problems.push_back("the planet-change rank " + std::to_string(config.PlanetChangeRank()) +
                           " does not fit a list of " + std::to_string(RequiredMissionCount) + " missions");
    }
    for (std::size_t i = 0; i < missions.size(); ++i)
    {
        const Data::Missions::MissionDefinition* record = Data::Missions::MissionDefinition::Of(missions[i]);
        if (record == nullptr || record->Objective() == nullptr || record->Reward() == nullptr)
        {
            problems.push_back("mission " + std::to_string(i) + " lacks an objective or a reward");
        }
    }
    return problems;
}

Data::Missions::MissionData* MissionSystem::DefinitionAt(int index) const
{
    const auto& missions = _config->Missions();
    if (missions.empty() || index < 0)
    {
        return nullptr;
    }
    // An index past the end wraps: in a list of 30, index 31 is entry 1.
    return missions[static_cast<std::size_t>(index) % missions.size()];
}

void MissionSystem::CreateMissions()
{
    const int start = GetStartingMissionsIndex(*_config, *_state);
    for (std::size_t i = 0; i < _missions.size(); ++i)
    {
        if (_missions[i] != nullptr && _missions[i]->Initialized)
        {
            _missions[i]->Dispose();
        }
        Data::Missions::MissionData* definition = DefinitionAt(start + static_cast<int>(i));
        // Assigning here destroys the old state, which clears its Alive token and so ends its
        // Evaluate routine.
        _missions[i] = definition != nullptr ? std::make_unique<MissionState>(definition) : nullptr;
    }
}

void MissionSystem::RefreshMissions()
{
    const int start = GetStartingMissionsIndex(*_config, *_state);
    bool replaced = false;
    for (std::size_t i = 0; i < _missions.size(); ++i)
    {
        Data::Missions::MissionData* expected = DefinitionAt(start + static_cast<int>(i));
        const Data::Missions::MissionDefinition* record = Data::Missions::MissionDefinition::Of(expected);
        // Without a usable definition there is nothing to compare with or hand out, so the slot
        // stays as loaded, possibly null.
        if (record == nullptr || record->Objective() == nullptr)
        {
            continue;
        }
        const std::optional<std::type_index> wanted = GetObjectiveState(typeid(*record->Objective()));
        std::unique_ptr<MissionState>& saved = _missions[i];
        // A saved mission of the right kind stays, even when it names another definition; one whose definition
        // is gone could not be evaluated, so it is handed out again too.
        const bool keep = saved != nullptr && saved->Objective != nullptr && saved->Mission != nullptr &&
                          Data::Missions::MissionDefinition::Of(saved->Mission) != nullptr && wanted &&
                          std::type_index(typeid(*saved->Objective)) == *wanted;
        if (!keep)
        {
            saved = std::make_unique<MissionState>(expected);
            replaced = true;
        }
    }
    if (replaced)
    {
        // A fresh mission is not completed, so the saved flag may no longer hold. When nothing was
        // replaced, the saved flag stands.
        _state->RankUp = AllMissionsCompleted();
    }
}

void MissionSystem::InitializeMissions()
{
    auto* scheduler = _services->Resolve<Corvane::Scheduling::IScheduler>();
    for (std::size_t slot = 0; slot < _missions.size(); ++slot)
    {
        const std::unique_ptr<MissionState>& mission = _missions[slot];
        // Initializing twice would subscribe the objective twice and evaluate it twice.
        if (mission == nullptr || mission->Initialized || mission->Objective == nullptr)
        {
            continue;
        }
        const Data::Missions::MissionDefinition* record = Data::Missions::MissionDefinition::Of(mission->Mission);
        mission->Objective->Initialize(record != nullptr ? record->Objective() : nullptr);
        mission->Initialized = true;
        // A mission loaded as completed gets no routine: Evaluate would skip its loop and send the
        // completion event again.
        if (!mission->Completed && scheduler != nullptr)
        {
            scheduler->Schedule(Evaluate(mission.get(), mission->Alive, slot));
        }
    }
}

Corvane::Scheduling::Routine MissionSystem::Evaluate(MissionState* mission, std::shared_ptr<bool> alive,
                                                     std::size_t slot)
{
    double written = mission->Objective->Current();
    // The token is tested before the mission is touched, because the pointer dangles once the
    // state is destroyed; the routine's own copy of the token outlives it.
    while (*alive && mission->Active())
    {
        // Progress changes on events only; the record is touched when it did, without allocating.
        if (const double now = mission->Objective->Current(); now != written)
        {
            SyncProgress(slot, *mission);
            written = now;
        }
        co_yield nullptr;
    }
    // The loop ends either because the mission was met or because it was replaced, and only the
    // first may be recorded.
    if (!*alive)
    {
        co_return;
    }
    // Set before AllMissionsCompleted is asked, so that the last mission to finish counts itself.
    mission->Completed = true;
    _state->RankUp = AllMissionsCompleted();
    if (auto* events = _services->Resolve<Events::GameEvents>())
    {
        events->Tutorial.OnMissionComplete(mission->Mission);
    }
    if (auto* analytics = _services->Resolve<IMissionAnalytics>())
    {
        analytics->LogMissionCompleted(mission->GetAnalyticsStringId());
    }
    // SyncProgress writes only the objective, so the Completed flag needs this full rewrite.
    OnBeforeSerialize();
}

void MissionSystem::SyncProgress(std::size_t slot, const MissionState& mission)
{
    if (!_state->Missions.is_array() || slot >= _state->Missions.size() || mission.Objective == nullptr)
    {
        return;
    }
    State::Json& record = _state->Missions[slot];
    auto objective = record.is_object() ? record.find("Objective") : record.end();
    if (record.is_object() && objective != record.end() && objective->is_object())
    {
        // Updates the progress inside the existing record; the type name and the mission's flags
        // there come from the last OnBeforeSerialize.
        mission.Objective->Write(*objective);
    }
}

bool MissionSystem::AllMissionsCompleted() const
{
    if (_missions.empty())
    {
        return false;
    }
    for (const std::unique_ptr<MissionState>& mission : _missions)
    {
        // A null slot does not hold up the rank, whereas a list without slots counts as not
        // completed.
        if (mission != nullptr && !mission->Completed)
        {
            return false;
        }
    }
    return true;
}

bool MissionSystem::RankUp(bool debugMode)
{
    if (_state == nullptr)
    {
        return false;
    }
    if (!AllMissionsCompleted())
    {
        if (debugMode)
        {
            _state->Rank += 1;
            _state->RankUp = false;
        }
        return false;
    }
    // Rewards have to be claimed before CreateMissions, which destroys these states.
    for (const std::unique_ptr<MissionState>& mission : _missions)
    {
        if (mission != nullptr)
        {
            mission->Claim();
        }
    }
    // The rank has to rise before CreateMissions, whose starting index depends on it.
    _state->Rank += 1;
    _state->RankUp = false;
    if (auto* events = _services->Resolve<Events::GameEvents>())
    {
        // Sent while the slots still hold the finished missions.
        events->Tutorial.OnRankUp(_state->Rank);
    }
    CreateMissions();
    // If the new rank calls for a planet change, the new missions exist already but are not
    // evaluated until InitializeMissionsOnPlanetary.
    if (!ShouldPlanetChangeRank(*_config, *_state))
    {
        InitializeMissions();
    }
    OnBeforeSerialize();
    return true;
}

void MissionSystem::InitializeMissionsOnPlanetary()
{
    // A repeated call does nothing more for slots already initialized, as InitializeMissions skips
    // them.
    if (_state != nullptr && !_missions.empty())
    {
        InitializeMissions();
    }
}

void MissionSystem::OnBeforeSerialize()
{
    if (_state == nullptr)
    {
        return;
    }
    State::Json out = State::Json::array();
    for (const std::unique_ptr<MissionState>& mission : _missions)
    {
        State::Json record = State::Json::object();
        if (mission != nullptr)
        {
            mission->Write(record);
            out.push_back(std::move(record));
        }
        else
        {
            // A null slot is written as JSON null, so array positions keep matching slot numbers
            // for SyncProgress and the next load.
            out.push_back(nullptr);
        }
    }
    _state->Missions = std::move(out);
}
} // namespace Dravik::Core
