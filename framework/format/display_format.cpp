#include "framework/format/display_format.h"

#include "framework/format/number_pattern.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Dravik::UI
{
const char* const DisplayFormat::_giantNumberStartingNumber = "999995000000000000000";

namespace
{
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Nearest doubles of 10^n, read from their decimal text so that every entry is correctly rounded.
const std::array<double, 309>& PowersOfTen()
{
    static const std::array<double, 309> table = []
    {
        std::array<double, 309> powers{};
        for (size_t n = 0; n < powers.size(); ++n)
        {
            char text[32];
            std::snprintf(text, sizeof text, "1e%zu", n);
            powers[n] = std::strtod(text, nullptr);
        }
        return powers;
    }();
    return table;
}

// Count of integer digits, from the exact decimal expansion (log10 rounds 999999.9999999999 up to 6 and has no
// answer for 0). Zero and numbers below 1 count as 0 digits.
int IntegerDigits(double number)
{
    const double magnitude = std::fabs(number);
    if (!(magnitude >= 1.0) || std::isinf(magnitude))
    {
        return 0;
    }
    // Forty digits cannot all be nines for a double below a power of ten, so the exponent never carries.
    char text[64];
    std::snprintf(text, sizeof text, "%.40e", magnitude);
    const char* e = text;
    while (*e != 'e')
    {
        ++e;
    }
    return std::atoi(e + 1) + 1;
}

// One unit of the second decimal of the suffix the number gets: 1 below 1,000, 10 for thousands, 10^4 for millions.
double RoundingStep(double number)
{
    const int digits = IntegerDigits(number);
    const int group = digits > 0 ? (digits - 1) / 3 : 0;
    const int exponent = std::max(0, (group - 1) * 3 + 1);
    return PowersOfTen()[static_cast<size_t>(std::min(exponent, 308))];
}

struct LadderRow
{
    double threshold;
    std::string_view pattern;
};

constexpr std::array<LadderRow, 6> kLadder = {{
    {9.99995e17, "0,,,,,,.00Q"},
    {9.99995e14, "0,,,,,.00q"},
    {9.99995e11, "0,,,,.00T"},
    {9.99995e8, "0,,,.00B"},
    {999995.0, "0,,.00M"},
    {1000.0, "0,.00K"},
}};

const NumberPattern& Pattern(std::string_view text)
{
    // The ladder uses a handful of fixed patterns; parse each once.
    static const std::array<NumberPattern, 6> ladder = []
    {
        std::array<NumberPattern, 6> parsed;
        for (size_t i = 0; i < kLadder.size(); ++i)
        {
            parsed[i] = NumberPattern::Parse(kLadder[i].pattern);
        }
        return parsed;
    }();
    for (size_t i = 0; i < kLadder.size(); ++i)
    {
        if (kLadder[i].pattern == text)
        {
            return ladder[i];
        }
    }
    static const NumberPattern grouped = NumberPattern::Parse("#,0");
    static const NumberPattern strength = NumberPattern::Parse("#.##");
    return text == "#.##" ? strength : grouped;
}

std::string FloatLadder(float number, std::string_view lastRow)
{
    for (const LadderRow& row : kLadder)
    {
        if (number >= static_cast<float>(row.threshold))
        {
            return Pattern(row.pattern).Format(number, kFloatDigits);
        }
    }
    return Pattern(lastRow).Format(number, kFloatDigits);
}

double ParseDouble(const char* text) { return std::strtod(text, nullptr); }
} // namespace

std::string DisplayFormat::DisplayCurrency(float currency)
{
    return FormatNumberFloored(static_cast<double>(currency));
}

std::string DisplayFormat::DisplayCurrency(double currency) { return FormatNumberFloored(currency); }

std::string DisplayFormat::DisplayAmount(float amount) { return FormatNumber(amount); }

std::string DisplayFormat::DisplayAmount(std::uint64_t amount)
{
    return FormatNumber(static_cast<float>(static_cast<double>(amount)));
}

std::string DisplayFormat::DisplayAmount(double amount) { return FormatNumber(amount); }

std::string DisplayFormat::DisplayCost(float cost) { return FormatNumberCeiled(static_cast<double>(cost)); }

std::string DisplayFormat::DisplayCost(double cost) { return FormatNumberCeiled(cost); }

std::string DisplayFormat::DisplayRate(float rate)
{
    static const NumberPattern pattern = NumberPattern::Parse("0.00/S");
    return pattern.Format(rate, kFloatDigits);
}

std::string DisplayFormat::DisplayPercent(float percent)
{
    static const NumberPattern pattern = NumberPattern::Parse("#.%");
    return pattern.Format(percent * 100.0f, kFloatDigits);
}

std::string DisplayFormat::DisplayCurrencyWithSign(double cost, bool hasAmount)
{
    return std::string("<color=#") + (hasAmount ? "1EBB76FF" : "FF0000FF") + ">$ </color>" + FormatNumber(cost);
}

std::string DisplayFormat::DisplayTime(TimeSpan ts) { return FormatTimeSpan(ts); }

std::string DisplayFormat::FormatTimeSpan(TimeSpan ts)
{
    if (ts.count() < 0)
    {
        return "00:00";
    }
    const auto totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(ts).count();
    const long long days = totalSeconds / 86400;
    const long long hours = totalSeconds / 3600 % 24;
    const long long minutes = totalSeconds / 60 % 60;
    const long long seconds = totalSeconds % 60;
    char text[64];
    if (days > 0)
    {
        // With days shown the hours group stays, or "1:05:03" would read as one hour.
        std::snprintf(text, sizeof text, "%lld:%lld:%02lld:%02lld", days, hours, minutes, seconds);
    }
    else if (hours > 0)
    {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
    }
    else
    {
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    }
    return text;
}

std::string DisplayFormat::FormatNumber(float number) { return FloatLadder(number, "#,0"); }

std::string DisplayFormat::FormatNumber(double number)
{
    if (std::isnan(number) || number >= ParseDouble(_giantNumberStartingNumber))
    {
        return FormatGiantNumber(number, true);
    }
    for (const LadderRow& row : kLadder)
    {
        if (number >= row.threshold)
        {
            return Pattern(row.pattern).Format(number, kDoubleDigits);
        }
    }
    return Pattern("#,0").Format(number, kDoubleDigits);
}

std::string DisplayFormat::FormatNumberFloored(double number)
{
    const double floored = GiantNumberFloored(number);
    // Letters only from an exact 1e21: a floored 9.9999e20 is "999.99Q", never "1.00A".
    if (number >= GiantNumberCeiled(ParseDouble(_giantNumberStartingNumber)))
    {
        return FormatGiantNumber(floored, false);
    }
    return FormatNumber(floored);
}

std::string DisplayFormat::FormatNumberCeiled(double number)
{
    const double ceiled = GiantNumberCeiled(number);
    if (number >= GiantNumberCeiled(ParseDouble(_giantNumberStartingNumber)))
    {
        return FormatGiantNumber(ceiled, false);
    }
    return FormatNumber(ceiled);
}

double DisplayFormat::GiantNumberFloored(double number)
{
    const double step = RoundingStep(number);
    return step * std::floor(number / step);
}

double DisplayFormat::GiantNumberCeiled(double number)
{
    const double step = RoundingStep(number);
    return step * std::ceil(number / step);
}

std::string DisplayFormat::FormatGiantNumber(double number, bool testAgainstFloored)
{
    if (std::isnan(number))
    {
        return std::string(kNotANumberText);
    }
    // Step k shows number / 10^(21 + 3k) with the letters "A".."Y", then "AA".."AY", "AAA"..; its limit is
    // 9.99995 * 10^(23 + 3k). Once the limit no longer fits a double there is no letter left.
    for (int k = 0;; ++k)
    {
        const int limitExponent = 23 + 3 * k;
        char limitText[32];
        std::snprintf(limitText, sizeof limitText, "999995e%d", limitExponent - 5);
        const double limit = ParseDouble(limitText);
        if (std::isinf(limit))
        {
            return std::string(kInfinityText);
        }
        const bool fits = testAgainstFloored ? number < GiantNumberFloored(limit) : number < GiantNumberCeiled(limit);
        if (fits)
        {
            NumberPattern pattern;
            pattern.minIntegerDigits = 1;
            pattern.thousandsScale = 7 + k;
            pattern.minDecimals = 2;
            pattern.suffix = std::string(static_cast<size_t>(k / 25), 'A');
            pattern.suffix.push_back(static_cast<char>('A' + k % 25));
            return pattern.Format(number, kDoubleDigits);
        }
    }
}

std::string DisplayFormat::FormatNumberAstronautStrength(float number) { return FloatLadder(number, "#.##"); }
} // namespace Dravik::UI
