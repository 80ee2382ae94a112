// The deposit rate an astronaut trait multiplies.
#pragma once

namespace Dravik::Data::Astronauts
{
enum class Trait
{
    MiningRate = 0,
    ShipSpeed = 1,
    CargoSize = 2,
};
} // namespace Dravik::Data::Astronauts
