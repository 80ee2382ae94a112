// Hands out three missions per rank from the configuration's list, evaluates them on the scheduler, and ranks up
// when all three are done; at the last rank of a planet the next missions wait until planet travel.
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"
#include "game/missions/mission_state.h"
#include "game/research/i_research_screens.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Core
{
class MissionSystem : public Corvane::Services::IService, public Data::Research::IPlanetaryMissions
{
public:
    // The list the indexing below is built for: 40 groups of three, two planets' worth of ranks.
    static constexpr int RequiredMissionCount = 120;
    static constexpr int PlanetLastQuestIndex = 117;

    // Creates, initializes and registers the system, also as planet travel's IPlanetaryMissions (the session's
    // factory for its mission slot).
    static void Register(Corvane::Services::ServiceLocator& services);

    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override {}

    // Claims the three rewards and hands out the next missions; false (and nothing changes, except the rank in
    // debug mode) while a mission is unfinished.
    bool RankUp(bool debugMode);
    bool AllMissionsCompleted() const;
    // After planet travel the missions that waited at the planet-change rank start.
    void InitializeMissionsOnPlanetary() override;

    static bool ShouldPlanetChangeRank(const Data::GameConfig& config, const State::GameState& state);
    static bool IsPlanetLastQuest(const Data::GameConfig& config, const State::GameState& state);
    static int GetStartingMissionsIndex(const Data::GameConfig& config, const State::GameState& state);
    // The progress state type of an objective data type; none for any type outside the ten.
    static std::optional<std::type_index> GetObjectiveState(std::type_index objectiveDataType);

    // Problems of a mission list for this indexing (count, groups of three, objective and reward of each).
    static std::vector<std::string> CheckMissionList(const Data::GameConfig& config);

    // The player's missions (entries may be null); the quest rows read them.
    const std::vector<std::unique_ptr<State::Missions::MissionState>>& Missions() const { return _missions; }
    // Writes the missions into GameState.Missions. The evaluation routines keep the progress there current, so
    // a save taken at any moment holds it.
    void OnBeforeSerialize();

private:
    void CreateMissions();
    void RefreshMissions();
    void InitializeMissions();
    Data::Missions::MissionData* DefinitionAt(int index) const;
    Corvane::Scheduling::Routine Evaluate(State::Missions::MissionState* mission, std::shared_ptr<bool> alive,
                                          std::size_t slot);
    // Copies a mission's saved progress into its record of GameState.Missions, in place.
    void SyncProgress(std::size_t slot, const State::Missions::MissionState& mission);

    State::GameState* _state = nullptr;
    Data::GameConfig* _config = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
    std::vector<std::unique_ptr<State::Missions::MissionState>> _missions;
};
} // namespace Dravik::Core
