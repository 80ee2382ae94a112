/*
 * Pins down how amounts, prices, rates and times are turned into short display text. Tables of
 * deferred calls give exact expected strings, first for typical values and then for the bands
 * around a change of suffix. A sweep over the powers of 1,000 then reads suffixed texts back into
 * numbers and compares them with the value that was formatted. The direction of rounding is the
 * central rule: balances round down, prices round up and plain amounts go to the nearest shown
 * digit.
 */
#include "framework/format/display_format.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Dravik::UI::DisplayFormat;
using Dravik::UI::TimeSpan;
using namespace std::chrono_literals;

// The call is stored and not its result, so formatting runs inside the loop of Walk, where the
// case name is already on the trace.
struct FormatCase
{
    std::string name;
    std::function<std::string()> format;
    std::string expected;
};

// Uses EXPECT and not ASSERT, so a wrong row doesn't hide the rows after it.
void Walk(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format(), c.expected);
    }
}

TEST(DisplayFormatTest, WorkedExamplesReadAsTheGameShowsThem)
{
    // Letters start at A for 1e21 and climb one per factor of 1,000. There are 25 of them, A to Y,
    // after which another leading A is added. For 1.5e96, (96 - 21) / 3 = 25, one past Y, which
    // gives AA. For 1.5e303 the step is 94 = 3 * 25 + 19, which gives three A's and then T. The
    // same 999999 reads 999.99K as a balance, but 1.00M as an amount, because 999.999 rounds to
    // 1000.00.
    Walk({
        {"DisplayCurrency(1234.567) floors", [] { return DisplayFormat::DisplayCurrency(1234.567); }, "1.23K"},
        {"DisplayCost(1234.567f) ceils", [] { return DisplayFormat::DisplayCost(1234.567f); }, "1.24K"},
        {"DisplayAmount(1234.567) rounds", [] { return DisplayFormat::DisplayAmount(1234.567); }, "1.23K"},
        {"DisplayCurrency(999999)", [] { return DisplayFormat::DisplayCurrency(999999.0); }, "999.99K"},
        {"DisplayAmount(999999.0)", [] { return DisplayFormat::DisplayAmount(999999.0); }, "1.00M"},
        {"DisplayAmount(999.5) groups", [] { return DisplayFormat::DisplayAmount(999.5); }, "1,000"},
        {"DisplayCurrency(999.5)", [] { return DisplayFormat::DisplayCurrency(999.5); }, "999"},
        {"DisplayCurrency(0)", [] { return DisplayFormat::DisplayCurrency(0.0); }, "0"},
        {"DisplayCurrency(1.5e21)", [] { return DisplayFormat::DisplayCurrency(1.5e21); }, "1.50A"},
        {"DisplayAmount(2.5e24)", [] { return DisplayFormat::DisplayAmount(2.5e24); }, "2.50B"},
        {"DisplayAmount(1.5e96)", [] { return DisplayFormat::DisplayAmount(1.5e96); }, "1.50AA"},
        {"DisplayAmount(2.5e99)", [] { return DisplayFormat::DisplayAmount(2.5e99); }, "2.50AB"},
        {"DisplayAmount(1.5e303)", [] { return DisplayFormat::DisplayAmount(1.5e303); }, "1.50AAAT"},
        {"DisplayCost(1.5e21f)", [] { return DisplayFormat::DisplayCost(1.5e21f); }, "1.50A"},
        // Mended: the search honours its flag, so the unrounded value moves up a letter.
        {"FormatNumber(9.99996e23)", [] { return DisplayFormat::FormatNumber(9.99996e23); }, "1.00B"},
        {"strength 1.5", [] { return DisplayFormat::FormatNumberAstronautStrength(1.5f); }, "1.5"},
        {"strength 2", [] { return DisplayFormat::FormatNumberAstronautStrength(2.0f); }, "2"},
        {"strength 0.5", [] { return DisplayFormat::FormatNumberAstronautStrength(0.5f); }, ".5"},
        {"strength 1500", [] { return DisplayFormat::FormatNumberAstronautStrength(1500.0f); }, "1.50K"},
        {"DisplayRate(1.5f)", [] { return DisplayFormat::DisplayRate(1.5f); }, "1.50/S"},
        {"DisplayPercent(0.25f)", [] { return DisplayFormat::DisplayPercent(0.25f); }, "25%"},
        {"DisplayPercent(0.004f)", [] { return DisplayFormat::DisplayPercent(0.004f); }, "%"},
        {"DisplayCurrencyWithSign(1500, true)", [] { return DisplayFormat::DisplayCurrencyWithSign(1500, true); },
         "<color=#1EBB76FF>$ </color>1.50K"},
        {"DisplayCurrencyWithSign(1500, false)", [] { return DisplayFormat::DisplayCurrencyWithSign(1500, false); },
         "<color=#FF0000FF>$ </color>1.50K"},
        {"DisplayTime 65 s", [] { return DisplayFormat::DisplayTime(65s); }, "01:05"},
        {"DisplayTime 3661 s", [] { return DisplayFormat::DisplayTime(3661s); }, "1:01:01"},
        {"DisplayTime 1d 2h 5m 3s", [] { return DisplayFormat::DisplayTime(24h + 2h + 5min + 3s); }, "1:2:05:03"},
        // Mended: with days shown the hours group stays.
        {"DisplayTime 1d 0h 5m 3s", [] { return DisplayFormat::DisplayTime(24h + 5min + 3s); }, "1:0:05:03"},
        {"DisplayTime negative", [] { return DisplayFormat::DisplayTime(TimeSpan{-1}); }, "00:00"},
        {"DisplayTime 0.4 s", [] { return DisplayFormat::DisplayTime(400ms); }, "00:00"},
    });
}

TEST(DisplayFormatTest, LadderSwitchesWhereTwoDecimalRoundingWouldShowAThousand)
{
    // The suffix has to be chosen after rounding. 999994 is 999.994K and rounds to 999.99K, while
    // 999995 is 999.995K and would read 1000.00K, so it moves to 1.00M. The single-precision 1.005
    // is stored slightly below 1.005, so it reads 1.01 only if it is first taken to its seven
    // significant digits. AY is step 49 = 25 + 24, and AAA is the step right after it.
    Walk({
        {"999.49 whole", [] { return DisplayFormat::DisplayAmount(999.49); }, "999"},
        {"999994 stays K", [] { return DisplayFormat::DisplayAmount(999994.0); }, "999.99K"},
        {"999995 moves to M", [] { return DisplayFormat::DisplayAmount(999995.0); }, "1.00M"},
        {"float 999995 moves to M", [] { return DisplayFormat::DisplayAmount(999995.0f); }, "1.00M"},
        {"9.99995e8 B", [] { return DisplayFormat::DisplayAmount(9.99995e8); }, "1.00B"},
        {"1.5e12 T", [] { return DisplayFormat::DisplayAmount(1.5e12); }, "1.50T"},
        {"2.5e15 q", [] { return DisplayFormat::DisplayAmount(2.5e15); }, "2.50q"},
        {"3.25e18 Q", [] { return DisplayFormat::DisplayAmount(3.25e18); }, "3.25Q"},
        {"float 1.005 rounds on its 7 digits", [] { return DisplayFormat::DisplayRate(1.005f); }, "1.01/S"},
        {"ulong through single precision", [] { return DisplayFormat::DisplayAmount(std::uint64_t{16777217}); },
         "16.78M"},
        {"Y is the last single letter", [] { return DisplayFormat::DisplayAmount(1.5e93); }, "1.50Y"},
        {"AY", [] { return DisplayFormat::DisplayAmount(1.5e168); }, "1.50AY"},
        {"AAA", [] { return DisplayFormat::DisplayAmount(1.5e171); }, "1.50AAA"},
    });
}

// Each band below used to read wrong: balances that read higher than they are, prices that read lower, and
// searches that never end.
TEST(DisplayFormatTest, MendedFaultBands)
{
    // The largest double below 1e21. Dividing it by 1e18 can come out as exactly 1000, so a
    // balance must still be kept at 999.99Q.
    const double justBelow1e21 = std::nextafter(1e21, 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The same value can need a different suffix for each kind of rounding. 9.99995e23 is
    // 999.995A: an amount carries to 1.00B, but a balance must stay at 999.99A. A cost moves up
    // sooner, since 999.0001 already ceils to 1000 and reads 1.00K. The last letter group covers
    // values below 1e306, so 9.9e305 still reads 990.00AAAT, and larger values share the infinity
    // sign with infinity itself.
    Walk({
        {"unrounded 9.99995e23 moves up a letter", [] { return DisplayFormat::FormatNumber(9.99995e23); }, "1.00B"},
        {"unrounded 9.9998e23 stays", [] { return DisplayFormat::FormatNumber(9.9998e23); }, "999.98A"},
        {"balance 9.9999e20", [] { return DisplayFormat::DisplayCurrency(9.9999e20); }, "999.99Q"},
        {"balance 9.99995e20", [] { return DisplayFormat::DisplayCurrency(9.99995e20); }, "999.99Q"},
        {"balance just below 1e21", [=] { return DisplayFormat::DisplayCurrency(justBelow1e21); }, "999.99Q"},
        {"balance 1e21", [] { return DisplayFormat::DisplayCurrency(1e21); }, "1.00A"},
        {"balance 9.99995e23", [] { return DisplayFormat::DisplayCurrency(9.99995e23); }, "999.99A"},
        {"balance 1e24", [] { return DisplayFormat::DisplayCurrency(1e24); }, "1.00B"},
        {"double cost ceils", [] { return DisplayFormat::DisplayCost(1234.567); }, "1.24K"},
        {"double cost 999991 ceils to M", [] { return DisplayFormat::DisplayCost(999991.0); }, "1.00M"},
        {"double cost 999.0001 ceils", [] { return DisplayFormat::DisplayCost(999.0001); }, "1.00K"},
        {"double cost in letters ceils", [] { return DisplayFormat::DisplayCost(9.99991e23); }, "1.00B"},
        {"double cost 1.234561e22", [] { return DisplayFormat::DisplayCost(1.234561e22); }, "12.35A"},
        {"digits of a value just below 1e6", [] { return DisplayFormat::DisplayCurrency(999999.9999999999); },
         "999.99K"},
        {"digits of a value just below 1e3", [] { return DisplayFormat::DisplayCurrency(999.9999999999999); }, "999"},
        {"last finite letter", [] { return DisplayFormat::DisplayAmount(9.9e305); }, "990.00AAAT"},
        {"past the last letter", [] { return DisplayFormat::DisplayAmount(1e306); }, "\u221E"},
        {"largest double", [] { return DisplayFormat::DisplayCurrency(1.7976931348623157e308); }, "\u221E"},
        {"infinity amount", [=] { return DisplayFormat::DisplayAmount(inf); }, "\u221E"},
        {"infinity balance", [=] { return DisplayFormat::DisplayCurrency(inf); }, "\u221E"},
        {"infinity cost", [=] { return DisplayFormat::DisplayCost(inf); }, "\u221E"},
        {"single infinity", [] { return DisplayFormat::DisplayAmount(std::numeric_limits<float>::infinity()); },
         "\u221E"},
        {"NaN amount", [=] { return DisplayFormat::DisplayAmount(nan); }, "NaN"},
        {"NaN balance", [=] { return DisplayFormat::DisplayCurrency(nan); }, "NaN"},
        {"NaN single", [] { return DisplayFormat::DisplayAmount(std::numeric_limits<float>::quiet_NaN()); }, "NaN"},
    });
}

TEST(DisplayFormatTest, RoundingStepFollowsTheShownPrecision)
{
    struct Case
    {
        double number;
        double floored;
        double ceiled;
    };
    // Below 1,000 the step is 1. From there it is a hundredth of the suffix unit: 10 for thousands
    // and 10,000 for millions. So 1234.567 gives 1230 and 1240, and 1234567 gives 1230000 and
    // 1240000. The last row lies just under a million and must still use the step of 10, or its
    // floor would drop to 990000.
    const Case cases[] = {
        {0.0, 0.0, 0.0},
        {999.5, 999.0, 1000.0},
        {1234.567, 1230.0, 1240.0},
        {1234567.0, 1230000.0, 1240000.0},
        {999999.9999999999, 999990.0, 1000000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        EXPECT_DOUBLE_EQ(DisplayFormat::GiantNumberFloored(c.number), c.floored);
        EXPECT_DOUBLE_EQ(DisplayFormat::GiantNumberCeiled(c.number), c.ceiled);
    }
}

// What a suffixed text stands for: its number and the power of ten of its suffix.
struct Shown
{
    double number = 0;
    int exponent = 0;
    // Stays false for a plain number, which the sweep leaves out because it has no suffix to
    // check.
    bool suffixed = false;
};

// Reverses the formatting. The original value is needed as well as the text, since a lone "B" can
// mean 1e9 or 1e24. "2.50AB" splits into 2.50 and AB, which is step 25 + 1 = 26 and exponent 21 +
// 78 = 99.
std::optional<Shown> Read(const std::string& text, double value)
{
    std::size_t end = 0;
    // The cast matters for the infinity sign: its UTF-8 bytes can be negative as plain char, and
    // std::isdigit is undefined for such values.
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                 text[end] == ','))
    {
        ++end;
    }
    if (end == 0)
    {
        return std::nullopt; // infinity, NaN
    }
    // Group commas are dropped because strtod stops at the first one and would read "1,000" as 1.
    std::string digits;
    for (char c : text.substr(0, end))
    {
        if (c != ',')
        {
            digits.push_back(c);
        }
    }
    Shown shown;
    shown.number = std::strtod(digits.c_str(), nullptr);
    const std::string suffix = text.substr(end);
    if (suffix.empty())
    {
        return shown;
    }
    shown.suffixed = true;
    static const std::string ladder = "KMBTqQ";
    // "B", "T" and "Q" are ladder rows below 1e21 and letters far above it.
    if (suffix.size() == 1 && ladder.find(suffix[0]) != std::string::npos && value < 1e23)
    {
        // The position in the ladder gives the power: K is at 0 and yields 3, Q is at 5 and yields
        // 18. The limit of 1e23 in the condition lies between the two meanings of B, as the letter
        // B isn't reached until close to 1e24.
        shown.exponent = 3 * (static_cast<int>(ladder.find(suffix[0])) + 1);
        return shown;
    }
    // The letters before the last one each count for a full round of 25, and the last one gives
    // the place within the round. AAAT is 3 * 25 + 19 = 94, so the exponent becomes 21 + 282 =
    // 303.
    const int step = static_cast<int>(suffix.size() - 1) * 25 + (suffix.back() - 'A');
    shown.exponent = 21 + 3 * step;
    return shown;
}

// Every display function, at and around every boundary where its suffix changes: no suffixed text reads
// 1000.00 or more, a balance never reads higher than it is, a price never lower, and each reads within its
// last shown digit of the value.
TEST(DisplayFormatTest, NoSuffixedTextReadsAThousandAtAnyBoundary)
{
    // Picks which side of the true value a text may fall on, and by how much, in the switch at the
    // end of the loop.
    enum class Rounding
    {
        Down,
        Up,
        Nearest
    };
    struct Function
    {
        const char* name;
        std::function<std::string(double)> format;
        Rounding rounding;
        // True when the function works on a float. The expected value is then narrowed in the same
        // way, and the tolerance is wider.
        bool single;
        // Exclusive upper limit for the values tried. 1.8e19 also marks the integer overload, and
        // it lies below the largest 64-bit unsigned value, about 1.845e19.
        double largest;
    };
    const double maxFloat = std::numeric_limits<float>::max();
    const auto f = [](double v) { return static_cast<float>(v); };
    const Function functions[] = {
        {"DisplayCurrency(double)", [](double v) { return DisplayFormat::DisplayCurrency(v); }, Rounding::Down, false,
         1e306},
        {"DisplayCurrency(float)", [f](double v) { return DisplayFormat::DisplayCurrency(f(v)); }, Rounding::Down, true,
         maxFloat},
        {"DisplayCost(double)", [](double v) { return DisplayFormat::DisplayCost(v); }, Rounding::Up, false, 1e306},
        {"DisplayCost(float)", [f](double v) { return DisplayFormat::DisplayCost(f(v)); }, Rounding::Up, true,
         maxFloat},
        {"DisplayAmount(double)", [](double v) { return DisplayFormat::DisplayAmount(v); }, Rounding::Nearest, false,
         1e306},
        {"DisplayAmount(float)", [f](double v) { return DisplayFormat::DisplayAmount(f(v)); }, Rounding::Nearest, true,
         maxFloat},
        {"DisplayAmount(ulong)",
         [](double v) { return DisplayFormat::DisplayAmount(static_cast<std::uint64_t>(v)); }, Rounding::Nearest,
         true, 1.8e19},
        {"FormatNumberAstronautStrength", [f](double v) { return DisplayFormat::FormatNumberAstronautStrength(f(v)); },
         Rounding::Nearest, true, maxFloat},
        {"DisplayCurrencyWithSign",
         [](double v) { return DisplayFormat::DisplayCurrencyWithSign(v, true).substr(24); }, Rounding::Nearest,
         false, 1e306},
    };
    // Around each power of 1,000: the limit that rounding carries over, the power itself, a balance past it.
    const double factors[] = {0.99999, 0.999994999, 0.999995, 0.999995001, 0.99999999, 1.0, 1.005, 1.00499, 1.01};
    for (const Function& fn : functions)
    {
        SCOPED_TRACE(fn.name);
        // The cap of five is tested only between exponents, so the power in progress is finished
        // first and can add up to 27 failures by itself (9 factors with 3 seeds each).
        int failures = 0;
        for (int e = 3; e <= 306 && failures < 5; e += 3)
        {
            const double power = std::pow(10.0, e);
            for (double factor : factors)
            {
                // The neighbouring doubles on both sides are tried too, because a comparison that
                // is off by a single bit shows up only there.
                for (double seed : {power * factor, std::nextafter(power * factor, 0.0),
                                    std::nextafter(power * factor, HUGE_VAL)})
                {
                    // The value each function really formats: widened back from single precision or an integer.
                    double value = fn.single ? static_cast<double>(static_cast<float>(seed)) : seed;
                    // Comparing doubles with == works here since both sides come from the same
                    // literal. The minimum is taken before the cast because converting a double
                    // beyond the integer's range is undefined. A seed above the limit ends up as a
                    // value that the next check drops.
                    if (fn.largest == 1.8e19)
                    {
                        value = static_cast<double>(static_cast<float>(static_cast<double>(
                            static_cast<std::uint64_t>(std::min(seed, 1.8e19)))));
                    }
                    // Written as a negated less-than so that NaN is dropped as well. This has to
                    // come before the format call, which casts the raw seed.
                    if (!(value < fn.largest) || !std::isfinite(value))
                    {
                        continue;
                    }
                    const std::string text = fn.format(seed);
                    const std::optional<Shown> shown = Read(text, value);
                    if (!shown || !shown->suffixed)
                    {
                        continue;
                    }
                    // For 1.23K the unit is 1,000, the text reads as 1230, and its last shown
                    // digit is worth 10.
                    const double unit = std::pow(10.0, shown->exponent);
                    const double reads = shown->number * unit;
                    const double lastDigit = unit / 100;
                    // Allows for the error of the powers and products computed here, relative to
                    // the value. Single precision carries only about seven digits, hence the much
                    // larger share.
                    const double slack = value * (fn.single ? 1e-6 : 1e-12);
                    // Tests the number in front of the suffix, not the product. 1000.00K would
                    // have the right size and still be the wrong text.
                    bool ok = shown->number < 1000.0;
                    // For 1234.567 a balance may read 1230, which is less than one digit of 10 too
                    // low, and a price 1240. The nearest kind may be off by half a digit: 1230
                    // misses by 4.567, within the 5 allowed.
                    switch (fn.rounding)
                    {
                    case Rounding::Down:
                        ok = ok && reads <= value + slack && value - reads < lastDigit + slack;
                        break;
                    case Rounding::Up:
                        ok = ok && reads >= value - slack && reads - value < lastDigit + slack;
                        break;
                    case Rounding::Nearest:
                        ok = ok && std::fabs(reads - value) <= lastDigit / 2 + slack;
                        break;
                    }
                    if (!ok)
                    {
                        ++failures;
                        // Seventeen significant digits identify a double exactly, so the failing
                        // value can be pasted into a case of its own.
                        ADD_FAILURE() << std::setprecision(17) << value << " reads \"" << text << "\"";
                    }
                }
            }
        }
    }
}

TEST(DisplayFormatTest, ValuesThatUsedToReadAThousandWithALetter)
{
    // These values are a little above a power of 1,000, so a balance must show 1.00 with the new
    // letter: 1.005e30 is step 3, which is D, and 1.005e102 is step 27 = 25 + 2, which is AC.
    // 9.9999e29 is the opposite case. It sits right on a shown digit of the C band, where a
    // quotient slightly too low would floor to 999.98C.
    Walk({
        {"balance 1.005e30", [] { return DisplayFormat::DisplayCurrency(1.005e30); }, "1.00D"},
        {"balance 1.005e75", [] { return DisplayFormat::DisplayCurrency(1.005e75); }, "1.00S"},
        {"balance 1.005e81", [] { return DisplayFormat::DisplayCurrency(1.005e81); }, "1.00U"},
        {"balance 1.005e102", [] { return DisplayFormat::DisplayCurrency(1.005e102); }, "1.00AC"},
        {"balance 9.9999e29 stays a letter lower", [] { return DisplayFormat::DisplayCurrency(9.9999e29); },
         "999.99C"},
        {"float amount past the ladder", [] { return DisplayFormat::DisplayAmount(2.5e24f); }, "2.50B"},
    });
}
} // namespace
