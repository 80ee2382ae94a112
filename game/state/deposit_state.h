// One deposit of the planet: where it stands, its mining and transport progress, upgrade levels and multipliers.
#pragma once

#include "engine/tween/tween_handle.h"
#include "framework/scheduling/watched.h"
#include "game/state/json_fields.h"
#include "game/state/ore_state.h"
#include "game/state/transport_state.h"

#include <atomic>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Data
{
class DepositData;
} // namespace Dravik::Data

namespace Dravik::State
{
class GameState;

// A flag one thread sets and another clears, which still copies with the record that holds it.
struct AtomicFlag
{
    AtomicFlag(bool on = false) : value(on) {}
    AtomicFlag(const AtomicFlag& other) : value(other.value.load()) {}
    AtomicFlag& operator=(const AtomicFlag& other)
    {
        value = other.value.load();
        return *this;
    }
    AtomicFlag& operator=(bool on)
    {
        value = on;
        return *this;
    }
    operator bool() const { return value.load(); }

    std::atomic<bool> value;
};

class DepositState
{
public:
    static constexpr std::string_view PositionNotFound = "Deposit Position Not Found! Setting Calculated Position: ";

    DepositState() = default;
    // Levels 1, no astronaut, multipliers from the state and its ship, stock and cargo per ore. Without a placement
    // point the position is computed on the deposit's circle (distance × the configuration's distance scale) and
    // the fixed error is logged.
    DepositState(Data::DepositData* type, std::int32_t angle, const GameState& state,
                 std::optional<glm::vec3> placement);

    // n = the yields of Type: n zero ticks, n empty stacks, a new ship with n empty stacks. Levels and
    // multipliers stay. Wakes the sleeping routines first.
    void Initialize();
    // The three multipliers from the state's research factors and its ship, as at creation.
    void ReInitialize(const GameState& state);
    // The stock no longer matches the definition's ores (count or order).
    bool HasDataChanged() const;
    void ResetOnDataChange();

    void OnAfterDeserialize();
    void Write(Json& out) const;
    void Read(const Json& in);

    glm::vec3 Position{0.0f};
    std::int32_t Angle = 0;
    bool Purchased = false;
    // What the mining and transport routines read: writing any of these wakes them (see Watched).
    Corvane::Scheduling::Watched<bool> Active = false;
    TransportState Transport;
    std::vector<std::int64_t> Ticks;
    std::vector<OreState> Mined;
    Corvane::Scheduling::Watched<std::int32_t> MineRateLevel = 1;
    Corvane::Scheduling::Watched<std::int32_t> ShipSpeedLevel = 1;
    Corvane::Scheduling::Watched<std::int32_t> ShipCargoLevel = 1;
    Corvane::Scheduling::Watched<float> MineRateX = 1.0f;
    Corvane::Scheduling::Watched<float> ShipSpeedX = 1.0f;
    Corvane::Scheduling::Watched<float> ShipCargoX = 1.0f;
    Corvane::Scheduling::Watched<std::int32_t> DeployedAstronaut = -1;
    // Set when a deposit boost ends (possibly inside a replay step), cleared by the deposit screen's next frame.
    AtomicFlag overdriveEndTrigger = false;
    std::string _deposit;

    // Not saved.
    Data::DepositData* Type = nullptr;
    engine::TweenHandle tweenReference;
};
} // namespace Dravik::State
