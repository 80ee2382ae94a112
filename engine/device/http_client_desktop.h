// HTTPS client on cpp-httplib: one worker thread per request, the answer posted to the main-thread dispatcher.
// Only https addresses are served, and the server's certificate and host name are always verified.
#pragma once

#include "engine/device/http_client.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

    explicit DesktopHttpClient(MainThreadDispatcher& dispatcher);
    DesktopHttpClient(MainThreadDispatcher& dispatcher, Options options);
    // Waits for the running requests (each is bounded by its time-out); their answers are dropped.
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    void Get(const std::string& baseUrl, const std::string& path, std::chrono::milliseconds timeout,
             Callback done) override;

    // The request itself, on the calling thread (what each worker runs).
    HttpResponse GetNow(const std::string& baseUrl, const std::string& path, std::chrono::milliseconds timeout) const;

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    struct Shared;

    void JoinFinished();

    MainThreadDispatcher& _dispatcher;
    Options _options;
    std::shared_ptr<Shared> _shared;
    std::mutex _workersMutex;
    std::vector<Worker> _workers;
};
} // namespace engine
