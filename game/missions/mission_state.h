// One of the player's three missions: its definition (saved as a "MID" reference), the objective's progress and
// whether it was completed and claimed.
#pragma once

#include "game/missions/objectives/i_objective.h"

#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Data::Missions
{
class MissionData;
} // namespace Dravik::Data::Missions

namespace Dravik::State::Missions
{
class MissionState
{
public:
    using Json = nlohmann::ordered_json;

    MissionState() = default;
    // A fresh mission: the objective's own progress state, not completed, not claimed.
    explicit MissionState(Data::Missions::MissionData* definition);
    ~MissionState();
    MissionState(const MissionState&) = delete;
    MissionState& operator=(const MissionState&) = delete;

    // Open: neither recorded as completed nor met by its objective.
    bool Active() const;
    // Pays the reward once; false when not completed or already claimed.
    bool Claim();
    void Reset();
    void Dispose();
    const std::string& GetMIDString() const { return _mission; }
    const std::string& GetAnalyticsStringId() const { return _mission; }

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    void Write(Json& out) const;
    // The objective is made only from the ten known progress states; any other saved type leaves it empty
    // (the mission system then replaces the mission).
    void Read(const Json& in);

    // The progress state of the given saved type name, or null when it is none of the ten.
    static std::unique_ptr<IObjective> CreateObjectiveState(std::string_view typeName);

    bool Completed = false;
    bool Claimed = false;
    Data::Missions::MissionData* Mission = nullptr; // not saved
    std::unique_ptr<IObjective> Objective;
    std::string _mission;

    // Not saved: whether the objective was initialized (subscribed), and a token the evaluation routine holds so
    // that it ends when the mission is replaced.
    bool Initialized = false;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
} // namespace Dravik::State::Missions
