// An astronaut of rarity SuperLegendary with 3 trait(s).
#pragma once

#include "game/data/astronauts/astronaut_data.h"

namespace Dravik::Data::Astronauts
{
class SuperLegendaryAstronaut final : public AstronautOfKind<3, RarityType::SuperLegendary>
{
};
} // namespace Dravik::Data::Astronauts
