// The one formatter of every number the game shows: balances rounded down, prices rounded up, amounts rounded half
// away from zero, with the K..Q suffix ladder and letter suffixes (A..Y, AA..AY, ...) above it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Dravik::UI
{
// A time span in ticks of 100 ns, the game's tick unit.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DisplayFormat
{
public:
    static std::string DisplayCurrency(float currency);
    static std::string DisplayCurrency(double currency);
    static std::string DisplayAmount(float amount);
    static std::string DisplayAmount(std::uint64_t amount);
    static std::string DisplayAmount(double amount);
    static std::string DisplayCost(float cost);
    // Rounded up like the single-precision form, so a price never reads lower than it is.
    static std::string DisplayCost(double cost);
    static std::string DisplayRate(float rate);
    static std::string DisplayPercent(float percent);
    static std::string DisplayCurrencyWithSign(double cost, bool hasAmount);
    static std::string DisplayTime(TimeSpan ts);

    // "m:ss"-style countdown: "[d:][h:]mm:ss"; the hours group is always shown when days are.
    static std::string FormatTimeSpan(TimeSpan ts);
    static std::string FormatNumber(float number);
    static std::string FormatNumber(double number);
    static std::string FormatNumberFloored(double number);
    static std::string FormatNumberCeiled(double number);
    static double GiantNumberFloored(double number);
    static double GiantNumberCeiled(double number);
    // testAgainstFloored: compare with the floored letter limits, for numbers that are not yet rounded (one that
    // two-decimal rounding would carry to "1000.00" moves up a letter); already rounded numbers pass false and
    // are compared with the exact powers of 1,000. Numbers past the last letter, infinity and NaN give a fixed
    // text.
    static std::string FormatGiantNumber(double number, bool testAgainstFloored);
    static std::string FormatNumberAstronautStrength(float number);

private:
    static double RoundToStep(double number, bool up);

    static const char* const _giantNumberStartingNumber;
};
} // namespace Dravik::UI
