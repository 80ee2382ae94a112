// The desktop services the offline and notification systems find in the registry, made and registered in one
// place: the HTTPS client, the network check and the server-time client (base URL from the settings), the sliced
// replay executor on the engine's frames, and the notifications record in the data folder. One per scene "Game",
// installed before GameSession.Play; it must outlive the scene's systems.
#pragma once

#include <filesystem>
#include <memory>

namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services
namespace Dravik::Core
{
class MainThread;
} // namespace Dravik::Core
namespace engine
{
class Engine;
class HttpClient;
class LocalNotifications;
class Reachability;
class Settings;
} // namespace engine

class ReplayExecutor;
class ServerTimeClient;

class OfflineServices
{
public:
    OfflineServices(engine::Engine& engine, const engine::Settings& settings, const std::filesystem::path& dataFolder,
                    Dravik::Core::MainThread* mainThread);
    ~OfflineServices();
    OfflineServices(const OfflineServices&) = delete;
    OfflineServices& operator=(const OfflineServices&) = delete;

    // Registers ServerTimeClient, ReplayExecutor, engine::LocalNotifications, and the engine's engine::IClock and
    // engine::SceneManager (the configuration-version reload loads "Game" through it).
    void Install(Corvane::Services::ServiceLocator& services);

    ReplayExecutor& Executor() { return *_executor; }

private:
    engine::Engine& _engine;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<engine::Reachability> _reachability;
    std::unique_ptr<ServerTimeClient> _serverTime;
    std::unique_ptr<ReplayExecutor> _executor;
    std::unique_ptr<engine::LocalNotifications> _notifications;
};
