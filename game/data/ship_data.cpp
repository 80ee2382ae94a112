/*
 * Fills a ship's factors from code or from a record.
 */
#include "game/data/ship_data.h"

namespace Dravik::Data
{
// All five parameters are floats, so swapped arguments still compile; keep the order in step with
// the callers.
void ShipData::Set(float mineRate, float shipSpeed, float shipCargo, float smeltTime, float craftTime)
{
    _mineRate = mineRate;
    _shipSpeed = shipSpeed;
    _shipCargo = shipCargo;
    _smeltTime = smeltTime;
    _craftTime = craftTime;
}

void ShipData::Read(const engine::FieldReader& in)
{
    _name = in.Required<std::string>("_name");
    _asset = in.Optional<std::string>("_asset", {});
    // An absent factor reads as 1, so a record that gives only _shipSpeed leaves the other four
    // neutral.
    _mineRate = in.Optional<float>("_mineRate", 1.0f);
    _shipSpeed = in.Optional<float>("_shipSpeed", 1.0f);
    _shipCargo = in.Optional<float>("_shipCargo", 1.0f);
    _smeltTime = in.Optional<float>("_smeltTime", 1.0f);
    _craftTime = in.Optional<float>("_craftTime", 1.0f);
}
} // namespace Dravik::Data
