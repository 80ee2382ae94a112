// A deposit that can be bought on the planet: its tier, its ores, where it may stand, and its price and base rate
// (both overwritten from the remote values keyed by the asset's name).
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"
#include "game/data/data_fields.h"
#include "game/data/ore_yield_data.h"

#include <string>
#include <vector>

namespace Dravik::Data
{
class DepositData : public engine::Asset
{
public:
    const std::string& Asset() const { return _asset; }
    float Cost() const { return _cost; }
    int Level() const { return _level; }
    const std::vector<OreYieldData>& Ores() const { return _ores; }
    float Distance() const { return _distance; }
    float Size() const { return _size; }
    // Empty means anywhere in 0 to 360 degrees.
    const std::vector<AngleRange>& AngleRanges() const { return _angleRanges; }
    float BaseMineRate() const { return _baseMineRate; }

    void UpdateCost(float cost) { _cost = cost; }
    void UpdateBaseMineRate(float rate) { _baseMineRate = rate; }

    // For deposits built in code.
    void Set(int level, std::vector<OreYieldData> ores, float distance, float size = 3.0f,
             std::vector<AngleRange> angleRanges = {});

    void Read(const engine::FieldReader& in);

private:
    std::string _asset; // prefab id of the deposit model
    float _cost = 0.0f;
    int _level = 0;
    std::vector<OreYieldData> _ores;
    float _baseMineRate = 0.0f;
    float _size = 3.0f;
    float _distance = 0.0f;
    std::vector<AngleRange> _angleRanges;
};
} // namespace Dravik::Data
