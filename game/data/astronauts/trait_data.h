// One trait of an astronaut and its strength.
#pragma once

#include "engine/assets/field_reader.h"
#include "game/data/astronauts/trait.h"

namespace Dravik::Data::Astronauts
{
// A value pair that the astronaut copies into its stats, so changing a strength here shows there
// after the next UpdateAstronautData.
class TraitData
{
public:
    TraitData() = default;
    TraitData(Astronauts::Trait trait, float strength) : _trait(trait), _traitStrength(strength) {}

    // The method hides the enum's name inside the class, hence the qualified Astronauts::Trait.
    Astronauts::Trait Trait() const { return _trait; }
    float TraitStrength() const { return _traitStrength; }
    void UpdateStrength(float strength) { _traitStrength = strength; }

    void Read(const engine::FieldReader& in);

private:
    Astronauts::Trait _trait = Astronauts::Trait::MiningRate;
    float _traitStrength = 1.0f;
};
} // namespace Dravik::Data::Astronauts
