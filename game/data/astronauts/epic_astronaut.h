// An astronaut of rarity Epic with 3 trait(s).
#pragma once

#include "game/data/astronauts/astronaut_data.h"

namespace Dravik::Data::Astronauts
{
class EpicAstronaut final : public AstronautOfKind<3, RarityType::Epic>
{
};
} // namespace Dravik::Data::Astronauts
