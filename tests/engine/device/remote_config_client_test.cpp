#include "engine/core/log.h"
#include "engine/core/main_thread_dispatcher.h"
#include "engine/core/manual_clock.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"
#include "engine/device/remote_config_client.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using engine::RemoteFetchStatus;
using engine::HttpsTestServer;

constexpr std::chrono::seconds kExpiry{3600};

class RemoteConfigClientTest : public ::testing::Test
{
protected:
    RemoteConfigClientTest()
    {
        engine::Log::SetEcho(false);
        clock.SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 12h);
        client = MakeClient(server.BaseUrl() + "/config?v=1");
    }
    ~RemoteConfigClientTest() override { engine::Log::SetEcho(true); }

    std::unique_ptr<engine::RemoteConfigClient> MakeClient(std::string url, std::chrono::milliseconds timeout = 2s)
    {
        engine::RemoteConfigClient::Options options;
        options.url = std::move(url);
        options.cacheFile = CacheFile();
        options.timeout = timeout;
        auto made = std::make_unique<engine::RemoteConfigClient>(http, dispatcher, clock, std::move(options));
        made->SetDefaults({{"version", "1.0"}, {"count", std::int64_t{3}}, {"speed", 1.5}, {"on", true}});
        return made;
    }
    std::filesystem::path CacheFile() const { return folder.Path() / "remote_config.json"; }

    // Runs the fetch to its callback, draining the dispatcher as frames would.
    std::optional<RemoteFetchStatus> Fetch(engine::RemoteConfigClient& target, std::chrono::seconds expiry = kExpiry)
    {
        std::optional<RemoteFetchStatus> got;
        target.Fetch(expiry, [&](RemoteFetchStatus status) { got = status; });
        EXPECT_FALSE(got.has_value()) << "the callback ran inside Fetch";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < deadline)
        {
            dispatcher.Drain();
            std::this_thread::sleep_for(1ms);
        }
        return got;
    }
    void Serve(int status, std::string body) { server.SetReply({status, std::move(body), 0ms}); }

    testing_device::TempFolder folder;
    HttpsTestServer server;
    engine::MainThreadDispatcher dispatcher;
    engine::ManualClock clock;
    engine::DesktopHttpClient http{dispatcher, {server.CertificatePath()}};
    std::unique_ptr<engine::RemoteConfigClient> client;
};

TEST_F(RemoteConfigClientTest, FetchedValuesAreVisibleOnlyAfterActivationAndAreCachedWithTheirTime)
{
    Serve(200, R"({"version": "2.0", "count": 7, "speed": 2, "extra_b": "x", "extra_a": false})");

    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Success);
    EXPECT_EQ(server.LastPath(), "/config");
    EXPECT_EQ(client->GetString("version"), "1.0");
    EXPECT_TRUE(client->Activate());
    EXPECT_EQ(client->GetString("version"), "2.0");
    EXPECT_EQ(client->GetLong("count"), 7);
    EXPECT_DOUBLE_EQ(client->GetDouble("speed"), 2.0);
    EXPECT_TRUE(client->GetBool("on")); // not in the document: the default serves
    EXPECT_EQ(client->GetKeysByPrefix("extra_"), (std::vector<std::string>{"extra_a", "extra_b"}));

    nlohmann::json cache = nlohmann::json::parse(testing_device::ReadText(CacheFile()));
    EXPECT_EQ(cache["fetched_at"].get<std::int64_t>(),
              std::chrono::duration_cast<std::chrono::seconds>(clock.UtcNow().time_since_epoch()).count());
    EXPECT_EQ(cache["values"]["version"], "2.0");
}

TEST_F(RemoteConfigClientTest, TheCacheServesWhileYoungerThanTheExpiry)
{
    struct Case
    {
        const char* name;
        std::chrono::seconds age;
        bool fromCache;
    };
    const Case cases[] = {
        {"just written", 0s, true},
        {"a second short of the expiry", kExpiry - 1s, true},
        {"exactly the expiry", kExpiry, false},
        {"older", kExpiry + 1h, false},
        {"from the future (clock set back)", -1s, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(CacheFile());
        Serve(200, R"({"version": "cached"})");
        ASSERT_EQ(Fetch(*client), RemoteFetchStatus::Success);
        Serve(200, R"({"version": "fresh"})");
        const int requests = server.RequestCount();
        clock.SetUtcNow(clock.UtcNow() + c.age);

        // A new client reads the same file: a restart is served from the cache too.
        auto restarted = MakeClient(server.BaseUrl() + "/config?v=1");
        EXPECT_EQ(Fetch(*restarted), RemoteFetchStatus::Success);
        restarted->Activate();
        EXPECT_EQ(restarted->GetString("version"), c.fromCache ? "cached" : "fresh");
        EXPECT_EQ(server.RequestCount(), requests + (c.fromCache ? 0 : 1));
    }
}

TEST_F(RemoteConfigClientTest, ADamagedCacheIsFetchedAgain)
{
    testing_device::WriteText(CacheFile(), "{\"fetched_at\": \"soon\"");
    Serve(200, R"({"version": "fresh"})");

    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Success);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(RemoteConfigClientTest, ATooManyRequestsAnswerThrottlesFurtherRequests)
{
    Serve(429, "");
    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Throttled);
    EXPECT_EQ(client->ThrottledUntil(), clock.UtcNow() + engine::RemoteConfigClient::ThrottlePeriod);

    Serve(200, R"({"version": "2.0"})");
    clock.SetUtcNow(clock.UtcNow() + engine::RemoteConfigClient::ThrottlePeriod - 1s);
    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Throttled);
    EXPECT_EQ(server.RequestCount(), 1);

    clock.SetUtcNow(clock.UtcNow() + 1s);
    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Success);
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST_F(RemoteConfigClientTest, AFailedFetchKeepsTheActiveValues)
{
    struct Case
    {
        const char* name;
        HttpsTestServer::Reply reply;
        bool useServer;
        bool requested;
    };
    const Case cases[] = {
        {"server error", {500, R"({"version": "3.0"})", 0ms}, true, true},
        {"time-out", {200, R"({"version": "3.0"})", 1500ms}, true, true},
        {"no address", {200, R"({"version": "3.0"})", 0ms}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Values of an earlier fetch, active from the cache.
        testing_device::WriteText(CacheFile(), R"({"fetched_at": )" +
                                                   std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                                      clock.UtcNow().time_since_epoch())
                                                                      .count()) +
                                                   R"(, "values": {"version": "2.0"}})");
        auto failing = MakeClient(c.useServer ? server.BaseUrl() + "/config" : "", 300ms);
        ASSERT_EQ(Fetch(*failing), RemoteFetchStatus::Success);
        failing->Activate();
        ASSERT_EQ(failing->GetString("version"), "2.0");

        server.SetReply(c.reply);
        const int requests = server.RequestCount();
        EXPECT_EQ(Fetch(*failing, 0s), RemoteFetchStatus::Failure);
        EXPECT_FALSE(failing->Activate());
        EXPECT_EQ(failing->GetString("version"), "2.0");
        EXPECT_EQ(server.RequestCount(), requests + (c.requested ? 1 : 0));
    }
}

TEST_F(RemoteConfigClientTest, BadDocumentsAndValuesAreRefusedAndThePreviousValuesStay)
{
    // Active before each case: count 7, speed 2.5.
    struct Case
    {
        const char* name;
        const char* body;
        RemoteFetchStatus status;
        const char* key;
        const char* expected; // the value read after activation, as text
        bool warned;
    };
    const Case cases[] = {
        {"an array", "[1, 2]", RemoteFetchStatus::Failure, "count", "7", true},
        {"a number", "42", RemoteFetchStatus::Failure, "count", "7", true},
        {"not JSON", "<html>", RemoteFetchStatus::Failure, "count", "7", true},
        {"text for an integer", R"({"count": "seven"})", RemoteFetchStatus::Success, "count", "7", true},
        {"fraction for an integer", R"({"count": 2.5})", RemoteFetchStatus::Success, "count", "7", true},
        {"whole real for an integer", R"({"count": 4.0})", RemoteFetchStatus::Success, "count", "4", false},
        {"integer for a real", R"({"speed": 3})", RemoteFetchStatus::Success, "speed", "3", false},
        {"overflowing number", R"({"speed": 1e999})", RemoteFetchStatus::Failure, "speed", "2.5", true},
        {"number for a text", R"({"version": 3})", RemoteFetchStatus::Success, "version", "1.0", true},
        {"number for a switch", R"({"on": 0})", RemoteFetchStatus::Success, "on", "true", true},
        {"null", R"({"extra": null})", RemoteFetchStatus::Success, "extra", "", true},
        {"array value", R"({"extra": [1]})", RemoteFetchStatus::Success, "extra", "", true},
        {"too large an integer", R"({"count": 18446744073709551615})", RemoteFetchStatus::Success, "count", "7",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Serve(200, R"({"count": 7, "speed": 2.5})");
        ASSERT_EQ(Fetch(*client, 0s), RemoteFetchStatus::Success);
        client->Activate();

        Serve(200, c.body);
        engine::LogCapture log;
        EXPECT_EQ(Fetch(*client, 0s), c.status);
        client->Activate();
        EXPECT_EQ(client->GetString(c.key), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
    }
}

TEST_F(RemoteConfigClientTest, ASecondFetchWhileOneRunsIsPending)
{
    server.SetReply({200, R"({"version": "2.0"})", 300ms});
    std::optional<RemoteFetchStatus> first;
    client->Fetch(kExpiry, [&](RemoteFetchStatus status) { first = status; });
    EXPECT_TRUE(client->IsFetching());

    EXPECT_EQ(Fetch(*client), RemoteFetchStatus::Pending);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!first && std::chrono::steady_clock::now() < deadline)
    {
        dispatcher.Drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(first, RemoteFetchStatus::Success);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(RemoteConfigClientTest, NoAnswerReachesAClientThatIsGone)
{
    server.SetReply({200, R"({"version": "2.0"})", 100ms});
    bool called = false;
    client->Fetch(kExpiry, [&](RemoteFetchStatus) { called = true; });
    client.reset();
    std::this_thread::sleep_for(300ms);
    dispatcher.Drain();
    dispatcher.Drain();
    EXPECT_FALSE(called);
}
} // namespace
