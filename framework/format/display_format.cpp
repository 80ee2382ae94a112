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

// A suffixed text whose rounding carried it to "1000.00": the value belongs to the next suffix up. The
// thresholds alone cannot tell, since the shown digits come from the value's decimal form, not its binary one.
bool ReadsAThousand(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point != std::string::npos && point >= 4;
}

// Row i of the ladder, or the row above when the text would read "1000.00"; -1 above the top row.
std::string LadderText(double number, int significantDigits, std::size_t row, bool& carried)
{
    std::string text = Pattern(kLadder[row].pattern).Format(number, significantDigits);
    carried = ReadsAThousand(text);
    if (carried && row > 0)
    {
        text = Pattern(kLadder[row - 1].pattern).Format(number, significantDigits);
        carried = false;
    }
    return text;
}

std::string FloatLadder(float number, std::string_view lastRow)
{
    for (std::size_t row = 0; row < kLadder.size(); ++row)
    {
        if (number >= static_cast<float>(kLadder[row].threshold))
        {
            bool carried = false;
            std::string text = LadderText(number, kFloatDigits, row, carried);
            // Past "999.99Q" the single-precision ladder has no row left: the letters take over, as for doubles.
            return carried ? DisplayFormat::FormatGiantNumber(number, true) : text;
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
    for (std::size_t row = 0; row < kLadder.size(); ++row)
    {
        if (number >= kLadder[row].threshold)
        {
            bool carried = false;
            std::string text = LadderText(number, kDoubleDigits, row, carried);
            return carried ? FormatGiantNumber(number, true) : text;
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

// Rounds on the value's decimal digits, not by dividing: in binary, 1e27 / 1e25 gives 99.99999999999999, so a
// quotient can land a whole step short. Sixteen digits are all a double holds: the double nearest 1e24 reads as
// 1e24, and 999999.9999999999 stays below a million.
double DisplayFormat::GiantNumberFloored(double number) { return RoundToStep(number, false); }

double DisplayFormat::GiantNumberCeiled(double number) { return RoundToStep(number, true); }

double DisplayFormat::RoundToStep(double number, bool up)
{
    if (!std::isfinite(number) || number == 0.0)
    {
        return number;
    }
    if (number < 0.0)
    {
        return -RoundToStep(-number, !up);
    }
    // One unit of the second decimal of the suffix the number gets: 1 below 1,000, 10 for thousands, 10^4 for
    // millions (at most five digits are kept).
    const int digitCount = IntegerDigits(number);
    const int group = digitCount > 0 ? (digitCount - 1) / 3 : 0;
    const int stepExponent = std::max(0, (group - 1) * 3 + 1);

    char text[64];
    std::snprintf(text, sizeof text, "%.15e", number);
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p)
    {
        if (*p != '.')
        {
            digits.push_back(*p);
        }
    }
    const int exponent = std::atoi(p + 1);
    // The digits worth at least one step, and whether anything is left below them.
    const int keep = exponent + 1 - stepExponent;
    std::string kept = keep > 0 ? digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), digits.size())) : "";
    const std::string rest = keep > 0 ? (static_cast<size_t>(keep) < digits.size() ? digits.substr(keep) : "") : digits;
    if (keep > 0)
    {
        kept.resize(static_cast<size_t>(keep), '0');
    }
    double steps = kept.empty() ? 0.0 : std::strtod(kept.c_str(), nullptr);
    if (up && rest.find_first_not_of('0') != std::string::npos)
    {
        steps += 1.0;
    }
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.0fe%d", steps, stepExponent);
    return std::strtod(rounded, nullptr);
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
            std::string text = pattern.Format(number, kDoubleDigits);
            // A rounded value one unit in the last place below the limit passes the comparison and still reads
            // "1000.00": it takes the next letter.
            if (!ReadsAThousand(text))
            {
                return text;
            }
        }
    }
}

std::string DisplayFormat::FormatNumberAstronautStrength(float number) { return FloatLadder(number, "#.##"); }
} // namespace Dravik::UI
