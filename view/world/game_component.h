// The scene root of the game scene: creates the session with the systems of the modules above it and the offline
// services, loads the state, builds the world view and starts the systems; starts the background music; steps the
// session and the view each frame; raises the application events and saves on quit, focus loss and pause. Owns the
// world's meshes and models and the offline services for the scene's lifetime, and applies the graphics setting to
// the camera and the render system while it lives.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "view/art/world_look.h"

#include <filesystem>
#include <memory>

namespace engine
{
class Camera;
class MemorySettings;
class Node;
} // namespace engine
class OfflineServices;
namespace Dravik::Core
{
class GameSession;
} // namespace Dravik::Core
namespace Dravik::Data
{
class GameConfig;
namespace Settings
{
class SettingsData;
}
} // namespace Dravik::Data
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::View
{
class GameView;
class MeshCache;

class GameComponent : public engine::Component
{
public:
    // The scene's values.
    struct Setup
    {
        Data::GameConfig* config = nullptr;
        Data::Settings::SettingsData* settings = nullptr; // optional
        std::filesystem::path dataFolder;
        WorldLook look;
        engine::Node* planetContainer = nullptr;
        engine::Node* baseContainer = nullptr;
        engine::Node* depositsPositionContainer = nullptr;
        engine::Node* fogOfWarContainer = nullptr;
        // Its culling mask follows the graphics setting.
        engine::Camera* camera = nullptr;
    };

    explicit GameComponent(Setup setup);
    ~GameComponent() override;

    engine::Node* PlanetContainer() const { return _planetContainer.Get(); }
    engine::Node* BaseContainer() const { return _baseContainer.Get(); }
    engine::Node* DepositsContainer() const { return _depositsPositionContainer.Get(); }
    engine::Node* FogOfWarContainer() const { return _fogOfWarContainer.Get(); }

    void Initialize();
    void BuildPlanet();

    Core::GameSession* Session() const { return _gameSession.get(); }
    GameView* View() const { return _gameView.get(); }
    State::GameState* State() const { return _gameState; }
    const engine::PrefabRegistry& Prefabs() const { return _prefabs; }
    OfflineServices* Offline() const { return _offline.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ApplyGraphics(int cullingMask, int qualityLevel);

    // The settings store the offline services read when the engine has none.
    std::unique_ptr<engine::MemorySettings> _fallbackSettings;
    // Declared before the session: the session's systems use the services, so they go after it.
    std::unique_ptr<OfflineServices> _offline;
    std::unique_ptr<Core::GameSession> _gameSession;
    std::unique_ptr<GameView> _gameView;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _config;
    Data::Settings::SettingsData* _settings;
    std::filesystem::path _dataFolder;
    WorldLook _look;
    std::unique_ptr<MeshCache> _meshes;
    engine::PrefabRegistry _prefabs;
    engine::Handle<engine::Node> _planetContainer;
    engine::Handle<engine::Node> _baseContainer;
    engine::Handle<engine::Node> _depositsPositionContainer;
    engine::Handle<engine::Node> _fogOfWarContainer;
    engine::Handle<engine::Camera> _camera;
};
} // namespace Dravik::View
