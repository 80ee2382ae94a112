// A planet of the run: its look, the relics granted on arrival and the base of its resource value multiplier.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <string>

namespace Dravik::Data
{
class PlanetData : public engine::Asset
{
public:
    // The display name; AssetName() is the asset's own.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    const std::string& Image() const { return _image; }
    const std::string& Asset() const { return _asset; }
    int Relics() const { return _relics; }
    int ResourcesMultiplier() const { return _resourcesMultiplier; }

    void Read(const engine::FieldReader& in);

private:
    std::string _name;
    std::string _image;
    std::string _asset;
    int _relics = 0;
    int _resourcesMultiplier = 2;
};
} // namespace Dravik::Data
