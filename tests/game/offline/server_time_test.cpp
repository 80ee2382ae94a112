/*
 * Tests the server time from its text form up to a request over local HTTPS. Text is parsed into
 * 100 ns ticks, or refused by an exception, and the result is then checked against the last stamp
 * and the device clock. The client joins both steps with the network and reports through a
 * callback, where 0 means there is no usable server time. Its answers come back through the
 * dispatcher, so a test has to drain that while it waits.
 */
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_dispatcher.h"
#include "engine/device/fake_reachability.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"
#include "game/offline/server_time.h"
#include "game/offline/server_time_client.h"
#include "game/state/ticks.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Dravik::State::Ticks;

const std::chrono::system_clock::time_point kNoon =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{12};
// Computed from the constant above, which is initialised first because it stands first in the
// file.
const std::int64_t kNoonTicks = Ticks::FromTime(kNoon);

TEST(ServerTimeTest, ParsesZonedIsoTimes)
{
    struct Case
    {
        const char* text;
        std::int64_t ticks;
    };
    // Offsets are taken off to reach UTC: 13:30 at +01:30 and 07:00 at -05:00 are both noon. A
    // fraction counts in ticks, so .5 is 5,000,000 and seven digits are the finest that fit.
    // Blanks and line ends around the text are allowed, and the first day of year 1 is tick 0.
    const Case cases[] = {
        {"2026-03-14T12:00:00Z", kNoonTicks},
        {"  2026-03-14T12:00:00Z\r\n", kNoonTicks},
        {"2026-03-14T13:30:00+01:30", kNoonTicks},
        {"2026-03-14T07:00:00-05:00", kNoonTicks},
        {"2026-03-14T12:00:00.5Z", kNoonTicks + 5'000'000},
        {"2026-03-14T12:00:00.1234567Z", kNoonTicks + 1'234'567},
        {"0001-01-01T00:00:00Z", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ServerTime::ParseTicks(c.text), c.ticks);
    }
}

// Each text breaks one expectation: the T, the zone, the seconds, a real calendar day, hours below
// 24, seconds below 60, one to seven fraction digits, a two-digit offset hour, or nothing else
// around the time. The text without a zone matters most, since guessing one could shift the result
// by hours.
TEST(ServerTimeTest, RefusesEverythingElse)
{
    for (const char* text : {"", "garbage", "2026-03-14 12:00:00Z", "2026-03-14T12:00:00", "2026-03-14T12:00Z",
                             "2026-02-30T12:00:00Z", "2026-03-14T24:00:00Z", "2026-03-14T12:00:60Z",
                             "2026-03-14T12:00:00.Z", "2026-03-14T12:00:00.12345678Z", "2026-03-14T12:00:00Zjunk",
                             "2026-03-14T12:00:00+1:00", "<html>2026-03-14T12:00:00Z</html>", "03/14/2026 12:00:00"})
    {
        SCOPED_TRACE(text);
        EXPECT_THROW(ServerTime::ParseTicks(text), engine::DataError);
    }
}

TEST(ServerTimeTest, PlausibilityAgainstTheStampAndTheDeviceClock)
{
    struct Case
    {
        const char* name;
        std::int64_t server;
        std::int64_t lastStamp;
        bool plausible;
    };
    // Exactly one day ahead of the device is still accepted and one tick more is not. A last stamp
    // of 0 means there is none, so there is nothing for the server time to be earlier than.
    const Case cases[] = {
        {"now", kNoonTicks, kNoonTicks - Ticks::PerDay, true},
        {"no stamp yet", kNoonTicks, 0, true},
        {"earlier than the last stamp", kNoonTicks - Ticks::PerSecond, kNoonTicks, false},
        {"a day ahead of the device", kNoonTicks + Ticks::PerDay, 0, true},
        {"more than a day ahead of the device", kNoonTicks + Ticks::PerDay + 1, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(ServerTime::IsPlausible(c.server, c.lastStamp, kNoonTicks), c.plausible);
        // A refusal logs exactly one warning and an accepted time none.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.plausible ? 0u : 1u);
    }
}

class ServerTimeClientTest : public ::testing::Test
{
protected:
    // Sends one request and waits for its callback. An empty result means that no answer came
    // within 10 s, which differs from an answer of 0. An empty address is replaced by the test
    // server's, so a client without an address cannot be tested through here.
    std::optional<std::int64_t> Ask(std::int64_t lastStamp, engine::Reachability* reachability = nullptr,
                                    std::string url = "")
    {
        engine::DesktopHttpClient http(dispatcher, {server.CertificatePath()});
        // The short 300 ms limit lets the time-out case, where the server waits 1500 ms, end
        // quickly.
        ServerTimeClient client(url.empty() ? server.BaseUrl() : url, http, reachability, 300ms);
        std::optional<std::int64_t> got;
        client.Request(lastStamp, kNoonTicks, [&](std::int64_t ticks) { got = ticks; });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < deadline)
        {
            // The callback runs on this thread, inside the drain, so the local result needs no
            // lock.
            dispatcher.Drain();
            std::this_thread::sleep_for(1ms);
        }
        return got;
    }

    engine::HttpsTestServer server;
    engine::MainThreadDispatcher dispatcher;
};

TEST_F(ServerTimeClientTest, AnswersFromALocalHttpsServer)
{
    struct Case
    {
        const char* name;
        engine::HttpsTestServer::Reply reply;
        std::int64_t lastStamp;
        std::int64_t expected;
        bool warned;
    };
    // The failed status carries a valid time, so the status alone must cause the refusal. The far
    // future is a year ahead of the device clock passed in and breaks the one-day limit.
    const Case cases[] = {
        {"good answer", {200, "2026-03-14T12:00:00Z", 0ms}, kNoonTicks - Ticks::PerDay, kNoonTicks, false},
        {"answer earlier than the last stamp", {200, "2026-03-14T11:00:00Z", 0ms}, kNoonTicks, 0, true},
        {"far future", {200, "2027-03-14T12:00:00Z", 0ms}, 0, 0, true},
        {"garbage", {200, "<html>oops</html>", 0ms}, 0, 0, true},
        {"failed status", {500, "2026-03-14T12:00:00Z", 0ms}, 0, 0, true},
        {"time-out", {200, "2026-03-14T12:00:00Z", 1500ms}, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetReply(c.reply);
        engine::LogCapture log;
        const auto got = Ask(c.lastStamp);
        // Failures must be answered too; without a callback the measurement waiting for it would
        // never continue.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
        EXPECT_EQ(server.LastPath(), ServerTimeClient::Path);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
    }
}

TEST_F(ServerTimeClientTest, NoNetworkOrNoUrlSendsNothing)
{
    engine::FakeReachability offline(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Ask(0, &offline), 0);
    engine::DesktopHttpClient http(dispatcher);
    ServerTimeClient noUrl("", http, nullptr);
    std::optional<std::int64_t> got;
    noUrl.Request(0, kNoonTicks, [&](std::int64_t t) { got = t; });
    EXPECT_EQ(got, 0) << "answered at once, inside the call";
    // The fixture's server is new for this test, so zero covers both clients. The second one was
    // also checked without draining the dispatcher.
    EXPECT_EQ(server.RequestCount(), 0);
}
} // namespace
