// Rounding that does not depend on the floating-point environment, and float-to-integer conversions that never
// invoke undefined behaviour.
#pragma once

#include <cstdint>

namespace engine
{
// Round half to even (banker's rounding): 0.5 -> 0, 1.5 -> 2, -2.5 -> -2. NaN and infinities pass through.
float RoundHalfToEven(float value);
double RoundHalfToEven(double value);

// Truncate toward zero, saturating: NaN -> 0, values beyond the range -> the type's min or max.
std::int32_t ToInt32Saturated(float value);
std::int32_t ToInt32Saturated(double value);
std::int64_t ToInt64Saturated(float value);
std::int64_t ToInt64Saturated(double value);
} // namespace engine
