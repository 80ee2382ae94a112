/*
 * Fetches a JSON document of values over HTTP, checks each value against the kind of its default
 * and hands the accepted map to _store, where it waits for Activate. Fetch tries in turn a running
 * fetch, the throttle time, the cache file and the missing address before it sends a request.
 * Cached and downloaded documents both pass through Accept, and the outcome is posted to the
 * dispatcher. Defaults should be set before fetching, because values are converted to the kinds
 * they have at that moment.
 */
#include "engine/device/remote_config_client.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_dispatcher.h"
#include "engine/device/files.h"
#include "engine/device/http_client.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine
{
namespace
{
using nlohmann::json;

// "https://host:port/a/b?q" -> "https://host:port" and "/a/b?q".
std::pair<std::string, std::string> SplitUrl(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t slash = url.find_first_of("/?", start);
    if (slash == std::string::npos)
    {
        return {url, "/"};
    }
    std::string path = url.substr(slash);
    if (path.front() == '?')
    {
        path.insert(path.begin(), '/');
    }
    return {url.substr(0, slash), path};
}

std::int64_t SecondsOf(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// The document's value as the kind its default has (any scalar kind when the key has no default).
bool Convert(const json& value, const RemoteConfigValue* fallback, RemoteConfigValue& out, std::string& why)
{
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        if (!std::isfinite(number))
        {
            why = "not a finite number";
            return false;
        }
        if (fallback != nullptr && fallback->IsInteger())
        {
            // A whole real fits an integer default: 3.0 becomes 3, while 3.5 is refused. The limit
            // lies just under 2^63 (about 9.22e18), so the cast below cannot overflow.
            if (number != std::trunc(number) || std::fabs(number) >= 9.2e18)
            {
                why = "not a whole number";
                return false;
            }
            out = static_cast<std::int64_t>(number);
            return true;
        }
        if (fallback != nullptr && !fallback->IsReal())
        {
            why = "a number where another kind is expected";
            return false;
        }
        out = number;
        return true;
    }
    if (value.is_number_integer())
    {
        // 9223372036854775808 is one more than a signed 64-bit integer holds and would turn
        // negative if read as one.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        {
            why = "too large";
            return false;
        }
        // A real default takes a number written without a fraction, so 2 arrives as 2.0 and the
        // key keeps its kind.
        if (fallback != nullptr && fallback->IsReal())
        {
            out = value.get<double>();
            return true;
        }
        if (fallback != nullptr && !fallback->IsInteger())
        {
            why = "a number where another kind is expected";
            return false;
        }
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_string())
    {
        if (fallback != nullptr && !fallback->IsText())
        {
            why = "a text where another kind is expected";
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
    if (value.is_boolean())
    {
        if (fallback != nullptr && !fallback->IsBool())
        {
            why = "a switch where another kind is expected";
            return false;
        }
        out = value.get<bool>();
        return true;
    }
    // Null, arrays and objects end up here.
    why = "not a text, number or switch";
    return false;
}
} // namespace

RemoteConfigClient::RemoteConfigClient(HttpClient& http, MainThreadDispatcher& dispatcher, const IClock& clock,
                                       Options options)
    : _http(http), _dispatcher(dispatcher), _clock(clock), _options(std::move(options))
{
}

bool RemoteConfigClient::Accept(const json& document, RemoteConfigMap& out) const
{
    // Tested before out is cleared, so a refused document leaves the caller's map as it was.
    if (!document.is_object())
    {
        Log::Warning("remote configuration refused: the document is not a JSON object");
        return false;
    }
    out.clear();
    for (const auto& [key, value] : document.items())
    {
        auto fallback = _store.Defaults().find(key);
        RemoteConfigValue converted;
        std::string why;
        // A null fallback tells Convert that the key has no default, and the value then keeps the
        // kind it has in the document.
        if (Convert(value, fallback == _store.Defaults().end() ? nullptr : &fallback->second, converted, why))
        {
            out.emplace(key, std::move(converted));
            continue;
        }
        Log::Warning("remote configuration value \"" + key + "\" refused: " + why);
        // Activation replaces the whole active map, so a key left out here would drop back to its
        // default. With default 5, active 7 and a refused new value, 7 is carried over. A key the
        // document does not mention is not carried over.
        if (auto active = _store.Active().find(key); active != _store.Active().end())
        {
            out.emplace(key, active->second);
        }
    }
    return true;
}

void RemoteConfigClient::Fetch(std::chrono::seconds cacheExpiry, Callback done)
{
    if (_fetching)
    {
        std::weak_ptr<int> alive = _alive;
        // Posted directly and not through Finish, so that _lastStatus keeps the result of the last
        // completed fetch.
        _dispatcher.Post(
            [alive, done = std::move(done)]
            {
                if (!alive.expired() && done)
                {
                    done(RemoteFetchStatus::Pending);
                }
            });
        return;
    }
    const auto now = _clock.UtcNow();
    // Checked before the cache: during the throttle period even a fresh cache is not served.
    if (now < _throttledUntil)
    {
        Finish(RemoteFetchStatus::Throttled, std::move(done));
        return;
    }
    if (ServeCache(cacheExpiry))
    {
        Finish(RemoteFetchStatus::Success, std::move(done));
        return;
    }
    // Comes after the cache, so a client without an address can still succeed from a young cache
    // file.
    if (_options.url.empty())
    {
        Finish(RemoteFetchStatus::Failure, std::move(done));
        return;
    }
    // Raised before the request starts, because OnAnswer lowers it; raised afterwards, it could
    // stay up if the answer came at once.
    _fetching = true;
    auto [base, path] = SplitUrl(_options.url);
    std::weak_ptr<int> alive = _alive;
    _http.Get(base, path, HttpLimits{_options.timeout, _options.maxBodyBytes},
              [this, alive, now, done = std::move(done)](HttpResponse response) mutable
              {
                  // The weak pointer is tested before this is touched, as the answer may arrive
                  // after the client is destroyed.
                  if (!alive.expired())
                  {
                      OnAnswer(response.status, response.body, response.error, now, std::move(done));
                  }
              });
}

void RemoteConfigClient::Finish(RemoteFetchStatus status, Callback done)
{
    // Set at once, while the callback waits in the dispatcher, so LastFetchStatus can show the
    // result before done has run.
    _lastStatus = status;
    std::weak_ptr<int> alive = _alive;
    _dispatcher.Post(
        [alive, status, done = std::move(done)]
        {
            if (!alive.expired() && done)
            {
                done(status);
            }
        });
}

bool RemoteConfigClient::ServeCache(std::chrono::seconds cacheExpiry)
{
    if (_options.cacheFile.empty())
    {
        return false;
    }
    FileReadResult read = Files::Read(_options.cacheFile);
    if (!read)
    {
        // An absent file is normal before the first successful fetch and is passed over without a
        // warning.
        if (!read.missing)
        {
            Log::Warning(read.error);
        }
        return false;
    }
    json cache = json::parse(read.content, nullptr, false);
    // With exceptions turned off, a parse error gives a discarded value, which is not an object
    // and stops here. The order matters: each entry is looked up only once it is known to exist.
    if (!cache.is_object() || !cache.contains("fetched_at") || !cache["fetched_at"].is_number_integer() ||
        !cache.contains("values"))
    {
        Log::Warning("remote configuration cache " + _options.cacheFile.string() + " is damaged; fetching again");
        return false;
    }
    const std::int64_t age = SecondsOf(_clock.UtcNow()) - cache["fetched_at"].get<std::int64_t>();
    // A cache from the future (the clock was set back) is not trusted.
    if (age < 0 || age >= cacheExpiry.count())
    {
        return false;
    }
    RemoteConfigMap values;
    // Values are converted again on each load, because the defaults may have other kinds now than
    // when the file was written.
    if (!Accept(cache["values"], values))
    {
        return false;
    }
    _store.SetFetched(std::move(values));
    return true;
}

void RemoteConfigClient::OnAnswer(int status, const std::string& body, const std::string& error,
                                  std::chrono::system_clock::time_point requested, Callback done)
{
    // Lowered before any of the exits below, so a failed answer does not block the next fetch.
    _fetching = false;
    if (!error.empty())
    {
        Log::Warning("remote configuration fetch got no answer: " + error);
        Finish(RemoteFetchStatus::Failure, std::move(done));
        return;
    }
    if (status == 429)
    {
        // Counted from the arrival of the answer, not from the request.
        _throttledUntil = _clock.UtcNow() + ThrottlePeriod;
        Finish(RemoteFetchStatus::Throttled, std::move(done));
        return;
    }
    if (status < 200 || status >= 300)
    {
        Log::Warning("remote configuration fetch answered with status " + std::to_string(status));
        Finish(RemoteFetchStatus::Failure, std::move(done));
        return;
    }
    json document = json::parse(body, nullptr, false);
    RemoteConfigMap values;
    if (document.is_discarded())
    {
        Log::Warning("remote configuration refused: the answer is not JSON");
        Finish(RemoteFetchStatus::Failure, std::move(done));
        return;
    }
    if (!Accept(document, values))
    {
        Finish(RemoteFetchStatus::Failure, std::move(done));
        return;
    }
    // Stamped with the time of the request, so a refetch one period later never finds it still fresh.
    WriteCache(document, requested);
    // Runs whether or not the cache could be written; the values wait here until Activate.
    _store.SetFetched(std::move(values));
    Finish(RemoteFetchStatus::Success, std::move(done));
}

void RemoteConfigClient::WriteCache(const json& values, std::chrono::system_clock::time_point fetched) const
{
    if (_options.cacheFile.empty())
    {
        return;
    }
    // Stores the document as received, including values Accept refused; they are judged anew when
    // the cache is read.
    json cache = {{"fetched_at", SecondsOf(fetched)}, {"values", values}};
    if (FileResult written = Files::WriteAtomic(_options.cacheFile, cache.dump()); !written)
    {
        Log::Warning(written.error);
    }
}
} // namespace engine
