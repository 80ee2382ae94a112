/*
 * Carries console commands from HTTP requests to the main thread and brings their log output back.
 * A request handler queues a shared Job and sleeps on a condition variable; RunPending takes jobs
 * off, runs them without the lock and wakes the handlers. One mutex guards the queue, the stopping
 * flag and the result fields of the jobs, while the command table has no lock and belongs to the
 * main thread. Requests are answered in time only if RunPending is called regularly after Start.
 */
#include "engine/device/remote_console.h"

#include "engine/core/log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine
{
namespace
{
constexpr const char* TokenHeader = "X-Console-Token";
constexpr std::size_t MaxBodyBytes = 64 * 1024;

// Turns 16 random bytes into 32 lowercase hex digits, high half first: byte 0xA7 gives 'a' (10)
// and then '7'. Start refuses to listen when this comes back empty.
std::string RandomToken()
{
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof bytes) != 1)
    {
        return {};
    }
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes)
    {
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

// Compares without stopping at the first difference, so the time taken tells nothing of the token.
bool SameToken(const std::string& given, const std::string& expected)
{
    if (given.size() != expected.size())
    {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
    {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    return difference == 0;
}

// Shared by the waiting handler and RunPending, so it lives until both have let go. The name and
// args are filled in before queueing; once queued, the other fields are touched only under Impl's
// mutex.
struct Job
{
    std::string name;
    std::vector<std::string> args;
    std::string answer;
    bool done = false;
    // Set when the handler stops waiting, so that RunPending drops the job if it is still queued.
    // A job already taken off runs to its end and its answer goes unread.
    bool abandoned = false;
};
} // namespace

struct RemoteConsole::Impl
{
    Options options;
    struct Entry
    {
        std::string help;
        Command command;
    };
    std::map<std::string, Entry, std::less<>> commands; // main thread only
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::shared_ptr<Job>> queue;
    bool stopping = false;

    // Runs on the calling thread with no lock held. The answer is the captured log lines, each
    // followed by a newline, so a command replies by logging.
    std::string RunNow(const std::string& name, const std::vector<std::string>& args)
    {
        LogCapture capture;
        if (name == "help")
        {
            std::string list;
            for (const auto& [commandName, entry] : commands)
            {
                list += commandName + ": " + entry.help + "\n";
            }
            Log::Info(list);
        }
        else if (auto it = commands.find(name); it != commands.end())
        {
            try
            {
                it->second.command(args);
            }
            catch (const std::exception& failure)
            {
                // Logged while the capture is still open, so the failure becomes part of the
                // answer and the exception does not reach the RunPending loop.
                Log::Error(std::string("console command ") + name + " failed: " + failure.what());
            }
        }
        else
        {
            Log::Warning("Unknown command: " + Log::Outside(name));
        }
        std::string answer;
        for (const LogLine& line : capture.Lines())
        {
            answer += line.text;
            answer += '\n';
        }
        return answer;
    }

    // Server thread: checks the request, queues it and waits for the main thread's answer.
    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        if (!SameToken(request.get_header_value(TokenHeader), options.token))
        {
            response.status = 401;
            response.set_content("missing or wrong token\n", "text/plain");
            return;
        }
        // Matches a prefix, so "application/json; charset=utf-8" passes. A browser page on another
        // origin cannot send this type without a preflight OPTIONS request, which gets a 405 from
        // the constructor's handlers.
        if (request.get_header_value("Content-Type").rfind("application/json", 0) != 0)
        {
            response.status = 415;
            response.set_content("the body must be JSON\n", "text/plain");
            return;
        }
        auto job = std::make_shared<Job>();
        // With exceptions off, malformed text yields a discarded value, which is not an object and
        // so ends in the 400 below.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("command") || !body["command"].is_string())
        {
            response.status = 400;
            response.set_content("expected {\"command\": text, \"args\": [texts]}\n", "text/plain");
            return;
        }
        job->name = body["command"].get<std::string>();
        if (body.contains("args"))
        {
            if (!body["args"].is_array())
            {
                response.status = 400;
                response.set_content("args must be a list of texts\n", "text/plain");
                return;
            }
            for (const auto& arg : body["args"])
            {
                if (!arg.is_string())
                {
                    response.status = 400;
                    response.set_content("args must be a list of texts\n", "text/plain");
                    return;
                }
                job->args.push_back(arg.get<std::string>());
            }
        }
        std::unique_lock lock(mutex);
        // Checked under the same lock as the push: the destructor sets the flag and clears the
        // queue in one step, so no job can slip in afterwards and wait out its timeout.
        if (stopping)
        {
            response.status = 503;
            response.set_content("the console is stopping\n", "text/plain");
            return;
        }
        queue.push_back(job);
        // Waiting releases the mutex, which lets RunPending take the job and store the answer. The
        // handlers share this condition variable, so the predicate looks at this request's own
        // job.
        const bool done = answered.wait_for(lock, options.answerTimeout, [&] { return job->done || stopping; });
        // A shutdown satisfies the predicate with job->done still false, so that flag is tested
        // again here.
        if (!done || !job->done)
        {
            job->abandoned = true;
            response.status = 503;
            response.set_content("the game did not run the command in time\n", "text/plain");
            return;
        }
        response.set_content(job->answer, "text/plain");
    }
};

RemoteConsole::RemoteConsole(Options options) : _impl(std::make_unique<Impl>())
{
    _impl->options = std::move(options);
    // Filled in here and not in Start, so Token() already returns the value before the server
    // listens.
    if (_impl->options.token.empty())
    {
        _impl->options.token = RandomToken();
    }
    Impl* impl = _impl.get();
    // Address reuse for quick restarts, but no shared port: a second listener on it must fail, not take turns
    // receiving the requests (and their token).
    impl->server.set_socket_options(
        [](socket_t socket)
        {
            int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    impl->server.set_payload_max_length(MaxBodyBytes);
    impl->server.set_read_timeout(2, 0);
    impl->server.set_write_timeout(2, 0);
    impl->server.Post("/command", [impl](const httplib::Request& request, httplib::Response& response)
                      { impl->Handle(request, response); });
    // Anything else, GET included: a page in a browser must not be able to run a command.
    const auto refuse = [](const httplib::Request&, httplib::Response& response)
    {
        response.status = 405;
        response.set_content("POST /command only\n", "text/plain");
    };
    impl->server.Get(".*", refuse);
    impl->server.Put(".*", refuse);
    impl->server.Delete(".*", refuse);
    impl->server.Options(".*", refuse);
}

// The order matters: the flag goes up first, so waiting handlers wake and return at once, and the
// join comes before _impl is freed because the thread and the route use its raw pointer.
RemoteConsole::~RemoteConsole()
{
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
        _impl->queue.clear();
    }
    _impl->answered.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable())
    {
        _impl->thread.join();
    }
}

bool RemoteConsole::Start()
{
    if (_impl->thread.joinable())
    {
        return true;
    }
    if (_impl->options.token.empty())
    {
        Log::Error("RemoteConsole: no random token could be made; the console stays off");
        return false;
    }
    // Binding happens on the calling thread, so a failure can be returned and the port is known
    // before the server thread exists.
    if (_impl->options.port == 0)
    {
        _impl->port = _impl->server.bind_to_any_port("127.0.0.1");
    }
    else if (_impl->server.bind_to_port("127.0.0.1", _impl->options.port))
    {
        _impl->port = _impl->options.port;
    }
    // Covers both failures: bind_to_any_port reports -1, and a refused bind_to_port leaves the
    // initial 0.
    if (_impl->port <= 0)
    {
        Log::Error("RemoteConsole: cannot listen on 127.0.0.1:" + std::to_string(_impl->options.port));
        _impl->port = 0;
        return false;
    }
    Impl* impl = _impl.get();
    _impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!_impl->server.is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool RemoteConsole::IsRunning() const { return _impl->server.is_running(); }

int RemoteConsole::Port() const { return _impl->port; }

const std::string& RemoteConsole::Token() const { return _impl->options.token; }

void RemoteConsole::Register(std::string name, std::string help, Command command)
{
    _impl->commands[std::move(name)] = Impl::Entry{std::move(help), std::move(command)};
}

// The lock is held to take a job and again to store its result, but not while the command runs, so
// handlers can queue meanwhile. Jobs that arrive during the loop are run by the same call, which
// returns once it finds the queue empty.
void RemoteConsole::RunPending()
{
    for (;;)
    {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(_impl->mutex);
            if (_impl->queue.empty())
            {
                return;
            }
            job = _impl->queue.front();
            _impl->queue.pop_front();
            if (job->abandoned)
            {
                continue;
            }
        }
        std::string answer = _impl->RunNow(job->name, job->args);
        {
            std::lock_guard lock(_impl->mutex);
            job->answer = std::move(answer);
            job->done = true;
        }
        _impl->answered.notify_all();
    }
}

std::string RemoteConsole::Run(const std::string& name, const std::vector<std::string>& args)
{
    return _impl->RunNow(name, args);
}
} // namespace engine
