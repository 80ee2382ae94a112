#include "engine/core/main_thread_dispatcher.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using engine::HttpResponse;
using engine::HttpsTestServer;

// Waits (bounded) for the worker to post its answer, then runs it as the frame would.
std::optional<HttpResponse> AwaitAnswer(engine::MainThreadDispatcher& dispatcher, std::optional<HttpResponse>& slot)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (dispatcher.PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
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
    client.Get(server.BaseUrl(), "/getServerTime", 5000ms, Store());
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
        std::chrono::milliseconds timeout;
        bool trusted;
        bool answered;
        int status;
    };
    const Case cases[] = {
        {"failed status", {503, "busy", 0ms}, 5000ms, true, true, 503},
        {"time-out", {200, "late", 1500ms}, 300ms, true, false, 0},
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
        client.Get(server.BaseUrl(), "/getServerTime", c.timeout, Store());
        const auto got = AwaitAnswer(dispatcher, answer);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Answered(), c.answered) << got->error;
        EXPECT_EQ(got->status, c.status);
        EXPECT_FALSE(got->Succeeded());
    }
}

TEST_F(HttpClientTest, PlainHttpAndMalformedAddressesAreRefusedWithoutARequest)
{
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(server.Port()), std::string("https://"), std::string("127.0.0.1")})
    {
        SCOPED_TRACE(url);
        const HttpResponse got = client.GetNow(url, "/getServerTime", 1000ms);
        EXPECT_FALSE(got.Answered());
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpClientTest, BaseUrlPathPrefixIsKept)
{
    engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
    const HttpResponse got = client.GetNow(server.BaseUrl() + "/api/", "/getServerTime", 5000ms);
    EXPECT_TRUE(got.Succeeded()) << got.error;
    EXPECT_EQ(server.LastPath(), "/api/getServerTime");
}

TEST_F(HttpClientTest, AnswerOfADestroyedClientIsDropped)
{
    server.SetReply({200, "hello", 200ms});
    {
        engine::DesktopHttpClient client(dispatcher, {server.CertificatePath()});
        client.Get(server.BaseUrl(), "/getServerTime", 5000ms, Store());
    } // waits for the worker
    dispatcher.Drain();
    EXPECT_FALSE(answer.has_value());
}
} // namespace
