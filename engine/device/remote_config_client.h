// The networked remote configuration: in-app defaults, an HTTPS GET of a JSON object of key to value, the last
// accepted document kept in a cache file with its time (served while younger than the asked expiry), and values
// visible only after Activate. Main thread only; every fetch ends in its callback on the main thread.
#pragma once

#include "engine/device/remote_config_memory.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine
{
class HttpClient;
class IClock;
class MainThreadDispatcher;

enum class RemoteFetchStatus
{
    Success,   // values fetched (or served from the cache), waiting for Activate
    Failure,   // no address, no answer, a failed status or a refused document
    Throttled, // the server asked to wait; no request is made until ThrottledUntil
    Pending,   // another fetch is still running
};

class RemoteConfigClient : public RemoteConfig
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};
    static constexpr std::size_t DefaultMaxBodyBytes = 1 << 20;
    // How long a "too many requests" answer stops further requests.
    static constexpr std::chrono::seconds ThrottlePeriod{60};

    struct Options
    {
        std::string url;                 // https address of the document; empty: every fetch fails at once
        std::filesystem::path cacheFile; // empty: nothing is cached
        std::chrono::milliseconds timeout = DefaultTimeout; // the whole request
        std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    };
    using Callback = std::function<void(RemoteFetchStatus)>;

    // The client, dispatcher and clock are used, not owned.
    RemoteConfigClient(HttpClient& http, MainThreadDispatcher& dispatcher, const IClock& clock, Options options);

    void SetDefaults(RemoteConfigMap defaults) override { _store.SetDefaults(std::move(defaults)); }
    RemoteConfigValue GetValue(std::string_view key) const override { return _store.GetValue(key); }
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const override
    {
        return _store.GetKeysByPrefix(prefix);
    }
    bool Activate() override { return _store.Activate(); }

    // Serves the cache when it is younger than `cacheExpiry`, else asks the server. `done` runs once, on the main
    // thread, never inside this call.
    void Fetch(std::chrono::seconds cacheExpiry, Callback done);

    RemoteFetchStatus LastFetchStatus() const { return _lastStatus; }
    std::chrono::system_clock::time_point ThrottledUntil() const { return _throttledUntil; }
    bool IsFetching() const { return _fetching; }

    // The accepted values of a document; a value of the wrong kind for its default, a non-finite number or one
    // that is not a text, number or switch is refused with a warning and keeps the active value it had. A
    // document that is not an object is refused whole (false).
    bool Accept(const nlohmann::json& document, RemoteConfigMap& out) const;

private:
    void Finish(RemoteFetchStatus status, Callback done);
    bool ServeCache(std::chrono::seconds cacheExpiry);
    void OnAnswer(int status, const std::string& body, const std::string& error,
                  std::chrono::system_clock::time_point requested, Callback done);
    void WriteCache(const nlohmann::json& values, std::chrono::system_clock::time_point fetched) const;

    HttpClient& _http;
    MainThreadDispatcher& _dispatcher;
    const IClock& _clock;
    Options _options;
    RemoteConfigMemory _store;
    RemoteFetchStatus _lastStatus = RemoteFetchStatus::Failure;
    std::chrono::system_clock::time_point _throttledUntil{};
    bool _fetching = false;
    // Posted work and answers check it: none runs after the client is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
} // namespace engine
