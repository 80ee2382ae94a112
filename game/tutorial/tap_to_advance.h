// How a typed text advances: a tap anywhere, a tap on the transmission box, or what the step's objective decides.
#pragma once

#include <cstdint>

namespace Dravik::Tutorial
{
enum class TapToAdvance : std::int32_t
{
    Anywhere = 0,
    Transmission = 1,
    Other = 2,
};
} // namespace Dravik::Tutorial
