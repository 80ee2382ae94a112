// The 3D world kept in step with the GameState: the planet, one view per deposit (model, ring, price tag,
// astronaut badge, miner, transport ship), the mothership and the buildings research has unlocked. Built by the
// scene root, updated each frame, fed by the hubs; rebuilt on planet travel.
#pragma once

#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"
#include "view/world/floating_delivery_info.h"
#include "view/world/transport_view.h"

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// Forward declarations are enough: nodes appear below only as pointers, references and handle
// arguments, and the registry as a reference, so this header needs none of their definitions.
class MeshRenderer;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
class ShipData;
namespace Research
{
class ResearchData;
}
} // namespace Dravik::Data
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::View
{
// The view reaches its nodes through handles, so a node can be missing and a result of Get needs a
// null check, as in TransportView. The state, the config and the prefab registry are held by
// reference and must outlive the view.
class GameView
{
public:
    static constexpr glm::vec4 kGrey{0.3f, 0.3f, 0.3f, 1.0f};

    GameView(State::GameState& state, Data::GameConfig& config, const engine::PrefabRegistry& prefabs);
    ~GameView();
    // A copy would share node handles and tweens with the original. Deleting the copy operations
    // also leaves the class without a move, so a GameView keeps its address for life.
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void CreatePlanet(engine::Node& container);
    void CreateDeposits(engine::Node& container);
    void CreateShip();
    void CreateBuildings();
    void Update(float deltaTime);
    void Teardown();

    // ---- handlers ----
    void DepositCreated(State::DepositState* deposit);
    void DepositActivated(State::DepositState* deposit);
    void DepositTappedOrUpdated(State::DepositState* deposit);
    void OnActivateDepositCircle();
    void OnDeactivateDepositCircle();
    void DepositMenuClosed(State::DepositState* deposit);
    void OnTappedBuilding(int type);
    void OnDeactivateBuildingCircle();
    void CreateSmelter();
    void CreateCrafter();
    void PlanetaryTravel();
    void Research_Researched(Data::Research::ResearchData* node);
    void ChangeShip(Data::ShipData* ship);
    void ResourceMenuOpened();
    void ResourceMenuClosed();
    void UpdateAstronaut();
    void DebugTogglePlanet();
    void DebugTogglePlanetPlane();
    void DebugTogglePlanetStationaryTrees();
    void DebugTogglePlanetMovingTrees();
    void DebugToggleTransportShips();
    void DebugToggleDeposits();

    // ---- what is shown, for the camera, the menus and tests ----
    engine::Node* Planet() const { return _planet.Get(); }
    // Like the other node getters here, this asks the handle on each call. Fetch the pointer when
    // it is needed instead of storing it: after a rebuild a stored one may point at a node that is
    // gone.
    engine::Node* BaseShip() const { return _ship.Get(); }
    engine::Node* Smelter() const { return _smelter.Get(); }
    engine::Node* Crafter() const { return _crafter.Get(); }
    engine::Node* RadarTower() const { return _radarTower.Get(); }
    engine::Node* Platform() const { return _platformContainer.Get(); }
    engine::Node* Buildings() const { return _buildingContainer.Get(); }
    engine::Node* DepositView(const State::DepositState* deposit) const;
    // A tap on a deposit the player cannot afford: its price tag shakes and flashes. False without a tag.
    bool RefusePurchase(const State::DepositState* deposit) const;
    engine::Node* BuildingCircle() const { return _buildingCircle.Get(); }
    // Refers to the live vector: adding or removing a transport can invalidate references and
    // iterators taken from it.
    const std::vector<TransportView>& Transports() const { return _transports; }
    FloatingDeliveryInfo* DeliveryInfo() const { return _floatingInfo.get(); }
    int CurrentSelectedBuildingType() const { return _currentSelectedBuildingType; }

    // Set by the tutorial screen: stop pointing at the deposit upgrades, or at selling ore.
    std::function<void()> stopDepositUpgradeHands;
    // Empty until set, and calling an empty std::function throws std::bad_function_call, so test
    // it first. The same goes for stopDepositUpgradeHands.
    std::function<void()> stopSellOreHands;

private:
    engine::Node* Instantiate(std::string_view prefab, engine::Node& parent);
    void ActivateDeposit(State::DepositState* deposit, engine::Node& view);
    void CreateBase();
    void InstantiateSmelter();
    void InstantiateCrafter();
    void CreateRadarTower();
    void CreateRecycler();
    void CreatePackager();
    void CreateSealer();
    void SetShipModel();
    void ShowRing(engine::Node* ring, bool on);
    void Subscribe();
    void PlaySound(int uiSound);

    State::GameState& _state;
    Data::GameConfig& _config;
    // Starts null, unlike the references beside it, so it has to be set before anything goes
    // through it.
    Events::GameEvents* _events = nullptr;
    const engine::PrefabRegistry& _prefabs;

    // Stored by value, but each entry keeps a raw DepositState pointer that its Update reads, so
    // an entry must be dropped before its deposit is destroyed.
    std::vector<TransportView> _transports;
    // Keyed by the deposit's address, not its contents: an equal copy of a deposit finds nothing,
    // and an entry left behind by a destroyed deposit could match a new one at the same address.
    std::map<const State::DepositState*, engine::Handle<engine::Node>> _depositViews;
    engine::Handle<engine::Node> _planetParent;
    engine::Handle<engine::Node> _planet;
    engine::Handle<engine::Node> _baseContainer;
    engine::Handle<engine::Node> _ship;
    engine::Handle<engine::Node> _shipCircle;
    engine::Handle<engine::Node> _smelter;
    engine::Handle<engine::Node> _crafter;
    engine::Handle<engine::Node> _radarTower;
    engine::Handle<engine::Node> _smelterRecycler;
    engine::Handle<engine::Node> _crafterRecycler;
    engine::Handle<engine::Node> _industrialVacuumSealer;
    engine::Handle<engine::Node> _packager;
    engine::Handle<engine::Node> _platformContainer;
    engine::Handle<engine::Node> _buildingContainer;
    std::unique_ptr<FloatingDeliveryInfo> _floatingInfo;

    bool _isDepositCircleActivated = false;
    State::DepositState* _currentState = nullptr;
    engine::Handle<engine::Node> _currentRing;
    // Begins at -1, as does the number below, which leaves 0 free to be a real value.
    int _currentSelectedBuildingType = -1;
    int _currentSelectedBuildingNumber = -1;
    engine::Handle<engine::Node> _buildingCircle;
    engine::TweenHandle _buildingPulse;
    engine::TweenHandle _shipPulse;
    // Both offsets have a y of 0, so they shift along the ground plane and leave the height alone.
    glm::vec3 smelterCircleOffset{0.33f, 0.0f, -0.86f};
    glm::vec3 crafterCircleOffset{0.34f, 0.0f, -0.96f};

    bool _stopUpdate = false;
    bool tooglePlanetPlane = false;
    bool tooglePlanetStationaryTrees = false;
    bool tooglePlanetMovingTrees = false;
    bool _subscribed = false;
    bool _debugSubscribed = false;
};
} // namespace Dravik::View
