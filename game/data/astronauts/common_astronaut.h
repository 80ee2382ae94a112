// An astronaut of rarity Common with 1 trait(s).
#pragma once

#include "game/data/astronauts/astronaut_data.h"

namespace Dravik::Data::Astronauts
{
class CommonAstronaut final : public AstronautOfKind<1, RarityType::Common>
{
};
} // namespace Dravik::Data::Astronauts
