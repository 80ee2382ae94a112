// Asks the server-time endpoint for "now": HTTPS GET of "/getServerTime" on the base URL from the settings, 5 s
// time-out. Every way of not getting a believable time ends in 0, which makes the caller use the device clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class HttpClient;
class Reachability;
class Settings;
} // namespace engine

class ServerTimeClient
{
public:
    static constexpr const char* Path = "/getServerTime";
    static constexpr std::chrono::milliseconds Timeout{5000};
    // The whole answer is one date-time text; anything longer is not a server time.
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;
    // The setting that holds the base URL; empty or missing: no request is ever sent.
    static constexpr const char* UrlSetting = "server_time_url";

    // `http` and `reachability` are used, not owned; a null reachability counts as reachable.
    ServerTimeClient(std::string baseUrl, engine::HttpClient& http, const engine::Reachability* reachability,
                     std::chrono::milliseconds timeout = Timeout);
    // The base URL read from `settings` (UrlSetting).
    static std::string BaseUrlFrom(const engine::Settings& settings);

    const std::string& BaseUrl() const { return _baseUrl; }
    bool HasInternetConnection() const;

    // Calls `done` with the server's UTC ticks, or 0: no URL or no network (at once, inside this call), a failed
    // status, a time-out, a body that does not parse, or a time not plausible against `lastServerStamp` and
    // `deviceNowTicks` (on the main thread, later). Failures other than "no URL" and "no network" are logged as
    // warnings, never with the URL's query.
    void Request(std::int64_t lastServerStamp, std::int64_t deviceNowTicks, std::function<void(std::int64_t)> done);

private:
    std::string _baseUrl;
    engine::HttpClient& _http;
    const engine::Reachability* _reachability;
    std::chrono::milliseconds _timeout;
};
