/*
 * Checks that date-time text and values survive a trip through the parser in both directions. One
 * fixed pattern is written, several looser forms are read, and text that can't be read becomes the
 * current time. Parsing takes the caller's string by reference and may rewrite it, so the tests
 * compare the string after the call as well as the returned value.
 */
#include "engine/core/log.h"
#include "framework/format/date_time_parser.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using Dravik::Utils::DateTime;
using Dravik::Utils::DateTimeParser;
using namespace std::chrono;

// Adds the clock fields to a whole UTC day, so expected values come from the standard calendar and
// not from the parser under test.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(DateTimeParserTest, WritesTheInvariantGeneralPatternAndReadsItBack)
{
    const DateTime t = At(2025, 3, 4, 5, 6, 7) + milliseconds{890};
    std::string text = DateTimeParser::GetDateTimeString(t);
    EXPECT_EQ(text, "03/04/2025 05:06:07");
    // The pattern has no fraction, so the 890 ms are lost on writing and only the whole second can
    // come back.
    EXPECT_EQ(DateTimeParser::Parse(text), floor<seconds>(t));
    EXPECT_EQ(text, "03/04/2025 05:06:07");
}

// The zero date-time is the first moment of year 1, not a clamped stand-in: the time since it is exact and an
// offer scheduler subtracting it from now neither overflows nor loses ticks.
TEST(DateTimeParserTest, TheZeroDateAndTheLastStampAreExactAndSurviveTheirText)
{
    engine::LogCapture log;
    std::string zero = "01/01/0001 00:00:00";
    const DateTime parsedZero = DateTimeParser::Parse(zero);
    EXPECT_EQ(parsedZero, Dravik::Utils::ZeroDateTime);
    // 719,162 days of 86,400 s are 62,135,596,800 s, so this count fixes the tick at 100 ns. In
    // nanoseconds the same span would overflow 64 bits.
    EXPECT_EQ((At(1970, 1, 1, 0, 0, 0) - parsedZero).count(), 621'355'968'000'000'000)
        << "ticks from year 1 to 1970, as the saved tick stamps count them";
    EXPECT_EQ(duration_cast<seconds>(At(2026, 12, 27, 23, 0, 0) - parsedZero).count(), 63'934'009'200);
    EXPECT_GT(DateTimeParser::GetDateTimeNow() - parsedZero, DateTime::duration::zero());
    EXPECT_EQ(DateTimeParser::GetDateTimeString(parsedZero), "01/01/0001 00:00:00") << "written as it is read";

    std::string last = "12/31/9999 23:59:59";
    const DateTime parsedLast = DateTimeParser::Parse(last);
    EXPECT_EQ(parsedLast, At(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTimeParser::GetDateTimeString(parsedLast), last);
    EXPECT_EQ(zero, "01/01/0001 00:00:00") << "a readable stamp is not repaired";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(DateTimeParserTest, ReadsLenientForms)
{
    struct Case
    {
        std::string text;
        DateTime expected;
    };
    const Case cases[] = {
        {"3/4/2025 5:06:07", At(2025, 3, 4, 5, 6, 7)},     {"3/4/2025 5:06:07 PM", At(2025, 3, 4, 17, 6, 7)},
        {"3/4/2025 12:06:07 am", At(2025, 3, 4, 0, 6, 7)}, {"03/04/2025 23:59", At(2025, 3, 4, 23, 59, 0)},
        {"03/04/2025", At(2025, 3, 4, 0, 0, 0)},           {" 02/29/2024 10:00:00.123 ", At(2024, 2, 29, 10, 0, 0)},
        {"2025-03-04T05:06:07Z", At(2025, 3, 4, 5, 6, 7)}, {"2025-03-04 05:06:07", At(2025, 3, 4, 5, 6, 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A copy, because parsing may overwrite its argument and the case text is needed for the
        // comparison below.
        std::string text = c.text;
        EXPECT_EQ(DateTimeParser::Parse(text), c.expected);
        EXPECT_EQ(text, c.text) << "a readable stamp is left as it is";
    }
}

TEST(DateTimeParserTest, UnreadableStampIsRepairedToNowWithAWarning)
{
    // Each dated text breaks one rule, such as month 13, 30 February, hour 24, minute 60 or 13
    // with PM.
    const char* const texts[] = {
        "",
        "garbled",
        "13/01/2025 00:00:00",
        "02/30/2025 10:00:00",
        "03/04/2025 24:00:00",
        "03/04/2025 10:60:00",
        "03/04/2025 13:00:00 PM",
        "03/04/2025 10:00:00 tomorrow",
        "04.03.2025 10:00:00",
    };
    for (const char* original : texts)
    {
        SCOPED_TRACE(original);
        engine::LogCapture capture;
        std::string text = original;
        // Floored because the repaired value may hold whole seconds. At 10:00:00.7 it could be
        // 10:00:00, which is earlier than the unfloored clock.
        const DateTime before = floor<seconds>(DateTimeParser::GetDateTimeNow());
        const DateTime parsed = DateTimeParser::Parse(text);
        const DateTime after = DateTimeParser::GetDateTimeNow();
        EXPECT_GE(parsed, before);
        EXPECT_LE(parsed, after);
        EXPECT_EQ(text, DateTimeParser::GetDateTimeString(parsed));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "unreadable time stamp"));
    }
}
} // namespace
