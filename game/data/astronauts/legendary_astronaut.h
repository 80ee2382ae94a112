// An astronaut of rarity Legendary with 3 trait(s).
#pragma once

#include "game/data/astronauts/astronaut_data.h"

namespace Dravik::Data::Astronauts
{
class LegendaryAstronaut final : public AstronautOfKind<3, RarityType::Legendary>
{
};
} // namespace Dravik::Data::Astronauts
