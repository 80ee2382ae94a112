/*
 * Builds, repairs and saves one deposit. Ticks, Mined and the transport's cargo are parallel lists
 * with one entry per ore of the definition, and Initialize is what lines them up. Reading only
 * restores what was saved and resolves Type; ResetOnDataChange is the separate step that compares
 * the lists with the definition and starts them afresh if they differ.
 */
#include "game/state/deposit_state.h"

#include "engine/core/log.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/deposit_data.h"
#include "game/data/ship_data.h"
#include "game/state/game_state.h"
#include "game/state/saved_reference.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace Dravik::State
{
namespace
{
// JsonFields fills a plain variable, so the value goes through a local copy. The copy starts from
// the current value, so a key that leaves it untouched writes the same value back.
template <class T> void ReadWatched(const Json& in, const char* key, Corvane::Scheduling::Watched<T>& field)
{
    T value = field;
    JsonFields::Read(in, key, value);
    field = value;
}
} // namespace

DepositState::DepositState(Data::DepositData* type, std::int32_t angle, const GameState& state,
                           std::optional<glm::vec3> placement)
    : Angle(angle), Type(type)
{
    // Type is already set by the initializer list, which Initialize needs to size the ore lists.
    // The multipliers depend only on the state and its ship.
    ReInitialize(state);
    Initialize();
    _deposit = SavedReference::Write(type, "DID");
    // A given point wins over the calculated one; Angle is still stored but does not affect
    // Position then.
    if (placement)
    {
        Position = *placement;
        return;
    }
    const auto* config = Corvane::Services::ServiceLocator::Instance().Resolve<Data::GameConfig>();
    const float scale = config != nullptr ? config->DistanceScale() : 1.0f;
    const float distance = (type != nullptr ? type->Distance() : 0.0f) * scale;
    const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> / 180.0f;
    // The circle lies in the XZ plane around the origin: distance 10 at 90 degrees gives about (0,
    // 0, 10). Without a type the distance is 0 and the deposit lands on the origin.
    Position = glm::vec3(distance * std::cos(radians), 0.0f, distance * std::sin(radians));
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", Position.x, Position.y, Position.z);
    engine::Log::Error(std::string(PositionNotFound) + text);
}

void DepositState::Initialize()
{
    Corvane::Scheduling::WakeSleepers();
    Ticks.clear();
    Mined.clear();
    Transport = TransportState();
    // With no definition the three lists stay empty, a state HasDataChanged accepts as matching.
    if (Type == nullptr)
    {
        return;
    }
    // Index i means the same ore in all three lists, so they grow together; two yields give Ticks
    // {0, 0} and two empty stacks in each of the others.
    for (const Data::OreYieldData& yield : Type->Ores())
    {
        Ticks.push_back(0);
        Mined.emplace_back(yield.Ore());
        Transport.Ores.emplace_back(yield.Ore());
    }
}

void DepositState::ReInitialize(const GameState& state)
{
    const Data::ShipData* ship = state.Ship;
    // Computed from the state's factors each time, not from the old product, so repeated calls do
    // not compound: 1.5 from the state and 2 from the ship give 3 every time.
    MineRateX = state.DepositMineRate * (ship != nullptr ? ship->MineRate() : 1.0f);
    ShipSpeedX = state.DepositShipSpeed * (ship != nullptr ? ship->ShipSpeed() : 1.0f);
    ShipCargoX = state.DepositShipCargo * (ship != nullptr ? ship->ShipCargo() : 1.0f);
}

bool DepositState::HasDataChanged() const
{
    if (Type == nullptr)
    {
        return !Mined.empty();
    }
    const std::vector<Data::OreYieldData>& yields = Type->Ores();
    if (Mined.size() != yields.size())
    {
        return true;
    }
    for (std::size_t i = 0; i < yields.size(); ++i)
    {
        // Compared by position, so the same ores in another order also count as a change, because
        // progress is kept by index.
        if (Mined[i].Ore != yields[i].Ore())
        {
            return true;
        }
    }
    // Ticks and cargo run parallel to the stock; a save where they do not is as unusable as a changed ore list.
    return Ticks.size() != yields.size() || Transport.Ores.size() != yields.size();
}

void DepositState::ResetOnDataChange()
{
    if (HasDataChanged())
    {
        // The whole progress is dropped, matching ores included; levels, multipliers and position
        // survive.
        Initialize();
    }
}

void DepositState::OnAfterDeserialize()
{
    // Without a serializer Type keeps its value, so the record can still be read.
    if (SavedReference::Serializer() != nullptr)
    {
        Type = SavedReference::Resolve<Data::DepositData>(_deposit);
    }
}

void DepositState::Write(Json& out) const
{
    out["Position"] = JsonFields::Vector3(Position);
    out["Angle"] = Angle;
    out["Purchased"] = Purchased;
    out["Active"] = Active.Get();
    Json transport = Json::object();
    Transport.Write(transport);
    out["Transport"] = std::move(transport);
    out["Ticks"] = JsonFields::List(Ticks);
    Json mined = Json::array();
    for (const OreState& ore : Mined)
    {
        Json record = Json::object();
        ore.Write(record);
        mined.push_back(std::move(record));
    }
    out["Mined"] = std::move(mined);
    out["MineRateLevel"] = MineRateLevel.Get();
    out["ShipSpeedLevel"] = ShipSpeedLevel.Get();
    out["ShipCargoLevel"] = ShipCargoLevel.Get();
    out["MineRateX"] = JsonFields::Float(MineRateX.Get());
    out["ShipSpeedX"] = JsonFields::Float(ShipSpeedX.Get());
    out["ShipCargoX"] = JsonFields::Float(ShipCargoX.Get());
    out["DeployedAstronaut"] = DeployedAstronaut.Get();
    out["overdriveEndTrigger"] = static_cast<bool>(overdriveEndTrigger);
    out["_deposit"] = _deposit;
}

void DepositState::Read(const Json& in)
{
    JsonFields::Read(in, "Position", Position);
    JsonFields::Read(in, "Angle", Angle);
    JsonFields::Read(in, "Purchased", Purchased);
    ReadWatched(in, "Active", Active);
    if (const Json* transport = JsonFields::Object(in, "Transport"))
    {
        Transport.Read(*transport);
    }
    JsonFields::Read(in, "Ticks", Ticks);
    if (const Json* mined = JsonFields::Array(in, "Mined"))
    {
        // Cleared only when the save has the list; the saved records then replace the old stacks
        // instead of following them.
        Mined.clear();
        for (const Json& record : *mined)
        {
            Mined.emplace_back().Read(record);
        }
    }
    ReadWatched(in, "MineRateLevel", MineRateLevel);
    ReadWatched(in, "ShipSpeedLevel", ShipSpeedLevel);
    ReadWatched(in, "ShipCargoLevel", ShipCargoLevel);
    ReadWatched(in, "MineRateX", MineRateX);
    ReadWatched(in, "ShipSpeedX", ShipSpeedX);
    ReadWatched(in, "ShipCargoX", ShipCargoX);
    ReadWatched(in, "DeployedAstronaut", DeployedAstronaut);
    bool overdriveEnded = false;
    JsonFields::Read(in, "overdriveEndTrigger", overdriveEnded);
    overdriveEndTrigger = overdriveEnded;
    JsonFields::Read(in, "_deposit", _deposit);
    // Needs _deposit, so it comes after the last field is read.
    OnAfterDeserialize();
}
} // namespace Dravik::State
