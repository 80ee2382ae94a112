// A small subset of custom numeric patterns ("#,0", "0,,.00M", "#.##", "0.00", "#.") with fixed invariant
// separators, so a number reads the same on every machine.
#pragma once

#include <string>
#include <string_view>

namespace Dravik::UI
{
struct NumberPattern
{
    int minIntegerDigits = 0; // count of "0" placeholders before the point
    bool grouped = false;     // a comma between integer placeholders: "," every three digits
    int thousandsScale = 0;   // commas right before the point: each divides by 1,000
    int minDecimals = 0;      // "0" placeholders after the point
    int optionalDecimals = 0; // "#" placeholders after the point
    std::string suffix;       // literal text after the digits

    // Parses a pattern of the subset above; characters that are not placeholders, commas or the point are
    // kept as literal suffix text.
    static NumberPattern Parse(std::string_view pattern);

    // Formats the value's decimal form of significantDigits digits (7 for single, 15 for double precision),
    // rounded half away from zero to the shown decimals.
    std::string Format(double value, int significantDigits) const;
};

// Texts shown for numbers that no pattern can show.
inline constexpr std::string_view kInfinityText = "\u221E";
inline constexpr std::string_view kNotANumberText = "NaN";
} // namespace Dravik::UI
