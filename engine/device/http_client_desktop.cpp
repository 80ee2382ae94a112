// The request runs on its own thread so the frame never waits on the network; the answer hops back through the
// dispatcher, and a client destroyed meanwhile turns late answers into nothing.
#include "engine/device/http_client_desktop.h"

#include "engine/core/main_thread_dispatcher.h"

#include <httplib.h>
#include <string_view>
#include <utility>

namespace engine
{
struct DesktopHttpClient::Shared
{
    std::atomic<bool> alive{true};
};

namespace
{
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
} // namespace

DesktopHttpClient::DesktopHttpClient(MainThreadDispatcher& dispatcher) : DesktopHttpClient(dispatcher, Options{}) {}

DesktopHttpClient::DesktopHttpClient(MainThreadDispatcher& dispatcher, Options options)
    : _dispatcher(dispatcher), _options(std::move(options)), _shared(std::make_shared<Shared>())
{
}

DesktopHttpClient::~DesktopHttpClient()
{
    _shared->alive = false;
    std::lock_guard lock(_workersMutex);
    for (Worker& worker : _workers)
    {
        worker.thread.join();
    }
}

void DesktopHttpClient::Get(const std::string& baseUrl, const std::string& path, std::chrono::milliseconds timeout,
                            Callback done)
{
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(_workersMutex);
    _workers.push_back(
        Worker{std::thread(
                   [this, baseUrl, path, timeout, finished, shared = _shared, done = std::move(done)]() mutable
                   {
                       HttpResponse response = GetNow(baseUrl, path, timeout);
                       _dispatcher.Post(
                           [shared, done = std::move(done), response = std::move(response)]() mutable
                           {
                               if (shared->alive && done)
                               {
                                   done(std::move(response));
                               }
                           });
                       finished->store(true);
                   }),
               finished});
}

HttpResponse DesktopHttpClient::GetNow(const std::string& baseUrl, const std::string& path,
                                       std::chrono::milliseconds timeout) const
{
    HttpResponse response;
    constexpr std::string_view scheme = "https://";
    if (baseUrl.compare(0, scheme.size(), scheme) != 0 || baseUrl.size() == scheme.size())
    {
        response.error = "Not an https address";
        return response;
    }
    // A base URL may carry a path of its own (a cloud function's prefix); the client takes the origin only.
    const std::size_t pathStart = baseUrl.find('/', scheme.size());
    const std::string origin = baseUrl.substr(0, pathStart);
    std::string prefix = pathStart == std::string::npos ? std::string() : baseUrl.substr(pathStart);
    while (!prefix.empty() && prefix.back() == '/')
    {
        prefix.pop_back();
    }
    httplib::Client client(origin);
    if (!client.is_valid())
    {
        response.error = "Not an https address";
        return response;
    }
    client.enable_server_certificate_verification(true);
    if (!_options.caCertificates.empty())
    {
        client.set_ca_cert_path(_options.caCertificates.string());
    }
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_follow_location(false);
    httplib::Result result = client.Get(prefix + path);
    if (!result)
    {
        response.error = ErrorText(result.error());
        return response;
    }
    response.status = result->status;
    response.body = std::move(result->body);
    return response;
}

void DesktopHttpClient::JoinFinished()
{
    std::lock_guard lock(_workersMutex);
    for (auto it = _workers.begin(); it != _workers.end();)
    {
        if (it->finished->load())
        {
            it->thread.join();
            it = _workers.erase(it);
        }
        else
        {
            ++it;
        }
    }
}
} // namespace engine
