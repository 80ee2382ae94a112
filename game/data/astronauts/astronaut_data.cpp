/*
 * Fills the part of an astronaut shared by its kinds from a data record, then lets remote values
 * replace the price and the trait strengths. Reading leaves the three rate stats untouched: they
 * are copies, refreshed when UpdateAstronautData passes the trait array to CopyTraits. ApplyRemote
 * therefore ends with that call.
 */
#include "game/data/astronauts/astronaut_data.h"

#include "engine/core/log.h"
#include "engine/device/remote_config.h"

namespace Dravik::Data::Astronauts
{
namespace
{
// The position of a name is cast straight to the enum, so the table must keep RarityType's order:
// "Epic" matches at index 2, which is RarityType::Epic.
RarityType ReadRarity(const engine::FieldReader& in)
{
    static constexpr const char* names[] = {"Common", "Rare", "Epic", "Legendary", "SuperLegendary"};
    std::string text = in.Optional<std::string>("_rarity", "Common");
    for (int i = 0; i < 5; ++i)
    {
        if (text == names[i])
        {
            return static_cast<RarityType>(i);
        }
    }
    in.Fail("_rarity", "must be Common, Rare, Epic, Legendary or SuperLegendary, got \"" + text + "\"");
}
} // namespace

void AstronautData::ReadAstronaut(const engine::FieldReader& in)
{
    _name = in.Required<std::string>("_name");
    _image = in.Optional<std::string>("_image", {});
    _silhouette = in.Optional<std::string>("_silhouette", {});
    _cost = in.Optional<int>("_cost", 0);
    _displayOrderNo = in.Optional<int>("_displayOrderNo", 0);
    _rarity = ReadRarity(in);
}

void AstronautData::CopyTraits(const std::vector<TraitData>& traits)
{
    // A stat whose trait is absent from the list keeps its earlier value, since nothing is reset
    // first.
    for (const Astronauts::TraitData& trait : traits)
    {
        switch (trait.Trait())
        {
        case Trait::MiningRate:
            _miningRate = trait.TraitStrength();
            break;
        case Trait::ShipSpeed:
            _shipSpeed = trait.TraitStrength();
            break;
        case Trait::CargoSize:
            _cargoSize = trait.TraitStrength();
            break;
        }
    }
}

void AstronautData::ApplyRemote(const engine::RemoteConfig& remote, std::vector<TraitData>& traits)
{
    const std::string& name = AssetName();
    _cost = remote.GetInt("CostOf" + name);
    float strength = static_cast<float>(remote.GetDouble("StrengthOf" + name));
    for (Astronauts::TraitData& trait : traits)
    {
        trait.UpdateStrength(strength);
    }
    UpdateAstronautData();
}

void AstronautData::RequireTraits(const engine::FieldReader& in)
{
    // Looks at the raw record because the vector already holds Size default traits from the
    // constructor and cannot show that the list was missing.
    const engine::FieldReader::Json* traits = in.Has("_traitData") ? &in.Raw().at("_traitData") : nullptr;
    if (traits == nullptr || !traits->is_array() || traits->empty())
    {
        throw engine::DataError(in.PathOf("_traitData") + ": an astronaut needs at least one trait");
    }
}

void AstronautData::ValidateTraitSize(std::vector<TraitData>& traits, int size)
{
    if (static_cast<int>(traits.size()) != size)
    {
        engine::Log::Warning("Array size should not be altered");
        // Growing appends default traits (MiningRate at 1.0), while shrinking drops entries from
        // the end.
        traits.resize(static_cast<size_t>(size));
    }
}
} // namespace Dravik::Data::Astronauts
