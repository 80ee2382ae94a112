// The life of the player state within the game scene: shared services set up, the state loaded (and repaired) or
// created, the game systems started, one logic step per frame, and saves at the save points.
#pragma once

#include "game/config/game_config.h"
#include "game/core/main_thread.h"
#include "game/save/i_save_system.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine
{
class IClock;
class Node;
class Random;
} // namespace engine

namespace Corvane::Scheduling
{
class Scheduler;
} // namespace Corvane::Scheduling

namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services

namespace Dravik::Core
{
// The systems Play starts, in the order they are created (a system's Initialize can resolve those before it).
enum class GameSystem
{
    Mining,
    Transport,
    Autosell,
    Production,
    Offline,
    Boost,
    Store,
    Mission,
    Tutorial,
    Notifications,
};

class GameSession
{
public:
    // Registers `Register<T>` of the system into the registry (created, initialized, then registered).
    using SystemFactory = std::function<void(Corvane::Services::ServiceLocator&)>;

    // Sets up, in order: the configuration (registered, remote values applied), GameEvents, the session's random
    // generator (seeded with the millisecond of the local time), the main thread, the serializer with its 19 keys,
    // the save system (record stream or JSON by GameConfig.Binary, under `dataFolder`), the scheduler; then
    // subscribes its handlers. `clock` gives the frame delta (its monotonic reading) and the seed; `random` is the
    // platform's uniform generator (deposit angles).
    GameSession(Data::GameConfig& config, std::filesystem::path dataFolder, const engine::IClock& clock,
                engine::Random& random);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the save, or starts a new game when there is none, it cannot be read or its version is below 5;
    // repairs a loaded one; registers the state and returns it. The container's children are the placement
    // points of the configuration's deposits, in the configuration's order.
    State::GameState& LoadState(const engine::Node* depositsPositionContainer);

    // One frame: the step length into GameState.DeltaTime, and one scheduler step unless the frame was too long.
    // A save still waiting for a replay that has ended is taken here.
    void Update();
    // False when the save could not be written (logged). During a replay the save is written when it ends.
    bool SaveState();
    void Play();
    // Activates the fog child whose index is ExplorerTier and deactivates the others.
    void UpdateFogOfWar();
    // Unsubscribes the exploring and ship handlers and removes GameConfig and GameEvents from the registry.
    void Dispose();

    // Play creates the system of each slot that has a factory; slots of systems that are not part of the game yet
    // stay empty. Higher layers (the tutorial) fill theirs before Play.
    void SetSystemFactory(GameSystem system, SystemFactory factory);
    // Re-applies the researched nodes' values once the modifiers are reset at load. Set (before LoadState) by the
    // layer that holds the research tree, which stands above the session.
    using ResearchValues = std::function<void(State::GameState&, const Data::GameConfig&)>;
    void SetResearchValues(ResearchValues apply) { _researchValues = std::move(apply); }
    // Puts the running boosts' share back on rebuilt multipliers; set by the layer that holds the boosts. At start
    // the boost system does it when it takes over the saved records; after planet travel the session calls it.
    using RunningBoostValues = std::function<void(State::GameState&)>;
    void SetRunningBoostValues(RunningBoostValues apply) { _runningBoostValues = std::move(apply); }

    State::GameState* GetGameState() const { return _gameState.get(); }
    Corvane::Scheduling::Scheduler& Scheduler() const { return *_scheduler; }
    MainThread& MainThreadInfo() { return _mainThread; }
    Data::SaveSystem::ISaveSystem& SaveSystem() const { return *_saveSystem; }

    // ---- the load repairs and new-game steps, callable on their own ----
    void InitiateGameState();
    void ResetModifiers(State::GameState& state);
    // The modifiers a start would build for the state as it stands: ResetModifiers, the running boosts' share,
    // and the ore stamps the scene root adds after loading.
    void RebuildModifiers(State::GameState& state);
    static float GetProductionTime(float time, int level, const Data::GameConfig::ProductionUpgradeConfigs& table);
    void ApplyModifiers(State::GameState& state);
    static void ApplyShipModifiers(State::GameState& state);
    // True when at least one deposit names an astronaut and each deposit that names one is named back by it.
    static bool CorrectDeployedAstronautFound(const State::GameState& state);
    void ReUpdateAstronauts(State::GameState& state, bool correctDeployedAstronautFound);
    static void ResetAllDeployedAstronauts(State::GameState& state);
    static void RemoveUnmatchedItems(const std::vector<Data::RecipeData*>& configList,
                                     std::vector<std::unique_ptr<State::ResourceRecipeState>>& stockList,
                                     State::ProductionState& production, bool isAlloyList);
    void UpdateExplorerTier(State::GameState& state);
    static void UpdateProductionLevels(State::GameState& state);
    void UpdateDeposits(State::GameState& state, bool validate);
    void InitiateDepositState(Data::DepositData* deposit, State::GameState& state, std::optional<glm::vec3> placement);
    // Drops what refers to definitions that no longer exist and gives a ship back when the saved one is gone.
    void DropUnresolved(State::GameState& state);
    // The world position of the placement point of the configuration's deposit, or none.
    std::optional<glm::vec3> PlacementOf(const Data::DepositData* deposit) const;

    // ---- hub handlers ----
    void Explored();
    // After planet travel: the new planet's deposits, then the modifiers a restart right now would have, so the
    // old planet's research leaves no trace in the rates.
    void PlanetaryTravel();
    // A ship with a lower mine-rate factor than the current one is ignored.
    void ChangeShip(Data::ShipData* ship);
    void Researched(Data::Research::ResearchData* research);
    void DepositActivated(State::DepositState* deposit);
    void PurchasedOnline();

private:
    void RegisterSerializerKeys();
    void Subscribe();
    void Unsubscribe();

    Data::GameConfig& _config;
    const engine::IClock& _clock;
    engine::Random& _random;
    std::chrono::steady_clock::time_point _lastTime;
    std::unique_ptr<engine::Random> _sessionRandom;
    MainThread _mainThread;
    std::unique_ptr<Data::Serializer::IndexSerializer> _serializer;
    std::unique_ptr<Data::SaveSystem::ISaveSystem> _saveSystem;
    std::unique_ptr<Corvane::Scheduling::Scheduler> _scheduler;
    std::unique_ptr<State::GameState> _gameState;
    const engine::Node* _despositsPositionContainer = nullptr;
    std::array<SystemFactory, 10> _systems;
    ResearchValues _researchValues;
    RunningBoostValues _runningBoostValues;
    bool _subscribed = false;
    bool _savePending = false;
    // Tells a save queued for a replay's end whether the session still exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
} // namespace Dravik::Core
