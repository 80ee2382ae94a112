// One ore of a deposit and the share of the deposit's mine rate that produces it.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/ore_data.h"

namespace Dravik::Data
{
class OreYieldData
{
public:
    OreYieldData() = default;
    OreYieldData(OreData* ore, float yield)
        : _ore(ore != nullptr ? ore->AssetName() : std::string(), ore), _yield(yield)
    {
    }

    OreData* Ore() const { return _ore.Get(); }
    float Yield() const { return _yield; }

    void Read(const engine::FieldReader& in)
    {
        in.Ref("_ore", _ore);
        _yield = in.Optional<float>("_yield", 1.0f);
    }

private:
    engine::AssetRef<OreData> _ore;
    float _yield = 1.0f;
};
} // namespace Dravik::Data
