/*
 * Owns the running game: it fills the service registry, loads or creates the state, steps the
 * scheduler once per frame and writes the saves. The constructor registers the services that the
 * rest looks up, LoadState repairs a save against the current configuration and publishes it, and
 * Play then creates the systems in slot order. From there Update drives the frames, while event
 * handlers add deposits, swap the ship or save. Deposits and astronauts refer to each other by
 * list index, so code that changes either list must keep both sides in step or reset them.
 */
#include "game/core/game_session.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/autosell_system.h"
#include "game/core/frame_step.h"
#include "game/core/mining_system.h"
#include "game/core/production_system.h"
#include "game/core/random_in_range.h"
#include "game/core/transport_system.h"
#include "game/data/deposit_data.h"
#include "game/data/ship_data.h"
#include "game/offline/offline_system.h"
#include "game/save/binary_save.h"
#include "game/save/json_save.h"
#include "game/state/ticks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Dravik::Core
{
namespace
{
using Corvane::Services::ServiceLocator;
using Data::Serializer::ISerializer;

ServiceLocator& Registry() { return ServiceLocator::Instance(); }

Events::GameEvents* Events() { return Registry().Resolve<Events::GameEvents>(); }

// The cast drops any fraction of a tick.
std::int64_t ToTicks(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, State::Ticks::PerSecond>>>(
               elapsed)
        .count();
}
} // namespace

// The order matters: the configuration is registered before the remote values are applied to it,
// and the events exist before Subscribe looks them up.
GameSession::GameSession(Data::GameConfig& config, std::filesystem::path dataFolder, const engine::IClock& clock,
                         engine::Random& random)
    : _config(config), _clock(clock), _random(random), _lastTime(clock.SteadyNow())
{
    ServiceLocator& registry = Registry();
    registry.RegisterInstance<Data::GameConfig>(&_config);
    _config.ApplyRemoteConfigValues();
    registry.Register<Events::GameEvents>();

    // The seed is the millisecond part of the local time, 0 to 999; a time ending in 12.345 s
    // gives 345. The remainder keeps the sign of a time before the epoch, hence the negation
    // below.
    const auto local = _clock.LocalNow().time_since_epoch();
    const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(local).count() % 1000;
    _sessionRandom =
        std::make_unique<engine::Random>(static_cast<std::uint32_t>(millisecond < 0 ? -millisecond : millisecond));
    // The registry hands out this generator, while the angles of new deposits are drawn from the
    // one passed to the constructor.
    registry.RegisterInstance<engine::Random>(_sessionRandom.get());
    registry.RegisterInstance<MainThread>(&_mainThread);

    _serializer = std::make_unique<Data::Serializer::IndexSerializer>();
    RegisterSerializerKeys();
    registry.RegisterInstance<ISerializer>(static_cast<ISerializer*>(_serializer.get()));

    if (_config.Binary())
    {
        _saveSystem = std::make_unique<Data::SaveSystem::BinarySave>(dataFolder, _config.DataPath());
    }
    else
    {
        _saveSystem = std::make_unique<Data::SaveSystem::JsonSave>(dataFolder, _config.DataPath());
    }

    _scheduler = std::make_unique<Corvane::Scheduling::Scheduler>(100);
    registry.RegisterInstance<Corvane::Scheduling::IScheduler>(
        static_cast<Corvane::Scheduling::IScheduler*>(_scheduler.get()));
    Subscribe();

    // The systems of this layer that exist so far; the others join as they are written.
    _systems[static_cast<std::size_t>(GameSystem::Mining)] = [](ServiceLocator& services)
    { services.Register<MiningSystem>(); };
    _systems[static_cast<std::size_t>(GameSystem::Transport)] = [](ServiceLocator& services)
    { services.Register<TransportSystem>(); };
    _systems[static_cast<std::size_t>(GameSystem::Autosell)] = [](ServiceLocator& services)
    { services.Register<AutosellSystem>(); };
    _systems[static_cast<std::size_t>(GameSystem::Production)] = [](ServiceLocator& services)
    { services.Register<ProductionSystem>(); };
    _systems[static_cast<std::size_t>(GameSystem::Offline)] = [](ServiceLocator& services)
    { services.Register<OfflineSystem>(); };
}

GameSession::~GameSession()
{
    // The registry may outlive the session; nothing may reach the session's objects through it afterwards.
    Unsubscribe();
    ServiceLocator& registry = Registry();
    // Removes an entry only while it still points to this session's object, so what a later
    // session registered under the same type stays. The tag argument carries the registered type,
    // which can be an interface of the object.
    auto removeIfOurs = [&registry](auto* ours, auto tag)
    {
        using T = typename decltype(tag)::type;
        if (registry.Resolve<T>() == ours)
        {
            registry.Remove<T>();
        }
    };
    removeIfOurs(_gameState.get(), std::type_identity<State::GameState>{});
    removeIfOurs(static_cast<Corvane::Scheduling::IScheduler*>(_scheduler.get()),
                 std::type_identity<Corvane::Scheduling::IScheduler>{});
    removeIfOurs(static_cast<ISerializer*>(_serializer.get()), std::type_identity<ISerializer>{});
    removeIfOurs(&_mainThread, std::type_identity<MainThread>{});
    removeIfOurs(_sessionRandom.get(), std::type_identity<engine::Random>{});
    removeIfOurs(&_config, std::type_identity<Data::GameConfig>{});
}

// Ties each key to one table of the configuration. The key, not the type, tells tables apart:
// alloys and items are both RecipeData under AID and IID, and TID and TID2 share one table.
void GameSession::RegisterSerializerKeys()
{
    Data::Serializer::IndexSerializer& s = *_serializer;
    const Data::GameConfig& c = _config;
    s.Register<Data::ShipData>("SID", c.Ships());
    s.Register<Data::PlanetData>("PID", c.Planets());
    s.Register<Data::DepositData>("DID", c.Deposits());
    s.Register<Data::OreData>("OID", c.Ores());
    s.Register<Data::RecipeData>("AID", c.Alloys());
    s.Register<Data::RecipeData>("IID", c.Items());
    s.Register<Data::Research::ResearchData>("RID", c.Research());
    s.Register<Data::Boosts::BoostData>("BID", c.Boosts());
    s.Register<Data::Missions::MissionData>("MID", c.Missions());
    s.Register<Data::Store::PackageProductData>("PPID", c.PackagesProduct());
    s.Register<Data::Store::CurrencyProductData>("CPID", c.CurrencyProduct());
    s.Register<Data::Store::FreeRelicsProductData>("FRPID", c.FreeRelicsProduct());
    s.Register<Data::Store::SciencePointsProductData>("SPPID", c.SciencePointsProduct());
    s.Register<Data::Store::AstronautProductData>("APID", c.AstronautProduct());
    s.Register<Data::Store::SLAstronautPackageData>("SLAPID", c.SLAstronautProduct());
    s.Register<::TutorialData>("TID", c.TutorialData());
    s.Register<::TutorialData>("TID2", c.TutorialData());
    s.Register<Data::Astronauts::AstronautData>("ASID", c.Astronauts());
    s.Register<Data::Store::NoAdsData>("NADID", c.NoAdsProduct());
}

// The flag makes a second call harmless; without it each handler would be added twice. It is set
// only when the events were found.
void GameSession::Subscribe()
{
    Events::GameEvents* events = Events();
    if (events == nullptr || _subscribed)
    {
        return;
    }
    events->Research.Explored.Subscribe<&GameSession::Explored>(this);
    events->Research.PlanetaryTravel.Subscribe<&GameSession::PlanetaryTravel>(this);
    events->Store.ShipBought.Subscribe<&GameSession::ChangeShip>(this);
    events->Store.PurchasedOnline.Subscribe<&GameSession::PurchasedOnline>(this);
    events->Research.Researched.Subscribe<&GameSession::Researched>(this);
    events->Deposit.Activated.Subscribe<&GameSession::DepositActivated>(this);
    _subscribed = true;
}

// Does nothing when the events have left the registry, as after Dispose, or when nothing was
// subscribed.
void GameSession::Unsubscribe()
{
    Events::GameEvents* events = Events();
    if (events == nullptr || !_subscribed)
    {
        return;
    }
    events->Research.Explored.Unsubscribe<&GameSession::Explored>(this);
    events->Research.PlanetaryTravel.Unsubscribe<&GameSession::PlanetaryTravel>(this);
    events->Store.ShipBought.Unsubscribe<&GameSession::ChangeShip>(this);
    events->Store.PurchasedOnline.Unsubscribe<&GameSession::PurchasedOnline>(this);
    events->Research.Researched.Unsubscribe<&GameSession::Researched>(this);
    events->Deposit.Activated.Unsubscribe<&GameSession::DepositActivated>(this);
    _subscribed = false;
}

void GameSession::Dispose()
{
    // Comes before the removals below, because Events() finds the object through the registry.
    if (Events::GameEvents* events = Events(); events != nullptr && _subscribed)
    {
        events->Research.Explored.Unsubscribe<&GameSession::Explored>(this);
        events->Research.PlanetaryTravel.Unsubscribe<&GameSession::PlanetaryTravel>(this);
        events->Store.ShipBought.Unsubscribe<&GameSession::ChangeShip>(this);
    }
    Registry().Remove<Data::GameConfig>();
    Registry().Remove<Events::GameEvents>();
}

// Replaces whatever the constructor put in the slot; an empty factory makes Play skip it. It has
// an effect only before Play.
void GameSession::SetSystemFactory(GameSystem system, SystemFactory factory)
{
    _systems[static_cast<std::size_t>(system)] = std::move(factory);
}

// Belongs after LoadState: AutosellSystem, for one, resolves the GameState once in Initialize and
// sells nothing without it.
void GameSession::Play()
{
    // In the order of GameSystem. The systems join the game with their own modules; until then their slot is
    // empty and nothing stands in for them.
    for (const SystemFactory& create : _systems)
    {
        if (create)
        {
            create(Registry());
        }
    }
}

// ---- loading ----

State::GameState& GameSession::LoadState(const engine::Node* depositsPositionContainer)
{
    // Kept before anything is loaded, because PlacementOf reads it both for new deposits and for
    // saved ones.
    _despositsPositionContainer = depositsPositionContainer;
    _gameState = _saveSystem->Load<State::GameState>();
    // No save and an older version both lead to a new game; an equal or higher version goes
    // through the repairs below.
    if (_gameState == nullptr || _gameState->Version < State::GameState::DataVersion)
    {
        if (_gameState != nullptr)
        {
            engine::Log::Info("The save has an older format; a new game starts");
        }
        InitiateGameState();
    }
    else
    {
        State::GameState& state = *_gameState;
        // First of the repairs, so that the later steps work with a ship from the configuration
        // and with deposits that have a type.
        DropUnresolved(state);
        ResetModifiers(state);
        // A save without deposits restarts with the starting currency and the deposits of its
        // tier. No duplicate check is needed, as the list is empty.
        if (state.Deposits.empty())
        {
            // FixPlanetaryIssues
            state.Wallet.SoftCurrency = _config.StartSoftCurrency();
            UpdateDeposits(state, false);
        }
        // With no astronauts saved, no index a deposit holds can be right.
        if (state.Astronauts.empty())
        {
            for (auto& deposit : state.Deposits)
            {
                deposit->DeployedAstronaut = -1;
            }
        }
        // Checked here but acted on in ReUpdateAstronauts, so the answer describes the saved
        // lists, before that method appends to them.
        const bool placementsAgree = CorrectDeployedAstronautFound(state);
        for (auto& deposit : state.Deposits)
        {
            // The same placement point as at creation: the one of the deposit's definition.
            if (std::optional<glm::vec3> placement = PlacementOf(deposit->Type))
            {
                deposit->Position = *placement;
            }
            deposit->ResetOnDataChange();
        }
        state.Store.ReInitStore(_config);
        state.RewardedAd.SetFirstTimeLogin(_config.IntervalBetweenAds(), &_clock);
        state.CrateAd.SetFirstTimeLogin(_config.IntervalBetweenCrateAds(), &_clock);
        ReUpdateAstronauts(state, placementsAgree);
        RemoveUnmatchedItems(_config.Items(), state.Resources.Items, state.Production, false);
        RemoveUnmatchedItems(_config.Alloys(), state.Resources.Alloys, state.Production, true);
        UpdateExplorerTier(state);
        UpdateProductionLevels(state);
    }
    // Published last, so a lookup does not find a half-repaired state. Deposit.Created events
    // raised while loading therefore come before this registration.
    Registry().RegisterInstance<State::GameState>(_gameState.get());
    return *_gameState;
}

void GameSession::InitiateGameState()
{
    _gameState = std::make_unique<State::GameState>();
    State::GameState& state = *_gameState;
    state.Wallet.SoftCurrency = _config.StartSoftCurrency();
    state.Ship = _config.Ships().empty() ? nullptr : _config.Ships().front();
    state.Version = State::GameState::DataVersion;
    state.Store.InitStore(_config, &_clock);
    state.RewardedAd.SetFirstTimeLogin(_config.IntervalBetweenAds(), &_clock);
    state.CrateAd.SetFirstTimeLogin(_config.IntervalBetweenCrateAds(), &_clock);
    state.Smelter = false;
    state.Crafter = false;
    state.IndustrialVacuumSealer = false;
    state.SmelterPackager = false;
    state.CrafterRecycler = false;
    state.SmelterRecycler = false;
    state.CrafterModel = 0;
    state.SmelterModel = 0;
    // Runs before this method has added a deposit, so it is the recipe multipliers that count
    // here.
    ApplyModifiers(state);
    UpdateDeposits(state, false);
    // Follows the configuration's order, so index i in the state stands for definition i; the
    // placements rely on that.
    for (Data::Astronauts::AstronautData* astronaut : _config.Astronauts())
    {
        state.Astronauts.push_back(std::make_unique<State::AstronautState>(astronaut));
    }
}

// Removes or replaces what the save names but the configuration no longer holds. Whenever a list
// shifts, the placements are cleared on both sides, because an old index could now point to
// another deposit or astronaut.
void GameSession::DropUnresolved(State::GameState& state)
{
    if (state.Ship == nullptr && !_config.Ships().empty())
    {
        engine::Log::Warning("The saved ship is no longer in the configuration; the first ship is used");
        state.Ship = _config.Ships().front();
    }

    bool indicesMoved = false;
    const std::size_t deposits = state.Deposits.size();
    std::erase_if(state.Deposits,
                  [&state](const std::unique_ptr<State::DepositState>& deposit)
                  {
                      if (deposit->Type != nullptr)
                      {
                          return false;
                      }
                      // Cleared before the erase frees the deposit, or the selection would be left
                      // dangling.
                      if (state.SelectedDeposit == deposit.get())
                      {
                          state.SelectedDeposit = nullptr;
                      }
                      return true;
                  });
    indicesMoved = indicesMoved || state.Deposits.size() != deposits;

    std::erase_if(state.Resources.Ores, [](const auto& ore) { return ore->Ore == nullptr; });

    for (auto* slots : {&state.Production.Smelting, &state.Production.Crafting})
    {
        for (auto& slot : *slots)
        {
            // A slot is switched off rather than erased, so the number of slots and their
            // positions stay as saved.
            if (slot->Active() && slot->Recipe() == nullptr)
            {
                slot->SetActive(false);
                slot->Working = false;
                slot->Ticks = 0;
            }
        }
    }

    // One astronaut state per definition, in the configuration's order: unresolved or repeated ones go; the
    // ones still missing are appended by ReUpdateAstronauts.
    const auto& definitions = _config.Astronauts();
    std::vector<std::unique_ptr<State::AstronautState>> kept;
    for (std::size_t i = 0; i < state.Astronauts.size(); ++i)
    {
        auto& astronaut = state.Astronauts[i];
        // With definitions A, B, C and a saved order B, A, C, index 0 already differs: the list is
        // sorted back to A, B, C and the placements are cleared. A saved A, B is in place and
        // keeps them.
        const bool inPlace = i < definitions.size() && astronaut->Astronaut == definitions[i];
        if (!inPlace)
        {
            indicesMoved = true;
        }
        if (astronaut->Astronaut == nullptr)
        {
            continue;
        }
        // The first copy of a repeated astronaut is kept and later ones are dropped. The null
        // check above must stay in front, as entries in kept are compared by definition.
        const bool repeated = std::any_of(kept.begin(), kept.end(),
                                          [&astronaut](const auto& k) { return k->Astronaut == astronaut->Astronaut; });
        if (!repeated)
        {
            kept.push_back(std::move(astronaut));
        }
    }
    if (indicesMoved)
    {
        std::stable_sort(kept.begin(), kept.end(),
                         [&definitions](const auto& a, const auto& b)
                         {
                             // A definition that is not in the list gets the list's size as its
                             // position and so sorts behind the others.
                             auto at = [&definitions](const Data::Astronauts::AstronautData* d)
                             { return std::find(definitions.begin(), definitions.end(), d) - definitions.begin(); };
                             return at(a->Astronaut) < at(b->Astronaut);
                         });
        // Placements are indices on both sides; once either list moved they can no longer be trusted.
        for (auto& astronaut : kept)
        {
            astronaut->WithdrawForGameSession();
        }
        for (auto& deposit : state.Deposits)
        {
            deposit->DeployedAstronaut = -1;
        }
    }
    if (kept.size() != state.Astronauts.size() || indicesMoved)
    {
        engine::Log::Info("Saved astronauts or deposits no longer match the configuration; placements were reset");
    }
    // Replaces the old list; the entries not moved into kept are destroyed here.
    state.Astronauts = std::move(kept);
}

// Child n of the container marks the place of deposit n in the configuration, so both must have
// the same order. Gives no value without a container, for an unknown deposit or when there are
// fewer children than deposits.
std::optional<glm::vec3> GameSession::PlacementOf(const Data::DepositData* deposit) const
{
    if (_despositsPositionContainer == nullptr || deposit == nullptr)
    {
        return std::nullopt;
    }
    const auto& deposits = _config.Deposits();
    const auto found = std::find(deposits.begin(), deposits.end(), deposit);
    const auto index = static_cast<std::size_t>(found - deposits.begin());
    if (found == deposits.end() || index >= _despositsPositionContainer->ChildCount())
    {
        return std::nullopt;
    }
    return _despositsPositionContainer->Child(index).Position();
}

// Rebuilds the factors from neutral values, so calling it again does not stack them. The order is
// fixed: research changes the factors first, then the production times build on the result, and
// ApplyModifiers passes the finished factors on.
void GameSession::ResetModifiers(State::GameState& state)
{
    state.DepositMineRate = 1.0f;
    state.DepositShipCargo = 1.0f;
    state.DepositShipSpeed = 1.0f;
    state.SmelterTime = 1.0f;
    state.CrafterTime = 1.0f;
    state.OreValue = 1.0f;
    state.AlloyValue = 1.0f;
    state.ItemsValue = 1.0f;
    state.SmelterQuantity = 1.0f;
    state.CrafterQuantity = 1.0f;
    state.SmelterDouble = 0.0f;
    state.CrafterDouble = 0.0f;
    // The running boosts' UpdateValues come with the boost system's Initialize.
    if (_researchValues)
    {
        _researchValues(state, _config);
    }
    state.SmelterTime = GetProductionTime(state.SmelterTime, state.SmelterLevel, _config.SmelterUpgradeConfig());
    state.CrafterTime = GetProductionTime(state.CrafterTime, state.CrafterLevel, _config.CrafterUpgradeConfig());
    ApplyModifiers(state);
}

// The rebuild for a running game: on top of the reset it adds the running boosts and the ore
// multipliers, which ResetModifiers leaves out. The boosts come after the reset, which would
// otherwise wipe them.
void GameSession::RebuildModifiers(State::GameState& state)
{
    ResetModifiers(state);
    if (_runningBoostValues)
    {
        _runningBoostValues(state);
    }
    _config.ApplyOreMultipliers(state);
}

// Adds the upgrades as speed, the inverse of time, so more speed shortens the time without making
// it negative. With time 1, level 3 and 0.5 from each of the entries 1 and 2, the result is 1 / (1
// + 1) = 0.5. Level 1 or an empty table adds no speed.
float GameSession::GetProductionTime(float time, int level, const Data::GameConfig::ProductionUpgradeConfigs& table)
{
    float speed = 0.0f;
    if (!table.empty())
    {
        for (int j = 1; j < level; ++j)
        {
            // Levels beyond the table repeat its last entry instead of reading past the end.
            speed += table[std::min(static_cast<std::size_t>(j), table.size() - 1)].SpeedUpgrade();
        }
    }
    return 1.0f / (1.0f / time + speed);
}

// The callers set the state's factors first, since this step hands the state to the deposits and
// the recipes.
void GameSession::ApplyModifiers(State::GameState& state)
{
    ApplyShipModifiers(state);
    _config.ApplyAlloyMultipliers(state);
    _config.ApplyItemsMultipliers(state);
}

void GameSession::ApplyShipModifiers(State::GameState& state)
{
    for (auto& deposit : state.Deposits)
    {
        deposit->ReInitialize(state);
    }
}

// True when at least one deposit names an astronaut and every astronaut named that way names the
// deposit back. If deposit 2 names astronaut 0, astronaut 0 must hold number 2. A state where no
// deposit names anyone gives false, which makes ReUpdateAstronauts clear the astronauts' side too.
bool GameSession::CorrectDeployedAstronautFound(const State::GameState& state)
{
    bool found = false;
    bool mismatch = false;
    for (std::size_t i = 0; i < state.Deposits.size(); ++i)
    {
        const std::int32_t named = state.Deposits[i]->DeployedAstronaut;
        if (named == -1)
        {
            continue;
        }
        if (mismatch)
        {
            // After one mismatch the answer stays false, however well the later deposits match.
            found = false;
            continue;
        }
        const bool namedBack = named >= 0 && static_cast<std::size_t>(named) < state.Astronauts.size() &&
                               state.Astronauts[static_cast<std::size_t>(named)]->AssociatedDepositNumber() ==
                                   static_cast<std::int32_t>(i);
        found = namedBack;
        mismatch = !namedBack;
    }
    return found;
}

void GameSession::ReUpdateAstronauts(State::GameState& state, bool correctDeployedAstronautFound)
{
    const auto& definitions = _config.Astronauts();
    for (std::size_t i = state.Astronauts.size(); i < definitions.size(); ++i)
    {
        state.Astronauts.push_back(std::make_unique<State::AstronautState>(definitions[i]));
    }
    if (!correctDeployedAstronautFound)
    {
        ResetAllDeployedAstronauts(state);
        return;
    }
    // Checks the other direction, which the deposits' check cannot see: an astronaut may name a
    // deposit that names nobody. If astronaut 4 holds number 2, deposit 2 must hold 4; one failure
    // clears all placements.
    for (std::size_t i = 0; i < state.Astronauts.size(); ++i)
    {
        const std::int32_t number = state.Astronauts[i]->AssociatedDepositNumber();
        if (number == -1)
        {
            continue;
        }
        if (number < 0 || static_cast<std::size_t>(number) >= state.Deposits.size() ||
            state.Deposits[static_cast<std::size_t>(number)]->DeployedAstronaut != static_cast<std::int32_t>(i))
        {
            ResetAllDeployedAstronauts(state);
            return;
        }
    }
}

// A placement is stored in the astronaut and in the deposit, so both sides are cleared together.
void GameSession::ResetAllDeployedAstronauts(State::GameState& state)
{
    for (auto& astronaut : state.Astronauts)
    {
        astronaut->WithdrawForGameSession();
    }
    for (auto& deposit : state.Deposits)
    {
        deposit->DeployedAstronaut = -1;
    }
}

// Drops stock whose recipe is not in the given table, comparing pointers, and limits the matching
// unlock counter to the table's size: 12 unlocked with 10 recipes becomes 10. A lower count is
// left alone. The flag picks only the counter, so it has to fit the table that is passed.
void GameSession::RemoveUnmatchedItems(const std::vector<Data::RecipeData*>& configList,
                                       std::vector<std::unique_ptr<State::ResourceRecipeState>>& stockList,
                                       State::ProductionState& production, bool isAlloyList)
{
    std::erase_if(stockList,
                  [&configList](const auto& entry)
                  {
                      return entry->Recipe == nullptr ||
                             std::find(configList.begin(), configList.end(), entry->Recipe) == configList.end();
                  });
    std::int32_t& unlocked = isAlloyList ? production.UnlockedAlloys : production.UnlockedItems;
    unlocked = std::min(unlocked, static_cast<std::int32_t>(configList.size()));
}

// Raises the tier to the highest level among the saved deposits and never lowers it. From tier 1
// with a deposit of level 3, research entries 2 and 3 are marked as done and the tier becomes 3.
// Indices past the research table are skipped.
void GameSession::UpdateExplorerTier(State::GameState& state)
{
    std::int32_t tier = 0;
    for (const auto& deposit : state.Deposits)
    {
        if (deposit->Type != nullptr)
        {
            tier = std::max(tier, deposit->Type->Level());
        }
    }
    if (state.ExplorerTier >= tier)
    {
        return;
    }
    const auto& research = _config.Research();
    for (std::int32_t j = state.ExplorerTier; j < tier; ++j)
    {
        const auto index = static_cast<std::size_t>(j) + 1;
        if (j >= 0 && index < research.size())
        {
            state.Research.AddToResearchedData(research[index]);
        }
    }
    // Set before UpdateDeposits, which picks deposits by this tier. The duplicate check is on
    // because the deposit that raised the tier is already in the list.
    state.ExplorerTier = tier;
    UpdateDeposits(state, true);
}

// Folds the lists of times and levels into the single values: the shortest time wins and brings
// its level along. With time 1.0, times 0.8 and 0.5 and levels 2 and 4, the result is 0.5 at level
// 4. Entries without a partner in the other list are ignored.
void GameSession::UpdateProductionLevels(State::GameState& state)
{
    auto fold = [](float& time, std::int32_t& level, std::vector<float>& times, std::vector<std::int32_t>& levels)
    {
        const std::size_t count = std::min(times.size(), levels.size());
        for (std::size_t i = 0; i < count; ++i)
        {
            if (time > times[i])
            {
                time = times[i];
                level = levels[i];
            }
        }
        // Emptied so that the same entries are not folded in again on a later load.
        times.clear();
        levels.clear();
    };
    fold(state.SmelterTime, state.SmelterLevel, state.SmeltersTime, state.SmeltersLevel);
    fold(state.CrafterTime, state.CrafterLevel, state.CraftersTime, state.CraftersLevel);
}

// Adds the deposits whose level equals the current tier, not those of lower tiers. Without
// validate, a second call at the same tier would add the same deposits again, so callers pass
// false only for an empty list or a tier just reached.
void GameSession::UpdateDeposits(State::GameState& state, bool validate)
{
    for (Data::DepositData* deposit : _config.Deposits())
    {
        if (deposit == nullptr || deposit->Level() != state.ExplorerTier)
        {
            continue;
        }
        if (validate && std::any_of(state.Deposits.begin(), state.Deposits.end(),
                                    [deposit](const auto& existing) { return existing->Type == deposit; }))
        {
            continue;
        }
        InitiateDepositState(deposit, state, PlacementOf(deposit));
    }
}

// Finds a free angle on the deposit's orbit by starting from its allowed ranges and cutting out
// what existing deposits cover. Deposits added earlier in the same UpdateDeposits call count as
// well, so the configuration's order affects the placement.
void GameSession::InitiateDepositState(Data::DepositData* deposit, State::GameState& state,
                                       std::optional<glm::vec3> placement)
{
    RandomInRange angles;
    if (deposit->AngleRanges().empty())
    {
        angles.AddRange(0, 360);
    }
    for (const Data::AngleRange& range : deposit->AngleRanges())
    {
        angles.AddRange(range);
    }
    for (const auto& existing : state.Deposits)
    {
        const Data::DepositData* other = existing->Type;
        // A deposit that ends before the new one begins blocks nothing: distance 10 and size 2
        // reach to 12, while distance 20 and size 3 start at 17. The negated form also skips a
        // comparison with NaN.
        if (other == nullptr || !(other->Distance() + other->Size() > deposit->Distance() - deposit->Size()))
        {
            continue;
        }
        // Half-width in degrees; a deposit at the centre (distance 0) overlaps every angle.
        const double halfWidth = static_cast<double>(other->Size() + deposit->Size()) /
                                 static_cast<double>(deposit->Distance()) * 180.0 / std::numbers::pi;
        // Rounded up so that the gap is never too narrow: sizes 2 and 3 at distance 20 give 14.3
        // degrees, so 15. Infinity and NaN must not reach the conversion to int and become a full
        // circle.
        const int c = std::isfinite(halfWidth) && halfWidth < 360.0 ? static_cast<int>(std::ceil(halfWidth)) : 360;
        const int a = existing->Angle;
        // The range is removed three times, one turn apart, to cover the wrap at 0 and 360. Angle
        // 350 with 15 degrees to each side removes 335 to 365, and the copy one turn lower, -25 to
        // 5, clears the start of the circle.
        angles.RemoveRange(a - c, a + c);
        angles.RemoveRange(a - c + 360, a + c + 360);
        angles.RemoveRange(a - c - 360, a + c - 360);
    }
    const int angle = angles.GetRandom(_random);
    state.Deposits.push_back(std::make_unique<State::DepositState>(deposit, angle, state, placement));
    // Raised after the deposit is in the list, so handlers find it there; the list owns the object
    // they are given.
    if (Events::GameEvents* events = Events())
    {
        events->Deposit.Created.Raise(state.Deposits.back().get());
    }
}

// ---- frame and saves ----

void GameSession::Update()
{
    const std::chrono::steady_clock::time_point now = _clock.SteadyNow();
    if (_gameState != nullptr)
    {
        // Writes a save that SaveState postponed, before this frame changes the state any further.
        if (_savePending && !_gameState->AdvanceTime)
        {
            _savePending = false;
            SaveState();
        }
        // A stored -5,000,000 steps the game by 5,000,000 ticks whatever the clock says; a stored
        // value of 0 or more is replaced by the measured frame. The field then holds a positive
        // value, so a marker works for one frame.
        _gameState->DeltaTime = FrameStep::Delta(_gameState->DeltaTime, ToTicks(now - _lastTime));
        if (FrameStep::Steps(_gameState->DeltaTime))
        {
            _scheduler->Update();
            // The screens read the state between frames as if every routine had been stepped.
            _scheduler->CatchUp();
        }
    }
    // Moves on even when nothing was stepped, so an overlong frame, or the time before a state was
    // loaded, is not counted again in the next one.
    _lastTime = now;
}

// False without a state; otherwise the result of the write, or true when the save is only
// postponed because a replay is running.
bool GameSession::SaveState()
{
    if (_gameState == nullptr)
    {
        return false;
    }
    if (_gameState->AdvanceTime)
    {
        // Written when the replay ends (its stamps included), on quit as in play; the next Update catches a
        // replay that is not the offline system's.
        if (!std::exchange(_savePending, true))
        {
            if (auto* offline = Registry().Resolve<OfflineSystem>())
            {
                // The callback may run after this session is gone. The weak pointer tells it so
                // and is tested before any member is touched.
                std::weak_ptr<bool> alive = _alive;
                offline->WhenReplayEnds(
                    [this, alive]
                    {
                        // Clearing the flag here keeps Update from writing the same postponed save
                        // again.
                        if (alive.lock() && std::exchange(_savePending, false))
                        {
                            SaveState();
                        }
                    });
            }
        }
        return true;
    }
    return _saveSystem->Save(*_gameState);
}

void GameSession::UpdateFogOfWar()
{
    if (_gameState == nullptr)
    {
        return;
    }
    engine::Node* root = _gameState->fogOfWarRoot.Get();
    if (root == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
    {
        // Only the child at the tier's index is shown; a tier without a matching child hides them
        // all. The signed comparison keeps a negative tier from matching.
        root->Child(i).SetActive(static_cast<std::int64_t>(i) == _gameState->ExplorerTier);
    }
}

// ---- handlers ----

void GameSession::Explored()
{
    auto* state = Registry().Resolve<State::GameState>();
    if (state != nullptr)
    {
        UpdateDeposits(*state, false);
    }
}

void GameSession::PlanetaryTravel()
{
    auto* state = Registry().Resolve<State::GameState>();
    if (state == nullptr)
    {
        return;
    }
    // Deposits first, so they take their multipliers from the same rebuild that a start gives the saved ones.
    UpdateDeposits(*state, false);
    RebuildModifiers(*state);
}

// Moves the deposits' multipliers from the old ship's factors to the new one's. A ship with a
// lower mine rate than the current one is ignored, while an equal rate is accepted.
void GameSession::ChangeShip(Data::ShipData* ship)
{
    if (_gameState == nullptr || ship == nullptr)
    {
        return;
    }
    State::GameState& state = *_gameState;
    const Data::ShipData* current = state.Ship;
    if (current != nullptr && ship->MineRate() < current->MineRate())
    {
        return;
    }
    // Scale by the ratio of the ship factors instead of recomputing, so a running deposit boost's factor stays.
    auto scaled = [](float value, float from, float to, float fallback)
    { return from != 0.0f ? value / from * to : fallback; };
    for (auto& deposit : state.Deposits)
    {
        // Without a current ship the old factor counts as 1, so the new factor is simply
        // multiplied in.
        const float mine = current != nullptr ? current->MineRate() : 1.0f;
        const float speed = current != nullptr ? current->ShipSpeed() : 1.0f;
        const float cargo = current != nullptr ? current->ShipCargo() : 1.0f;
        deposit->MineRateX =
            scaled(deposit->MineRateX, mine, ship->MineRate(), state.DepositMineRate * ship->MineRate());
        deposit->ShipSpeedX =
            scaled(deposit->ShipSpeedX, speed, ship->ShipSpeed(), state.DepositShipSpeed * ship->ShipSpeed());
        deposit->ShipCargoX =
            scaled(deposit->ShipCargoX, cargo, ship->ShipCargo(), state.DepositShipCargo * ship->ShipCargo());
    }
    state.Ship = ship;
    // The recipes' time factors include the ship's smelt and craft times.
    _config.ApplyAlloyMultipliers(state);
    _config.ApplyItemsMultipliers(state);
}

// This handler and the two below save at once, so that progress is not left to a later save;
// during a replay SaveState postpones the write.
void GameSession::Researched(Data::Research::ResearchData*) { SaveState(); }

void GameSession::DepositActivated(State::DepositState*) { SaveState(); }

void GameSession::PurchasedOnline() { SaveState(); }
} // namespace Dravik::Core
