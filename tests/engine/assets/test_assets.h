// Small asset classes shaped like the game's designer data, and a database wired for them.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"

#include <string>
#include <vector>

namespace testing_assets
{
// Ores refer to alloys and alloys to ores, so one of the two has to be declared ahead.
struct AlloyData;

struct OreData : engine::Asset
{
    double price = 0;
    int tier = 0;
    engine::AssetRef<AlloyData> upgrade;
    std::vector<std::string> tags;

    // Registering OreData without a reader function relies on this method; the other types pass a
    // lambda to Register instead.
    void Read(const engine::FieldReader& in)
    {
        price = in.Required<double>("price");
        // A record without a tier gets 1; the member's initial 0 is only what an unread object
        // holds.
        tier = in.Optional<int>("tier", 1);
        // Without the field the reference stays empty, so test it before use.
        in.OptionalRef("upgrade", upgrade);
        tags = in.Optional<std::vector<std::string>>("tags", {});
    }
};

// A plain part of an alloy record, not an asset: it has no name and cannot be looked up.
struct Ingredient
{
    engine::AssetRef<OreData> ore;
    int amount = 0;
};

struct AlloyData : engine::Asset
{
    std::vector<Ingredient> ingredients;
    engine::AssetRef<OreData> best;
    // Unlike the ingredients, these are bare asset names in the data, read as a list of
    // references.
    std::vector<engine::AssetRef<OreData>> sources;
};

struct BoostData : engine::Asset
{
    float duration = 0;
    // Being pure virtual, this makes BoostData abstract: it can be looked up as a type, but only
    // the classes derived from it can be registered and created.
    virtual double Execute(double value) const = 0;
};

struct SpeedBoost : BoostData
{
    float factor = 1;
    // With a factor of 2.5, a value of 10 becomes 25.
    double Execute(double value) const override { return value * factor; }
};

struct PriceBoost : BoostData
{
    int bonus = 0;
    double Execute(double value) const override { return value + bonus; }
};

// Families "ores" (default OreData), "alloys" (default AlloyData) and "boosts" (type tag required).
inline void Wire(engine::AssetDatabase& database)
{
    // The factory belongs to the database, so the types registered here are known to this one
    // only. Calling Wire twice on one database throws on the first repeated type.
    engine::AssetFactory& factory = database.Factory();
    factory.Register<OreData>("OreData");
    factory.Register<AlloyData>("AlloyData",
                                [](AlloyData& alloy, const engine::FieldReader& in)
                                {
                                    in.List("ingredients", alloy.ingredients,
                                            [](Ingredient& ingredient, const engine::FieldReader& item)
                                            {
                                                // Runs once for each element with a reader for that
                                                // element, so an error carries the element's index
                                                // in its path.
                                                item.Ref("ore", ingredient.ore);
                                                ingredient.amount = item.Required<int>("amount");
                                            });
                                    in.Ref("best", alloy.best);
                                    in.RefList("sources", alloy.sources);
                                });
    factory.Register<SpeedBoost>("SpeedBoost",
                                 [](SpeedBoost& boost, const engine::FieldReader& in)
                                 {
                                     // The duration belongs to the base class, but each boost
                                     // reads it itself, so a new boost type must do the same.
                                     boost.duration = in.Required<float>("duration");
                                     boost.factor = in.Required<float>("factor");
                                 });
    factory.Register<PriceBoost>("PriceBoost",
                                 [](PriceBoost& boost, const engine::FieldReader& in)
                                 {
                                     boost.duration = in.Required<float>("duration");
                                     boost.bonus = in.Required<int>("bonus");
                                 });
    database.AddFamily("ores", "OreData");
    database.AddFamily("alloys", "AlloyData");
    // With no default type, a boost record lacking its "type" field stops the load, as BoostData
    // itself could not be created.
    database.AddFamily("boosts");
}
} // namespace testing_assets
