// An astronaut of rarity Rare with 2 trait(s).
#pragma once

#include "game/data/astronauts/astronaut_data.h"

namespace Dravik::Data::Astronauts
{
class RareAstronaut final : public AstronautOfKind<2, RarityType::Rare>
{
};
} // namespace Dravik::Data::Astronauts
