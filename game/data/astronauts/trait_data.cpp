/*
 * Turns a trait record into a Trait value and a strength; the name must match one of three exact
 * spellings, while an omitted strength becomes 1.0, the same as a default-constructed trait.
 */
#include "game/data/astronauts/trait_data.h"

namespace Dravik::Data::Astronauts
{
void TraitData::Read(const engine::FieldReader& in)
{
    std::string trait = in.Required<std::string>("_trait");
    if (trait == "MiningRate")
    {
        _trait = Astronauts::Trait::MiningRate;
    }
    else if (trait == "ShipSpeed")
    {
        _trait = Astronauts::Trait::ShipSpeed;
    }
    else if (trait == "CargoSize")
    {
        _trait = Astronauts::Trait::CargoSize;
    }
    else
    {
        in.Fail("_trait", "must be MiningRate, ShipSpeed or CargoSize, got \"" + trait + "\"");
    }
    _traitStrength = in.Optional<float>("_traitStrength", 1.0f);
}
} // namespace Dravik::Data::Astronauts
