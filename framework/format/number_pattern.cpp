/*
 * Parses a small number-pattern language and formats doubles with it. Parse reduces the pattern to
 * counts and flags plus a literal suffix; Format then works on a string of decimal digits, where
 * scaling by thousands only shifts the exponent and rounding is a carry through the digits. The
 * sign, grouping and suffix are added once the rounded digits are known.
 */
#include "framework/format/number_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Dravik::UI
{
NumberPattern NumberPattern::Parse(std::string_view pattern)
{
    NumberPattern result;
    size_t i = 0;
    while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#' || pattern[i] == ','))
    {
        ++i;
    }
    // Commas at the end of the integer part each divide by 1,000, while commas further left turn
    // on grouping: "0,,.00M" scales by a million, "#,0" only groups.
    size_t integerEnd = i;
    while (integerEnd > 0 && pattern[integerEnd - 1] == ',')
    {
        ++result.thousandsScale;
        --integerEnd;
    }
    for (size_t k = 0; k < integerEnd; ++k)
    {
        if (pattern[k] == '0')
        {
            ++result.minIntegerDigits;
        }
        else if (pattern[k] == ',')
        {
            result.grouped = true;
        }
    }
    if (i < pattern.size() && pattern[i] == '.')
    {
        ++i;
        while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'))
        {
            // Once a '#' has been seen, later zeros count as optional too, so required decimals
            // always come first.
            if (pattern[i] == '0' && result.optionalDecimals == 0)
            {
                ++result.minDecimals;
            }
            else
            {
                ++result.optionalDecimals;
            }
            ++i;
        }
    }
    result.suffix = std::string(pattern.substr(i));
    return result;
}

namespace
{
// Adds one to a decimal digit string, growing it on carry ("999" -> "1000", "" -> "1").
void Increment(std::string& digits)
{
    for (size_t k = digits.size(); k-- > 0;)
    {
        if (digits[k] != '9')
        {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
}
} // namespace

std::string NumberPattern::Format(double value, int significantDigits) const
{
    if (std::isnan(value))
    {
        return std::string(kNotANumberText);
    }
    if (std::isinf(value))
    {
        return (value < 0 ? "-" : "") + std::string(kInfinityText);
    }
    const bool negative = std::signbit(value);

    // The decimal form first, then rounding on its digits: the shown text depends on that form, not on the
    // binary value (1.005 in single precision reads "1.01" with two decimals).
    char buffer[64];
    // One digit stands before the point, so a precision of one less yields exactly
    // significantDigits digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
    {
        if (*p != '.')
        {
            digits.push_back(*p);
        }
    }
    int exponent = std::atoi(p + 1) - 3 * thousandsScale;

    // Keep the digits down to the last shown decimal: the kept string is the value times 10^maxDecimals.
    const int maxDecimals = minDecimals + optionalDecimals;
    // For 1234567 with "0,,.00M" the exponent drops from 6 to 0, so three digits are kept: "123".
    // The next digit, 4, does not round up, and the text becomes "1.23M".
    const int keep = exponent + 1 + maxDecimals;
    std::string kept;
    bool roundUp = false;
    // The first digit lies just past the last shown decimal, so it alone decides: 0.005 with two
    // decimals rounds up to 0.01. A negative count means the value is too small to round up and
    // becomes zero.
    if (keep == 0)
    {
        roundUp = digits[0] >= '5';
    }
    else if (keep > 0)
    {
        kept = digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), digits.size()));
        kept.resize(static_cast<size_t>(keep), '0');
        roundUp = static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5';
    }
    if (roundUp)
    {
        Increment(kept);
    }

    std::string integerDigits;
    std::string fraction;
    if (kept.size() <= static_cast<size_t>(maxDecimals))
    {
        fraction = std::string(static_cast<size_t>(maxDecimals) - kept.size(), '0') + kept;
    }
    else
    {
        integerDigits = kept.substr(0, kept.size() - static_cast<size_t>(maxDecimals));
        fraction = kept.substr(kept.size() - static_cast<size_t>(maxDecimals));
    }
    const size_t firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits.erase(0, firstNonZero == std::string::npos ? integerDigits.size() : firstNonZero);
    // Only optional decimals are trimmed: with "#.##", 1.50 shows as "1.5" and 2.00 as "2",
    // without a point.
    while (fraction.size() > static_cast<size_t>(minDecimals) && fraction.back() == '0')
    {
        fraction.pop_back();
    }
    // Tested after rounding, so that -0.001 with two decimals shows as "0.00" without a minus
    // sign.
    const bool isZero = integerDigits.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (integerDigits.size() < static_cast<size_t>(minIntegerDigits))
    {
        integerDigits.insert(0, static_cast<size_t>(minIntegerDigits) - integerDigits.size(), '0');
    }
    if (grouped)
    {
        // Working from the right keeps the remaining positions valid after each insertion: 1234567
        // becomes "1234,567", then "1,234,567".
        for (size_t k = integerDigits.size(); k > 3; k -= 3)
        {
            integerDigits.insert(k - 3, 1, ',');
        }
    }

    std::string text;
    if (negative && !isZero)
    {
        text.push_back('-');
    }
    text += integerDigits;
    if (!fraction.empty())
    {
        text.push_back('.');
        text += fraction;
    }
    text += suffix;
    return text;
}
} // namespace Dravik::UI
