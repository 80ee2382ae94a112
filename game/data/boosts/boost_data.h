// Base of the boost definitions: the fields every kind shares. The kinds and their effects come with the boost
// system.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <string>

namespace Dravik::Data::Boosts
{
class BoostData : public engine::Asset
{
public:
    const std::string& Image() const { return _image; }
    // The display name; AssetName() is the asset's own.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    virtual std::string Description() const { return _description; }
    float Cost() const { return _cost; }
    float Time() const { return _time; } // seconds; 0 or less is instant

protected:
    BoostData() = default;
    void ReadBoost(const engine::FieldReader& in);

    std::string _image;
    std::string _name;
    std::string _description;
    float _cost = 0.0f;
    float _time = 0.0f;
};
} // namespace Dravik::Data::Boosts
