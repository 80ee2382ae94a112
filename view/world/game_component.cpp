/*
 * Builds one running game and drives it. Awake calls Initialize, which creates the session, loads
 * the state, applies the settings, builds the view on that state and starts play. After that each
 * frame steps the session first and the view second, so the view works with what the session has
 * just computed. Quit, focus loss and pause raise an application event and then save. The view
 * holds references into the state, so the order of steps in both Initialize and OnDestroy matters.
 */
#include "view/world/game_component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/device/memory_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/general_sound_type.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/config/game_config.h"
#include "game/core/autosell_system.h"
#include "game/core/game_session.h"
#include "game/core/mining_system.h"
#include "game/core/production_system.h"
#include "game/core/settings_data.h"
#include "game/core/transport_system.h"
#include "game/offline/offline_services.h"
#include "game/setup/game_systems.h"
#include "game/state/game_state.h"
#include "view/art/mesh_cache.h"
#include "view/art/world_text_drawer.h"
#include "view/world/game_view.h"
#include "view/world/world_prefabs.h"

namespace Dravik::View
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

// The returned function registers T only when it is called, so choosing a system here does not yet
// create anything in the registry.
template <class T> Core::GameSession::SystemFactory Factory()
{
    return [](Corvane::Services::ServiceLocator& services) { services.Register<T>(); };
}
} // namespace

GameComponent::GameComponent(Setup setup)
    : _config(setup.config), _settings(setup.settings), _dataFolder(std::move(setup.dataFolder)),
      _look(std::move(setup.look)), _planetContainer(setup.planetContainer), _baseContainer(setup.baseContainer),
      _depositsPositionContainer(setup.depositsPositionContainer), _fogOfWarContainer(setup.fogOfWarContainer),
      _camera(setup.camera)
{
}

GameComponent::~GameComponent() = default;

void GameComponent::Awake() { Initialize(); }

void GameComponent::Initialize()
{
    engine::Engine* engine = GetEngine();
    // An existing session also ends the call here, so a repeated Initialize leaves the running
    // game as it is.
    if (engine == nullptr || _config == nullptr || _gameSession)
    {
        engine::Log::Error("GameComponent: no engine or no configuration; the game does not start");
        return;
    }
    engine->SetTargetFrameRate(60);
    Registry().RegisterInstance<GameComponent>(this);
    // The mesh cache must exist before the prefabs are registered, because Register is handed a
    // reference to it.
    _meshes = std::make_unique<MeshCache>(engine->Get<engine::Renderer>());
    WorldPrefabs::Register(_prefabs, *_meshes, _look);
    WorldTextDrawer::Install(*engine);

    _gameSession = std::make_unique<Core::GameSession>(*_config, _dataFolder, engine->Clock(), engine->GetRandom());
    using Core::GameSystem;
    _gameSession->SetSystemFactory(GameSystem::Mining, Factory<Core::MiningSystem>());
    _gameSession->SetSystemFactory(GameSystem::Transport, Factory<Core::TransportSystem>());
    _gameSession->SetSystemFactory(GameSystem::Autosell, Factory<Core::AutosellSystem>());
    _gameSession->SetSystemFactory(GameSystem::Production, Factory<Core::ProductionSystem>());
    Dravik::Setup::GameSystems::Install(*_gameSession);
    // The fog root, the multipliers and the view below all work on the state returned here, so
    // none of them can move above this line.
    _gameState = &_gameSession->LoadState(_depositsPositionContainer.Get());
    _gameState->fogOfWarRoot = _fogOfWarContainer;
    _gameSession->UpdateFogOfWar();
    _config->ApplyOreMultipliers(*_gameState);
    _config->ApplyAlloyMultipliers(*_gameState);
    _config->ApplyItemsMultipliers(*_gameState);
    if (_settings != nullptr)
    {
        // Set before LoadSettings, so that an applier is already in place when the stored values
        // come in. The lambda captures this component, which is why OnDestroy has to take it back.
        _settings->SetGraphicsApplier([this](Data::Settings::GFX, int cullingMask, int qualityLevel)
                                      { ApplyGraphics(cullingMask, qualityLevel); });
        _settings->LoadSettings();
    }
    BuildPlanet();

    const engine::Settings* store = engine->Get<engine::Settings>();
    if (store == nullptr)
    {
        // Held in a member, not a local, because the offline services are given this store by
        // reference and live beyond this method.
        _fallbackSettings = std::make_unique<engine::MemorySettings>();
        store = _fallbackSettings.get();
    }
    // Takes the address of a member of the session, so the session has to be created first.
    _offline = std::make_unique<OfflineServices>(*engine, *store, _dataFolder, &_gameSession->MainThreadInfo());
    _offline->Install(Registry());
    // Comes last: by now the view is built and the offline services are in the registry.
    _gameSession->Play();
}

void GameComponent::BuildPlanet()
{
    // The view looks up the event hub once, in its constructor. A hub registered after this point
    // would not reach it.
    _gameView = std::make_unique<GameView>(*_gameState, *_config, _prefabs);
    if (engine::Node* planet = _planetContainer.Get())
    {
        _gameView->CreatePlanet(*planet);
    }
    if (engine::Node* base = _baseContainer.Get())
    {
        _gameView->CreateDeposits(*base);
    }
    // Must follow CreateDeposits, which stores the base container. Without that container no ship
    // or building appears.
    _gameView->CreateShip();
}

void GameComponent::ApplyGraphics(int cullingMask, int qualityLevel)
{
    if (engine::Camera* camera = _camera.Get())
    {
        // The cast keeps the bit pattern, so a mask of -1 becomes 0xFFFFFFFF, with every layer bit
        // set.
        camera->cullingMask = static_cast<std::uint32_t>(cullingMask);
    }
    if (engine::RenderSystem* render = GetEngine()->Get<engine::RenderSystem>())
    {
        render->SetQuality(qualityLevel);
    }
}

void GameComponent::Start()
{
    if (auto* sound = Registry().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(GeneralSoundType::BackgroundMusic, true, true, std::nullopt);
    }
}

void GameComponent::Update()
{
    // While AdvanceTime is set, neither the session nor the view is stepped from here.
    if (_gameState == nullptr || _gameState->AdvanceTime.load())
    {
        return;
    }
    _gameSession->Update();
    _gameView->Update(GetEngine()->GetTime().DeltaTime());
}

void GameComponent::OnApplicationQuit()
{
    if (!_gameSession)
    {
        return;
    }
    // Raised before the save: the offline system finishes a running replay and records the play time on Quit,
    // and both must be in the file, or the next start counts this session's play as time away.
    if (auto* events = Registry().Resolve<Events::GameEvents>())
    {
        events->Application.OnQuit();
    }
    _gameSession->SaveState();
}

void GameComponent::OnApplicationFocus(bool hasFocus)
{
    if (!_gameSession)
    {
        return;
    }
    // Raised before the save, so whatever the handlers change in the state is part of the file.
    // Gaining focus raises the event but writes nothing.
    if (auto* events = Registry().Resolve<Events::GameEvents>())
    {
        events->Application.OnFocus(hasFocus);
    }
    if (!hasFocus)
    {
        _gameSession->SaveState();
    }
}

void GameComponent::OnApplicationPause(bool paused)
{
    if (!_gameSession)
    {
        return;
    }
    if (auto* events = Registry().Resolve<Events::GameEvents>())
    {
        events->Application.OnPause(paused);
    }
    if (paused)
    {
        _gameSession->SaveState();
    }
}

void GameComponent::OnDestroy()
{
    if (_gameView)
    {
        // Unsubscribes while the session and its state still exist, since a late event would make
        // the view read them.
        _gameView->Teardown();
    }
    // The view's objects go with the scene; the models' meshes are given back once nothing draws them.
    _gameView.reset();
    _gameSession.reset();
    _offline.reset();
    _meshes.reset();
    // The settings outlive the scene; the next one sets its own applier.
    if (_settings != nullptr)
    {
        // Without this, a later settings change would call into a destroyed component.
        _settings->SetGraphicsApplier(nullptr);
    }
}
} // namespace Dravik::View
