// HTTPS client on cpp-httplib: one worker thread per request, the answer posted to the main-thread dispatcher.
// Only https addresses are served, and the server's certificate and host name are always verified.
#pragma once

#include "engine/device/http_client.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace engine
{
class MainThreadDispatcher;

class DesktopHttpClient : public HttpClient
{
public:
    struct Options
    {
        // A PEM file of trusted roots; empty: the system's certificate store.
        std::filesystem::path caCertificates;
    };

    // The longest the destructor waits for the running requests to wind down; workers still busy then (a name
    // look-up cannot be cut short) are left to finish on their own and their answers are dropped.
    static constexpr std::chrono::milliseconds QuitGrace{250};

    explicit DesktopHttpClient(MainThreadDispatcher& dispatcher);
    DesktopHttpClient(MainThreadDispatcher& dispatcher, Options options);
    // Cuts every running request off (its connection is shut down) and drops its answer; never waits longer
    // than QuitGrace, whatever the servers do.
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    // An address that HttpsUrl refuses is answered at once (on the next drain) without a thread.
    void Get(const std::string& baseUrl, const std::string& path, HttpLimits limits, Callback done) override;

    // The request itself on the calling thread, within the same limits (what each worker runs).
    HttpResponse GetNow(const std::string& baseUrl, const std::string& path, HttpLimits limits);

    struct Shared;
    struct Request;

private:
    void EnsureWatchdog();

    MainThreadDispatcher& _dispatcher;
    Options _options;
    std::shared_ptr<Shared> _shared;
    std::thread _watchdog;
};
} // namespace engine
