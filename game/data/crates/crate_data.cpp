/*
 * Loads a crate's price, reward ranges and draw tables from its record, and can replace the
 * numeric part with remote values. Read sets the rarity, boosts and astronaut rows, which
 * ApplyRemoteConfigValues leaves alone. Since both write the cost, relics and ranges, whichever
 * runs last decides them.
 */
#include "game/data/crates/crate_data.h"

#include "engine/device/remote_config.h"

namespace Dravik::Data::Crates
{
void CrateData::ApplyRemoteConfigValues(const engine::RemoteConfig& remote)
{
    const std::string& name = Name();
    // Builds each key from the asset name and a suffix, so a crate named "Epic" takes its lower
    // ore bound from "EpicOresMin". Renaming the asset changes every key read here.
    auto whole = [&](const char* suffix) { return remote.GetInt(name + suffix); };
    _cost = whole("Cost");
    _relics = whole("Relics");
    _ores.min = whole("OresMin");
    _ores.max = whole("OresMax");
    _sciencePoints.maxHigh = whole("SPMaxHigh");
    _sciencePoints.maxLow = whole("SPMaxLow");
    _sciencePoints.minHigh = whole("SPMinHigh");
    _sciencePoints.minLow = whole("SPMinLow");
    // The cash percentages are read as whole numbers too.
    _cash.maxHigh = static_cast<float>(whole("CashMaxHigh"));
    _cash.maxLow = static_cast<float>(whole("CashMaxLow"));
    _cash.minHigh = static_cast<float>(whole("CashMinHigh"));
    _cash.minLow = static_cast<float>(whole("CashMinLow"));
}

void CrateData::Read(const engine::FieldReader& in)
{
    _cost = in.Optional<int>("_cost", 0);
    std::string rarity = in.Required<std::string>("_rarity");
    if (rarity == "Common")
    {
        _rarity = RarityType::Common;
    }
    else if (rarity == "Epic")
    {
        _rarity = RarityType::Epic;
    }
    else if (rarity == "Legendary")
    {
        _rarity = RarityType::Legendary;
    }
    else
    {
        in.Fail("_rarity", "must be Common, Epic or Legendary, got \"" + rarity + "\"");
    }
    _relics = in.Optional<int>("_relics", 0);
    // Without the object the current range stays as it is; with it, a missing bound becomes 0, so
    // {"min": 3} yields min 3 and max 0.
    if (in.Has("_ores"))
    {
        engine::FieldReader ores = in.Object("_ores");
        _ores = {ores.Optional<int>("min", 0), ores.Optional<int>("max", 0)};
    }
    if (in.Has("_sciencePoints"))
    {
        engine::FieldReader points = in.Object("_sciencePoints");
        // The values are positional and must follow the member order of SciencePointsRange: low
        // pair first, then high pair.
        _sciencePoints = {points.Optional<int>("minLow", 0), points.Optional<int>("maxLow", 0),
                          points.Optional<int>("minHigh", 0), points.Optional<int>("maxHigh", 0)};
    }
    if (in.Has("_cash"))
    {
        engine::FieldReader cash = in.Object("_cash");
        // A record may give a fractional percentage such as 2.5, which the whole-number remote
        // values cannot express.
        _cash = {cash.Optional<float>("minLow", 0.0f), cash.Optional<float>("maxLow", 0.0f),
                 cash.Optional<float>("minHigh", 0.0f), cash.Optional<float>("maxHigh", 0.0f)};
    }
    in.OptionalList("_boosts", _boosts,
                    [](BoostsQuantities& row, const engine::FieldReader& item)
                    {
                        item.Ref("boost", row.boost);
                        row.quantity = item.Required<int>("quantity");
                    });
    // Row order carries meaning: CrateDataCheck walks the rows from the first and uses each chance
    // to decide whether to step on.
    in.OptionalList(
        "_astronanauts", _astronanauts,
        [](AstronautRarities& row, const engine::FieldReader& item)
        {
            // Must stay in the order of Astronauts::RarityType, because the index is cast to it.
            // This is the five-value astronaut enum, not the three-value crate one, so "Rare" is
            // accepted here though not as the crate's own rarity.
            static constexpr const char* names[] = {"Common", "Rare", "Epic", "Legendary", "SuperLegendary"};
            std::string text = item.Required<std::string>("rarity");
            bool found = false;
            for (int i = 0; i < 5 && !found; ++i)
            {
                if (text == names[i])
                {
                    row.rarity = static_cast<Astronauts::RarityType>(i);
                    found = true;
                }
            }
            if (!found)
            {
                item.Fail("rarity", "is not an astronaut rarity: \"" + text + "\"");
            }
            row.chance = item.Required<float>("chance");
        });
}
} // namespace Dravik::Data::Crates
