// The developer console over HTTP: only a POST of JSON with the right token runs a command, on the thread that
// pumps the console, answered with the lines it logged; a command nobody runs in time is answered and dropped.
#include "engine/core/log.h"
#include "engine/device/remote_console.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Runs a started console with an "echo" command that records how often and on which thread it ran.
// Tests send requests through Post and compare the answer with these records.
class RemoteConsoleTest : public ::testing::Test
{
protected:
    // Options is static, so it can be called here while the object is still being built.
    RemoteConsoleTest() : console(Options(2000ms))
    {
        console.Register("echo", "Logs its arguments",
                         [this](const std::vector<std::string>& args)
                         {
                             // Compared later with the test's own thread id, to show that the
                             // command does not run on a thread of the HTTP server.
                             ranOn = std::this_thread::get_id();
                             ++runs;
                             for (const std::string& arg : args)
                             {
                                 engine::Log::Info("echo " + arg);
                             }
                         });
        // A fatal ASSERT returns from its function and cannot be used in a constructor, so this is
        // an EXPECT.
        EXPECT_TRUE(console.Start());
    }

    static engine::RemoteConsole::Options Options(std::chrono::milliseconds timeout)
    {
        engine::RemoteConsole::Options options;
        // Port 0 lets the system pick a free port; tests read the real one from Port() after
        // Start.
        options.port = 0;
        options.answerTimeout = timeout;
        return options;
    }

    // Status 0 means that no HTTP answer came at all, so it cannot be mistaken for a refusal by
    // the console.
    struct Answer
    {
        int status = 0;
        std::string body;
    };

    // Sends on a thread of its own while this thread pumps the console, as the game's frames do.
    Answer Post(const std::string& body, const std::string& token, const std::string& type = "application/json",
                bool pump = true)
    {
        // The client blocks until it is answered, and a command is answered after RunPending has
        // run it. Sending from the pumping thread would therefore wait for the timeout. The lambda
        // may capture by reference because the loop below outlasts it.
        auto reply = std::async(std::launch::async,
                                [&]
                                {
                                    httplib::Client client("127.0.0.1", console.Port());
                                    httplib::Headers headers;
                                    // An empty token leaves the header out, which is a different
                                    // request from one with a wrong token.
                                    if (!token.empty())
                                    {
                                        headers.emplace("X-Console-Token", token);
                                    }
                                    auto result = client.Post("/command", headers, body, type.c_str());
                                    return result ? Answer{result->status, result->body} : Answer{};
                                });
        // Waits a millisecond at a time, so the console is pumped again and again until the answer
        // is there.
        while (reply.wait_for(1ms) != std::future_status::ready)
        {
            if (pump)
            {
                console.RunPending();
            }
        }
        return reply.get();
    }

    engine::RemoteConsole console;
    std::atomic<int> runs{0};
    std::thread::id ranOn;
};

TEST_F(RemoteConsoleTest, RunsACommandOnThePumpingThreadAndAnswersWithItsLogLines)
{
    ASSERT_EQ(console.Token().size(), 32u) << "a random token of 16 bytes, in hex";
    const Answer answer = Post(R"({"command": "echo", "args": ["a", "b c"]})", console.Token());
    EXPECT_EQ(answer.status, 200);
    // One line per argument, each ended by a line break; "b c" stays a single argument despite its
    // space.
    EXPECT_EQ(answer.body, "echo a\necho b c\n");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_NE(Post(R"({"command": "help"})", console.Token()).body.find("echo: Logs its arguments"),
              std::string::npos);
    // An unknown command is still answered through the pump, with a text that names it.
    EXPECT_EQ(Post(R"({"command": "nope"})", console.Token()).body, "Unknown command: nope\n");
}

TEST_F(RemoteConsoleTest, RefusesRequestsThatAreNotAnAuthorisedJsonPost)
{
    // A body that would run if it were accepted, so the rows using it are refused for their token
    // or content type alone.
    const std::string good = R"({"command": "echo", "args": ["x"]})";
    struct Case
    {
        const char* name;
        std::string body;
        std::string token;
        std::string type;
        int status;
    };
    // Each row breaks one condition: 401 for the token, 415 for the content type, 400 for a body
    // that is not JSON or has the wrong shape.
    const Case cases[] = {
        {"no token", good, "", "application/json", 401},
        {"wrong token", good, std::string(32, '0'), "application/json", 401},
        {"a form a web page could send", good, console.Token(), "text/plain", 415},
        {"not JSON", "command=echo", console.Token(), "application/json", 400},
        {"no command", R"({"args": []})", console.Token(), "application/json", 400},
        {"args not texts", R"({"command": "echo", "args": [1]})", console.Token(), "application/json", 400},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Post(c.body, c.token, c.type).status, c.status);
    }
    // The GET carries the right token, so its method is the one ground for refusal. This thread
    // blocks in the call and pumps nothing, so the 405 has to come without RunPending.
    httplib::Client client("127.0.0.1", console.Port());
    httplib::Headers headers{{"X-Console-Token", console.Token()}};
    auto get = client.Get("/command", headers);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405) << "a GET never runs a command";
    // A refused request that had been queued all the same would run now and show in the count.
    console.RunPending();
    EXPECT_EQ(runs, 0);
}

TEST(RemoteConsoleTimeoutTest, ACommandNotRunInTimeIsAnsweredAndDropped)
{
    engine::RemoteConsole::Options options;
    options.port = 0;
    // Kept short because the test sits out the whole timeout.
    options.answerTimeout = 100ms;
    engine::RemoteConsole console(options);
    int runs = 0;
    // A plain int is enough: the command could run only inside RunPending, which this same thread
    // calls.
    console.Register("count", "", [&](const std::vector<std::string>&) { ++runs; });
    ASSERT_TRUE(console.Start());
    httplib::Client client("127.0.0.1", console.Port());
    // Sent from the thread that ought to pump, so nobody runs the command and the console answers
    // 503 after 100 ms.
    auto result = client.Post("/command", {{"X-Console-Token", console.Token()}}, R"({"command": "count"})",
                              "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    console.RunPending();
    EXPECT_EQ(runs, 0) << "the request went: its command is not run later";
}

TEST(RemoteConsoleTimeoutTest, StoppingAnswersAWaitingRequestAtOnce)
{
    // Held by pointer so that the test can destroy it in the middle of a request. The answer
    // timeout of 60 s is far above the 5 s allowed below, so a quick answer must come from the
    // shutdown.
    auto console = std::make_unique<engine::RemoteConsole>(engine::RemoteConsole::Options{0, {}, 60s});
    ASSERT_TRUE(console->Start());
    // Port and token are copied out because the sending thread may use them while the console is
    // being destroyed.
    const int port = console->Port();
    const std::string token = console->Token();
    auto reply = std::async(std::launch::async,
                            [port, token]
                            {
                                httplib::Client client("127.0.0.1", port);
                                auto result = client.Post("/command", {{"X-Console-Token", token}},
                                                          R"({"command": "help"})", "application/json");
                                return result ? result->status : 0;
                            });
    // Gives the request time to arrive and start waiting. If the console went first, the client
    // would find nobody listening and return 0 instead of 503.
    std::this_thread::sleep_for(200ms);
    const auto start = std::chrono::steady_clock::now();
    console.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the console does not wait for the minute";
    EXPECT_EQ(reply.get(), 503);
}

TEST(RemoteConsolePortTest, APortInUseIsReportedNotThrown)
{
    engine::RemoteConsole::Options options;
    options.port = 0;
    engine::RemoteConsole first(options);
    ASSERT_TRUE(first.Start());
    // Takes the port the first console really got; asking for 0 again would give the second one a
    // free port of its own.
    options.port = first.Port();
    engine::RemoteConsole second(options);
    // Must exist before Start, so that it catches the error logged there.
    engine::LogCapture log;
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot listen"));
}
} // namespace
