// Astronaut rarities, lowest first.
#pragma once

namespace Dravik::Data::Astronauts
{
enum class RarityType
{
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
    SuperLegendary = 4,
};
} // namespace Dravik::Data::Astronauts
