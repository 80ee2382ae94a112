// A ship: the factors it brings to every deposit's rates and to the production times.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <string>

namespace Dravik::Data
{
class ShipData : public engine::Asset
{
public:
    // The display name; AssetName() is the asset's own.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    const std::string& Asset() const { return _asset; }
    float MineRate() const { return _mineRate; }
    float ShipSpeed() const { return _shipSpeed; }
    float ShipCargo() const { return _shipCargo; }
    float SmeltTime() const { return _smeltTime; }
    float CraftTime() const { return _craftTime; }

    // For ships built in code.
    void Set(float mineRate, float shipSpeed, float shipCargo, float smeltTime, float craftTime);

    void Read(const engine::FieldReader& in);

private:
    std::string _name;
    std::string _asset;
    float _mineRate = 1.0f;
    float _shipSpeed = 1.0f;
    float _shipCargo = 1.0f;
    float _smeltTime = 1.0f;
    float _craftTime = 1.0f;
};
} // namespace Dravik::Data
