#include "engine/core/main_thread_dispatcher.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using engine::HttpLimits;
using engine::HttpResponse;
using engine::HttpsTestServer;
using Clock = std::chrono::steady_clock;

constexpr HttpLimits kServerTimeLimits{5000ms, 64 * 1024};

// Waits (bounded) for the worker to post its answer, then runs it as the frame would.
std::optional<HttpResponse> AwaitAnswer(engine::MainThreadDispatcher& dispatcher, std::optional<HttpResponse>& slot)
{
    const auto deadline = Clock::now() + 10s;
    while (dispatcher.PendingCount() == 0 && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(1ms);
    }
    dispatcher.Drain();
    return slot;
}

class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientTest() { server.SetReply({200, "hello", 0ms}); }

    HttpsTestServer server;
    engine::MainThreadDispatcher dispatcher;
    std::optional<HttpResponse> answer;

    engine::HttpClient::Callback Store()
    {
        return [this](HttpResponse response) { answer = std::move(response); };
    }
};

TEST_F(HttpClientTest, AnswerArrivesOnlyWhenTheMainThreadDrains)
{
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    client.Get(server.BaseUrl(), "/getServerTime", kServerTimeLimits, Store());
    EXPECT_FALSE(answer.has_value()) << "the callback must never run inside Get";
    const auto got = AwaitAnswer(dispatcher, answer);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->Succeeded()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello");
    EXPECT_EQ(server.LastPath(), "/getServerTime");
}

TEST_F(HttpClientTest, OutcomesOfOneRequest)
{
    struct Case
    {
        const char* name;
        HttpsTestServer::Reply reply;
        std::chrono::milliseconds deadline;
        bool trusted;
        bool answered;
        int status;
    };
    const Case cases[] = {
        {"failed status", {503, "busy", 0ms}, 5000ms, true, true, 503},
        {"silent server", {200, "late", 1500ms}, 300ms, true, false, 0},
        {"self-signed certificate not trusted", {200, "x", 0ms}, 5000ms, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetReply(c.reply);
        answer.reset();
        engine::DesktopHttpClient client(dispatcher, c.trusted
                                                         ? engine::DesktopHttpClient::Options{server.CertificatePath()}
                                                         : engine::DesktopHttpClient::Options{});
        client.Get(server.BaseUrl(), "/getServerTime", {c.deadline, 64 * 1024}, Store());
        const auto got = AwaitAnswer(dispatcher, answer);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Answered(), c.answered) << got->error;
        EXPECT_EQ(got->status, c.status);
        EXPECT_FALSE(got->Succeeded());
    }
}

// Each chunk comes well within the per-read time-out, so only a deadline over the whole request ends it.
TEST_F(HttpClientTest, ATricklingServerIsGivenUpOnAtTheDeadline)
{
    HttpsTestServer::Reply trickle{200, "1", 0ms};
    trickle.streamed = true;
    trickle.repeat = 0;
    trickle.pause = 700ms;
    server.SetReply(trickle);
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    const Clock::time_point start = Clock::now();
    client.Get(server.BaseUrl(), "/getServerTime", {1000ms, 64 * 1024}, Store());
    const auto got = AwaitAnswer(dispatcher, answer);
    const auto took = Clock::now() - start;
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->error, "Timeout");
    EXPECT_GE(took, 950ms);
    EXPECT_LT(took, 1300ms) << "answered by the deadline, not by the next chunk";
}

TEST_F(HttpClientTest, BodiesAreHeldToTheCallersLimitAsTheyArrive)
{
    constexpr std::size_t limit = 64 * 1024;
    // Replies are built in the loop: g++ 12 at -O3 reports copies of named replies in a table as
    // maybe-uninitialized.
    struct Case
    {
        const char* name;
        int status;
        std::size_t bytes;
        bool streamed;
        std::size_t repeat; // streamed: chunks of `bytes`, 0 without end
        const char* error;
        std::size_t bodySize;
    };
    const Case cases[] = {
        {"one byte over, with a length", 200, limit + 1, false, 1, "Too large", 0},
        {"exactly the limit, with a length", 200, limit, false, 1, "", limit},
        {"exactly the limit, chunked", 200, 8 * 1024, true, limit / (8 * 1024), "", limit},
        {"endless chunked body", 200, 16 * 1024, true, 0, "Too large", 0},
        {"long body of a failed status", 500, limit * 4, false, 1, "Too large", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HttpsTestServer::Reply reply;
        reply.status = c.status;
        reply.body.assign(c.bytes, 'a');
        reply.streamed = c.streamed;
        reply.repeat = c.repeat;
        server.SetReply(reply);
        engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
        const HttpResponse got = client.GetNow(server.BaseUrl(), "/getServerTime", {5000ms, limit});
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.body.size(), c.bodySize);
    }
}

TEST_F(HttpClientTest, DestroyingTheClientNeverWaitsOnARequest)
{
    struct Case
    {
        const char* name;
        bool trickle; // one byte every 100 ms without end; else silence for 3 s before the answer
    };
    const Case cases[] = {
        {"trickling body", true},
        {"server that never answers", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HttpsTestServer::Reply reply;
        reply.body = "1";
        if (c.trickle)
        {
            reply.streamed = true;
            reply.repeat = 0;
            reply.pause = 100ms;
        }
        else
        {
            reply.delay = 3000ms;
        }
        server.SetReply(reply);
        const int before = server.RequestCount();
        answer.reset();
        auto client = std::make_unique<engine::DesktopHttpClient>(
            dispatcher, engine::DesktopHttpClient::Options{server.CertificatePath()});
        client->Get(server.BaseUrl(), "/getServerTime", kServerTimeLimits, Store());
        const auto seen = Clock::now() + 5s;
        while (server.RequestCount() == before && Clock::now() < seen)
        {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(150ms);
        const Clock::time_point start = Clock::now();
        client.reset();
        EXPECT_LT(Clock::now() - start, 500ms);
        dispatcher.Drain();
        EXPECT_FALSE(answer.has_value()) << "the answer of a destroyed client is dropped";
    }
}

TEST_F(HttpClientTest, UnusableAddressesAreRefusedWithoutARequest)
{
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    const std::string longUrl = server.BaseUrl() + "/" + std::string(15000, 'a');
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(server.Port()), std::string("https://"),
                                   std::string("127.0.0.1"), longUrl, server.BaseUrl() + "/a b"})
    {
        SCOPED_TRACE(url.substr(0, 60));
        const HttpResponse now = client.GetNow(url, "/getServerTime", kServerTimeLimits);
        EXPECT_FALSE(now.Answered());
        answer.reset();
        client.Get(url, "/getServerTime", kServerTimeLimits, Store());
        EXPECT_FALSE(answer.has_value()) << "even a refusal is answered on the main thread";
        dispatcher.Drain();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->error.rfind("Not a usable https address", 0), 0u) << answer->error;
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpClientTest, BaseUrlPathPrefixIsKept)
{
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    const HttpResponse got = client.GetNow(server.BaseUrl() + "/api/", "/getServerTime", kServerTimeLimits);
    EXPECT_TRUE(got.Succeeded()) << got.error;
    EXPECT_EQ(server.LastPath(), "/api/getServerTime");
}

TEST_F(HttpClientTest, AnswerOfADestroyedClientIsDropped)
{
    server.SetReply({200, "hello", 200ms});
    {
        engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
        client.Get(server.BaseUrl(), "/getServerTime", kServerTimeLimits, Store());
    }
    std::this_thread::sleep_for(400ms);
    dispatcher.Drain();
    EXPECT_FALSE(answer.has_value());
}
} // namespace
