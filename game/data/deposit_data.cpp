/*
 * Fills a deposit from values given in code or from a data record.
 */
#include "game/data/deposit_data.h"

namespace Dravik::Data
{
void DepositData::Set(int level, std::vector<OreYieldData> ores, float distance, float size,
                      std::vector<AngleRange> angleRanges)
{
    // The asset, cost and base mine rate are not touched here and keep their earlier values.
    _level = level;
    _ores = std::move(ores);
    _distance = distance;
    _size = size;
    _angleRanges = std::move(angleRanges);
}

void DepositData::Read(const engine::FieldReader& in)
{
    _asset = in.Optional<std::string>("_asset", {});
    _cost = in.Optional<float>("_cost", 0.0f);
    _level = in.Required<int>("_level");
    in.List("_ores", _ores, [](OreYieldData& row, const engine::FieldReader& item) { row.Read(item); });
    _baseMineRate = in.Optional<float>("_baseMineRate", 0.0f);
    // The same 3 is the default in Set and in the member's initialiser, so the three have to
    // change together.
    _size = in.Optional<float>("_size", 3.0f);
    _distance = in.Required<float>("_distance");
    _angleRanges = Fields::AngleRanges(in, "_angleRanges");
}
} // namespace Dravik::Data
