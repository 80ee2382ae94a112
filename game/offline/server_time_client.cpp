/*
 * Fetches the server's time and reports it through one callback, with 0 standing for any failure.
 * Request answers at once when there is no URL or no network; otherwise the HTTP answer passes
 * through status, parsing and plausibility checks in turn.
 */
#include "game/offline/server_time_client.h"

#include "engine/core/log.h"
#include "engine/device/http_client.h"
#include "engine/device/reachability.h"
#include "engine/device/settings.h"
#include "game/offline/server_time.h"

#include <exception>
#include <utility>

ServerTimeClient::ServerTimeClient(std::string baseUrl, engine::HttpClient& http,
                                   const engine::Reachability* reachability, std::chrono::milliseconds timeout)
    : _baseUrl(std::move(baseUrl)), _http(http), _reachability(reachability), _timeout(timeout)
{
}

std::string ServerTimeClient::BaseUrlFrom(const engine::Settings& settings) { return settings.GetString(UrlSetting); }

bool ServerTimeClient::HasInternetConnection() const
{
    return _reachability == nullptr || _reachability->Query() != engine::NetworkReachability::NotReachable;
}

void ServerTimeClient::Request(std::int64_t lastServerStamp, std::int64_t deviceNowTicks,
                               std::function<void(std::int64_t)> done)
{
    if (_baseUrl.empty() || !HasInternetConnection())
    {
        done(0);
        return;
    }
    // The stamps are captured by value, so the answer is judged against the clock as it stood when
    // the request was made. The lambda does not capture `this` and needs nothing from this object
    // when the answer comes.
    _http.Get(_baseUrl, Path, engine::HttpLimits{_timeout, MaxBodyBytes},
              [lastServerStamp, deviceNowTicks, done = std::move(done)](engine::HttpResponse response)
              {
                  if (!response.Answered())
                  {
                      engine::Log::Warning("Server time not received: " + response.error);
                      done(0);
                      return;
                  }
                  if (!response.Succeeded())
                  {
                      engine::Log::Warning("Server time not received: status " + std::to_string(response.status));
                      done(0);
                      return;
                  }
                  std::int64_t ticks = 0;
                  // ParseTicks reports bad text by throwing; caught here, it becomes the same 0 as
                  // the other failures and `done` still runs.
                  try
                  {
                      ticks = ServerTime::ParseTicks(response.body);
                  }
                  catch (const std::exception& error)
                  {
                      engine::Log::Warning(engine::Log::Outside(error.what())); // quotes the server's answer
                      done(0);
                      return;
                  }
                  done(ServerTime::IsPlausible(ticks, lastServerStamp, deviceNowTicks) ? ticks : 0);
              });
}
