// The request runs on its own thread so the frame never waits on the network; the answer hops back through the
// dispatcher. A watchdog thread holds every request to its deadline: it answers "Timeout" itself and shuts the
// connection down, so neither a trickling server nor a slow name look-up can hold the game. A client destroyed
// meanwhile turns late answers into nothing.
#include "engine/device/http_client_desktop.h"

#include "engine/core/main_thread_dispatcher.h"
#include "engine/device/https_url.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <httplib.h>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine
{
using SteadyClock = std::chrono::steady_clock;

// One request as its threads share it: the worker carries it out, the watchdog times it, and the
// client lists it and joins its worker. Each holds it by shared_ptr, so it lives until the last
// lets go.
struct DesktopHttpClient::Request
{
    SteadyClock::time_point deadline;
    std::size_t maxBodyBytes = 0;
    // Set once the deadline has passed or the client is going away: the worker gives up at its next chance.
    std::atomic<bool> stopped{false};
    // Guarded by Shared::mutex.
    Callback done;
    // Not the same as finished: a timed-out request is answered while its worker may still be
    // busy, and only finished allows a quick join.
    bool answered = false;
    bool finished = false;
    int socket = -1; // our own duplicate of the connection's socket, so shutting it down never hits a reused number
    std::thread worker;
};

// Everything that must outlive the client, since detached workers and posted answers still hold
// it. The dispatcher is only a reference, so it may be used only while alive is true.
struct DesktopHttpClient::Shared
{
    explicit Shared(MainThreadDispatcher& d) : dispatcher(d) {}

    MainThreadDispatcher& dispatcher;
    std::mutex mutex;
    std::condition_variable changed;
    // Atomic because a posted answer reads it without the mutex.
    std::atomic<bool> alive{true}; // written under mutex
    std::vector<std::shared_ptr<Request>> requests;
};

namespace
{
using Request = DesktopHttpClient::Request;
using Shared = DesktopHttpClient::Shared;

std::string ErrorText(httplib::Error error)
{
    switch (error)
    {
    case httplib::Error::Connection:
        return "Connection";
    case httplib::Error::Read:
        return "Read";
    case httplib::Error::Write:
        return "Write";
    case httplib::Error::ConnectionTimeout:
        return "Timeout";
    case httplib::Error::SSLConnection:
        return "SSLConnection";
    case httplib::Error::SSLLoadingCerts:
        return "SSLLoadingCerts";
    case httplib::Error::SSLServerVerification:
        return "SSLServerVerification";
    case httplib::Error::Canceled:
        return "Canceled";
    default:
        return "Request failed (" + httplib::to_string(error) + ")";
    }
}

HttpResponse Failure(std::string error)
{
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

// Under shared.mutex. The first answer wins; none is posted once the client is gone.
void Answer(const std::shared_ptr<Shared>& shared, Request& request, HttpResponse response)
{
    if (request.answered)
    {
        return;
    }
    request.answered = true;
    // GetNow passes no callback and returns its response directly, so nothing is posted for it.
    if (!shared->alive || !request.done)
    {
        return;
    }
    shared->dispatcher.Post(
        [shared, done = std::move(request.done), response = std::move(response)]() mutable
        {
            // Checked again because the client may be destroyed between the post and this run.
            if (shared->alive)
            {
                done(std::move(response));
            }
        });
}

// Under shared.mutex.
void CutOff(Request& request)
{
    // The flag also stops a request that has no socket yet. Shutting down the duplicate ends the
    // connection it shares with the worker's socket, so a blocked read there returns.
    request.stopped = true;
    if (request.socket >= 0)
    {
        ::shutdown(request.socket, SHUT_RDWR);
    }
}

// Carries out one request on the calling thread, either a worker's or that of GetNow's caller. The
// mutex must not be held on entry, as it is taken inside.
HttpResponse Perform(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Request>& request,
                     const DesktopHttpClient::Options& options, const std::string& baseUrl, const std::string& path)
{
    std::string problem;
    const std::optional<HttpsUrl> url = HttpsUrl::Parse(baseUrl, &problem);
    if (!url)
    {
        return Failure("Not a usable https address: " + problem);
    }
    // A base URL may carry a path of its own (a cloud function's prefix).
    std::string prefix = url->path;
    // Avoids a double slash when the path is appended: "/fn/" and "/score" become "/fn/score".
    while (!prefix.empty() && prefix.back() == '/')
    {
        prefix.pop_back();
    }
    httplib::SSLClient client(url->host, url->port);
    if (!client.is_valid())
    {
        return Failure("SSLConnection");
    }
    client.enable_server_certificate_verification(true);
    if (!options.caCertificates.empty())
    {
        client.set_ca_cert_path(options.caCertificates.string());
    }
    // No single step may outlast the whole request; the watchdog cuts off the rest.
    const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(request->deadline -
                                                                                      SteadyClock::now()),
                               std::chrono::milliseconds(1));
    // At least 1 ms: a request that gets here 30 ms late would otherwise ask for a timeout of -30
    // ms.
    client.set_connection_timeout(left);
    client.set_read_timeout(left);
    client.set_write_timeout(left);
    // A redirect comes back as its own 3xx status and is not followed to another address.
    client.set_follow_location(false);
    client.set_keep_alive(false);
    client.set_socket_options(
        [shared, request](int socket)
        {
            std::lock_guard lock(shared->mutex);
            // The library may open more than one socket for a request, for example when a host has
            // several addresses, so the earlier duplicate is closed first.
            if (request->socket >= 0)
            {
                ::close(request->socket);
            }
            request->socket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
            if (request->stopped)
            {
                ::shutdown(socket, SHUT_RDWR);
            }
        });

    std::string body;
    bool tooLarge = false;
    // Tested when the headers arrive, at each chunk and after the transfer. It reads the clock
    // itself, so it does not depend on the watchdog having run.
    const auto past = [&request] { return request->stopped || SteadyClock::now() >= request->deadline; };
    httplib::Result result = client.Get(
        prefix + path, httplib::Headers{}, [&past](const httplib::Response&) { return !past(); },
        [&](const char* data, std::size_t length)
        {
            if (past())
            {
                return false;
            }
            // body never grows past the limit, so the subtraction cannot wrap, while adding the
            // sizes could overflow. With a limit of 10 and 8 bytes held, a chunk of 2 fits and one
            // of 3 is refused.
            if (length > request->maxBodyBytes - body.size())
            {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
    {
        // Closed and reset under the mutex, so CutOff can never act on a number that has been
        // closed and given out again.
        std::lock_guard lock(shared->mutex);
        if (request->socket >= 0)
        {
            ::close(request->socket);
            request->socket = -1;
        }
    }
    // Our own reasons are tested before the library's error, which would only say that a callback
    // cancelled the transfer or that a read failed.
    if (tooLarge)
    {
        return Failure("Too large");
    }
    if (past())
    {
        return Failure("Timeout");
    }
    if (!result)
    {
        return Failure(ErrorText(result.error()));
    }
    HttpResponse response;
    response.status = result->status;
    response.body = std::move(body);
    return response;
}

// Body of the watchdog thread; it holds the mutex except while waiting. Each pass times out what
// is due and then sleeps until the nearest deadline left: with requests due in 2 and 5 seconds it
// sleeps 2. New requests and the destructor notify `changed` to wake it early.
void Watch(const std::shared_ptr<Shared>& shared)
{
    std::unique_lock lock(shared->mutex);
    while (shared->alive)
    {
        const SteadyClock::time_point now = SteadyClock::now();
        SteadyClock::time_point next = SteadyClock::time_point::max();
        for (const std::shared_ptr<Request>& request : shared->requests)
        {
            if (request->finished || request->stopped)
            {
                continue;
            }
            if (now >= request->deadline)
            {
                // Answering here means the caller need not wait for the worker to give up; the
                // worker's own answer is dropped later. CutOff sets stopped, so later passes skip
                // this request.
                Answer(shared, *request, Failure("Timeout"));
                CutOff(*request);
            }
            else
            {
                next = std::min(next, request->deadline);
            }
        }
        // No deadline is pending, so only a notification can bring work. A spurious wake-up just
        // costs one more pass.
        if (next == SteadyClock::time_point::max())
        {
            shared->changed.wait(lock);
        }
        else
        {
            shared->changed.wait_until(lock, next);
        }
    }
}

std::shared_ptr<Request> MakeRequest(HttpLimits limits, HttpClient::Callback done)
{
    auto request = std::make_shared<Request>();
    // The clock starts here, so the time a worker thread needs to start counts too.
    request->deadline = SteadyClock::now() + limits.deadline;
    request->maxBodyBytes = limits.maxBodyBytes;
    request->done = std::move(done);
    return request;
}
} // namespace

DesktopHttpClient::DesktopHttpClient(MainThreadDispatcher& dispatcher) : DesktopHttpClient(dispatcher, Options{}) {}

DesktopHttpClient::DesktopHttpClient(MainThreadDispatcher& dispatcher, Options options)
    : _dispatcher(dispatcher), _options(std::move(options)), _shared(std::make_shared<Shared>(dispatcher))
{
}

DesktopHttpClient::~DesktopHttpClient()
{
    {
        std::lock_guard lock(_shared->mutex);
        // Changed under the mutex, so the watchdog cannot miss it between testing alive and
        // starting to wait.
        _shared->alive = false;
        for (const std::shared_ptr<Request>& request : _shared->requests)
        {
            request->answered = true;
            CutOff(*request);
        }
    }
    _shared->changed.notify_all();
    if (_watchdog.joinable())
    {
        // The mutex is free here because the watchdog needs it to leave its wait.
        _watchdog.join();
    }
    std::unique_lock lock(_shared->mutex);
    // Waiting releases the mutex, which workers need to set finished. QuitGrace bounds the wait
    // for a worker stuck where a shutdown cannot reach it, such as a name look-up.
    _shared->changed.wait_for(lock, QuitGrace,
                              [this]
                              {
                                  return std::all_of(_shared->requests.begin(), _shared->requests.end(),
                                                     [](const auto& request) { return request->finished; });
                              });
    for (const std::shared_ptr<Request>& request : _shared->requests)
    {
        if (!request->worker.joinable())
        {
            continue;
        }
        // A finished worker only has its return left; one still busy keeps what it uses alive by itself.
        if (request->finished)
        {
            // Joining with the mutex held cannot deadlock: finished is set under the mutex, so a
            // worker seen as finished has already released it.
            request->worker.join();
        }
        else
        {
            request->worker.detach();
        }
    }
    _shared->requests.clear();
}

void DesktopHttpClient::EnsureWatchdog()
{
    if (!_watchdog.joinable())
    {
        _watchdog = std::thread([shared = _shared] { Watch(shared); });
    }
}

void DesktopHttpClient::Get(const std::string& baseUrl, const std::string& path, HttpLimits limits, Callback done)
{
    std::shared_ptr<Request> request = MakeRequest(limits, std::move(done));
    std::string problem;
    // Parsed here as well as in Perform, so an unusable address is answered without starting a
    // thread.
    if (!HttpsUrl::Parse(baseUrl, &problem))
    {
        std::lock_guard lock(_shared->mutex);
        Answer(_shared, *request, Failure("Not a usable https address: " + problem));
        return;
    }
    EnsureWatchdog();
    std::lock_guard lock(_shared->mutex);
    // Workers that are done are joined here, on the thread that made them.
    std::erase_if(_shared->requests,
                  [](const std::shared_ptr<Request>& old)
                  {
                      if (!old->finished)
                      {
                          return false;
                      }
                      if (old->worker.joinable())
                      {
                          old->worker.join();
                      }
                      return true;
                  });
    _shared->requests.push_back(request);
    // Started under the mutex, so the worker cannot set finished before its handle is stored. It
    // copies all it uses, as it may outlive both the arguments and the client.
    request->worker = std::thread(
        [shared = _shared, request, options = _options, baseUrl, path]
        {
            HttpResponse response = Perform(shared, request, options, baseUrl, path);
            std::lock_guard workerLock(shared->mutex);
            Answer(shared, *request, std::move(response));
            request->finished = true;
            shared->changed.notify_all();
        });
    _shared->changed.notify_all();
}

HttpResponse DesktopHttpClient::GetNow(const std::string& baseUrl, const std::string& path, HttpLimits limits)
{
    std::shared_ptr<Request> request = MakeRequest(limits, nullptr);
    EnsureWatchdog();
    {
        std::lock_guard lock(_shared->mutex);
        // Listed before Perform starts, so the watchdog holds this blocking call to its deadline
        // too.
        _shared->requests.push_back(request);
    }
    _shared->changed.notify_all();
    HttpResponse response = Perform(_shared, request, _options, baseUrl, path);
    std::lock_guard lock(_shared->mutex);
    request->answered = true;
    request->finished = true;
    // Removed at once, as there is no worker thread to join later.
    std::erase(_shared->requests, request);
    return response;
}
} // namespace engine
