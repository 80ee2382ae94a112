/*
 * Checks the analytics log, which appends one JSON object per line for each accepted event. The
 * fixture points it at a temporary folder and a hand-set clock, so the time stamps are exact.
 * Tests log events, read the file back and parse it line by line; refused events are recognized by
 * a false result, an absent file and a single warning. The last tests cover writing from several
 * threads and a path that cannot be created.
 */
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/device/analytics_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using engine::AnalyticsFile;

// Parsing throws on a line that is not complete JSON, so a torn or blank line fails the calling
// test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& path)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(testing_device::ReadText(path));
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsFileTest : public ::testing::Test
{
protected:
    AnalyticsFileTest()
    {
        // The echo switch is shared by the whole process, so the destructor turns it back on for
        // later tests.
        engine::Log::SetEcho(false);
        // The date plus the durations makes 2026-03-04 09:05:07.250 UTC, the exact text expected
        // in the first line.
        clock.SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 9h + 5min + 7s + 250ms);
        EXPECT_TRUE(file.Check());
    }
    ~AnalyticsFileTest() override { engine::Log::SetEcho(true); }

    testing_device::TempFolder folder;
    engine::ManualClock clock;
    // Its initializer uses the folder and the clock, so it has to be declared after both.
    AnalyticsFile file{folder.Path() / "sub" / "analytics.jsonl", clock};
};

TEST_F(AnalyticsFileTest, AppendsOneJsonLinePerEventWithItsParametersAndUtcTime)
{
    EXPECT_TRUE(file.Log("relics_earnings", {{"earning_type", std::string("Ad Reward")}, {"Amount", std::int64_t{25}}}));
    clock.SetUtcNow(clock.UtcNow() + 1s);
    EXPECT_TRUE(file.Log("iap_shop_opened"));

    const auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name": "relics_earnings", "time": "2026-03-04T09:05:07.250Z",
                                                   "parameters": {"earning_type": "Ad Reward", "Amount": 25}})"));
    EXPECT_EQ(lines[1]["name"], "iap_shop_opened");
    // An event without parameters still carries an empty object, so readers find the key on such a
    // line too.
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["time"], "2026-03-04T09:05:08.250Z");
}

TEST_F(AnalyticsFileTest, BadNamesAreDroppedWithAWarning)
{
    struct Case
    {
        std::string event;
        std::string parameter;
        bool written;
    };
    // Names may have up to 40 characters: 40 pass and 41 fail, for events and parameters alike.
    // They must start with a letter, not a digit or underscore, and spaces, dashes and non-ASCII
    // letters are refused. One bad parameter name drops the whole event.
    const Case cases[] = {
        {"ok_name_1", "p", true},
        {std::string(40, 'a'), "p", true},
        {std::string(41, 'a'), "p", false},
        {"", "p", false},
        {"1st", "p", false},
        {"_lead", "p", false},
        {"has space", "p", false},
        {"dash-ed", "p", false},
        {"caf\xc3\xa9", "p", false},
        {"ok", "bad name", false},
        {"ok", std::string(41, 'p'), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event + " / " + c.parameter);
        // Removing the file first makes its existence show whether this case wrote anything.
        std::filesystem::remove(file.Path());
        engine::LogCapture log;
        EXPECT_EQ(file.Log(c.event, {{c.parameter, std::int64_t{1}}}), c.written);
        EXPECT_EQ(std::filesystem::exists(file.Path()), c.written);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.written ? 0u : 1u);
    }
}

TEST_F(AnalyticsFileTest, TextsWithBadBytesStillMakeAValidLine)
{
    // The byte 0xFF is not valid UTF-8, which the JSON library refuses to write by default, and a
    // raw line break would split the record in two. The single parsed line shows that both were
    // dealt with.
    EXPECT_TRUE(file.Log("mission_completed", {{"mission_id", std::string("a\xff\"b\n")}}));
    const auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "mission_completed");
}

TEST_F(AnalyticsFileTest, EventsFromSeveralThreadsEachMakeAWholeLine)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [this, t]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    // Long texts make it likelier that mixed writes would show, and a letter per
                    // thread tells the writers apart.
                    file.Log("tutorials_completed", {{"tutorial", std::string(200, char('a' + t))},
                                                     {"step", std::int64_t{i}}});
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    const auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), std::size_t(kThreads * kEach));
    // The line count alone would miss one event lost and another doubled; 200 different pairs of
    // letter and step rule that out.
    std::set<std::pair<std::string, std::int64_t>> seen;
    for (const auto& line : lines)
    {
        seen.emplace(line["parameters"]["tutorial"].get<std::string>().substr(0, 1),
                     line["parameters"]["step"].get<std::int64_t>());
    }
    EXPECT_EQ(seen.size(), std::size_t(kThreads * kEach));
}

TEST_F(AnalyticsFileTest, AFolderThatCannotHoldTheFileFailsTheCheck)
{
    // A plain file stands where the path needs a folder, so the folder cannot be created.
    testing_device::WriteText(folder.Path() / "blocked", "a file, not a folder");
    AnalyticsFile blocked(folder.Path() / "blocked" / "analytics.jsonl", clock);
    EXPECT_FALSE(blocked.Check());
    // Capturing starts after the check, so the one warning counted comes from the refused event.
    engine::LogCapture log;
    EXPECT_FALSE(blocked.Log("iap_shop_opened"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}
} // namespace
