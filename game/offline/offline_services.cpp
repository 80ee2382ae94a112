/*
 * Builds the desktop services for offline progress and lends them to the registry as raw pointers.
 * This object keeps ownership of what it creates, so those pointers must not be used after its
 * destruction; the clock and scene manager belong to the engine.
 */
#include "game/offline/offline_services.h"

#include "engine/core/engine.h"
#include "engine/device/desktop_reachability.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/local_notifications_file.h"
#include "engine/device/settings.h"
#include "framework/services/service_locator.h"
#include "game/offline/replay_executor.h"
#include "game/offline/server_time_client.h"

// The server-time client uses the HTTP client and the reachability check, so both are made before
// it and, being declared earlier, destroyed after it.
OfflineServices::OfflineServices(engine::Engine& engine, const engine::Settings& settings,
                                 const std::filesystem::path& dataFolder, Dravik::Core::MainThread* mainThread)
    : _engine(engine), _http(std::make_unique<engine::DesktopHttpClient>(engine.Dispatcher())),
      _reachability(std::make_unique<engine::DesktopReachability>()),
      _serverTime(
          std::make_unique<ServerTimeClient>(ServerTimeClient::BaseUrlFrom(settings), *_http, _reachability.get())),
      _executor(std::make_unique<ReplayExecutor>(engine, mainThread)),
      _notifications(std::make_unique<engine::FileLocalNotifications>(dataFolder))
{
}

// The executor goes first: its frame hook must not outlive it, and no replay may run past the clients.
OfflineServices::~OfflineServices() { _executor.reset(); }

void OfflineServices::Install(Corvane::Services::ServiceLocator& services)
{
    services.RegisterInstance<ServerTimeClient>(_serverTime.get());
    services.RegisterInstance<ReplayExecutor>(_executor.get());
    services.RegisterInstance<engine::LocalNotifications>(_notifications.get());
    // The registry takes a non-const pointer, hence the cast; users should only read the clock.
    services.RegisterInstance<engine::IClock>(const_cast<engine::IClock*>(&_engine.Clock()));
    services.RegisterInstance<engine::SceneManager>(&_engine.Scenes());
}
