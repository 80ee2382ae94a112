/*
 * Shows the game state as scene nodes and keeps them in step through events. CreatePlanet,
 * CreateDeposits and CreateShip make the first build; after that the hub's events add, swap or
 * remove single parts, and PlanetaryTravel rebuilds nearly everything. Handlers read the state
 * instead of carrying their own copy, so the state has to be changed before an event is raised.
 * Nodes are held through handles that go empty when a node dies. Destruction waits for the frame's
 * end, so handles are reset by hand wherever a replacement is built in the same call.
 */
#include "view/world/game_view.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/tween/node_tweens.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/data/ship_data.h"
#include "game/research/crafter_double.h"
#include "game/research/crafter_quantity.h"
#include "game/research/crafter_time.h"
#include "game/research/crafter_value.h"
#include "game/research/explorer.h"
#include "game/research/smelter_double.h"
#include "game/research/smelter_quantity.h"
#include "game/research/smelter_time.h"
#include "game/research/smelter_value.h"
#include "game/state/game_state.h"
#include "view/camera/main_camera.h"
#include "view/world/deposit_cost.h"

#include <typeinfo>

namespace Dravik::View
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

engine::MeshRenderer* Renderer(engine::Node* node)
{
    return node != nullptr ? node->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

// The deposit's crystals: the renderer tinted grey while unbought.
engine::MeshRenderer* CrystalRenderer(engine::Node& view)
{
    // A model without this node falls back to the first renderer found below the view, so it still
    // gets its tint.
    engine::Node* crystals = view.Find("Model/Crystals");
    return crystals != nullptr ? crystals->GetComponent<engine::MeshRenderer>() : Renderer(&view);
}

// The first ore in the list decides the colour. White is the neutral answer for a missing type, an
// empty list or a missing ore.
glm::vec4 OreTint(const State::DepositState& deposit)
{
    if (deposit.Type != nullptr && !deposit.Type->Ores().empty() && deposit.Type->Ores().front().Ore() != nullptr)
    {
        return deposit.Type->Ores().front().Ore()->Tint().ToVec4();
    }
    return glm::vec4(1.0f);
}

// Grows the node to 1.3 times its present scale and back, without end. The target depends on the
// scale at the moment of the call: a node already swollen to 1.2 would swing up to 1.56, so
// callers avoid starting a second pulse on the same node.
engine::TweenHandle Pulse(engine::Node& node)
{
    return engine::TweenLocalScale(node, node.LocalScale() * 1.3f, 0.5f)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Compares the exact dynamic type. A class derived from T does not match.
template <class T> bool Is(const Data::Research::ResearchData& node) { return typeid(node) == typeid(T); }
} // namespace

// Keeps references to the state, the configuration and the prefabs, so all three must outlive the
// view. The hub may be missing; the view then still builds but reacts to no events.
GameView::GameView(State::GameState& state, Data::GameConfig& config, const engine::PrefabRegistry& prefabs)
    : _state(state), _config(config), _events(Registry().Resolve<Events::GameEvents>()), _prefabs(prefabs)
{
    Subscribe();
}

GameView::~GameView() { Teardown(); }

// Each subscription made here needs its counterpart in Teardown, or the hub would keep calling a
// destroyed view.
void GameView::Subscribe()
{
    if (_events == nullptr)
    {
        return;
    }
    auto& d = _events->Deposit;
    d.Created.Subscribe<&GameView::DepositCreated>(this);
    d.Activated.Subscribe<&GameView::DepositActivated>(this);
    d.Tapped.Subscribe<&GameView::DepositTappedOrUpdated>(this);
    d.DepositMenuClosed.Subscribe<&GameView::DepositMenuClosed>(this);
    d.ActivateDepositCircle.Subscribe<&GameView::OnActivateDepositCircle>(this);
    d.DeactivateDepositCircle.Subscribe<&GameView::OnDeactivateDepositCircle>(this);
    _events->Production.BuildingTapped.Subscribe<&GameView::OnTappedBuilding>(this);
    _events->Production.MenuClosed.Subscribe<&GameView::OnDeactivateBuildingCircle>(this);
    auto& r = _events->Research;
    r.SmelterUnlocked.Subscribe<&GameView::CreateSmelter>(this);
    r.CrafterUnlocked.Subscribe<&GameView::CreateCrafter>(this);
    r.PlanetaryTravel.Subscribe<&GameView::PlanetaryTravel>(this);
    r.Researched.Subscribe<&GameView::Research_Researched>(this);
    _events->Store.ShipBought.Subscribe<&GameView::ChangeShip>(this);
    _events->Resources.MenuOpened.Subscribe<&GameView::ResourceMenuOpened>(this);
    _events->Resources.MenuClosed.Subscribe<&GameView::ResourceMenuClosed>(this);
    _events->Astronaut.ChooseAstronaut.Subscribe<&GameView::UpdateAstronaut>(this);
    _events->Astronaut.RemoveAstronaut.Subscribe<&GameView::UpdateAstronaut>(this);
    _subscribed = true;
#ifdef OREBIT_DEVELOPMENT_BUILD
    if (_config.EnableDebugMenu())
    {
        auto& g = _events->Debug;
        g.TogglePlanet.Subscribe<&GameView::DebugTogglePlanet>(this);
        g.TogglePlanetPlane.Subscribe<&GameView::DebugTogglePlanetPlane>(this);
        g.TogglePlanetStationaryTrees.Subscribe<&GameView::DebugTogglePlanetStationaryTrees>(this);
        g.TogglePlanetMovingTrees.Subscribe<&GameView::DebugTogglePlanetMovingTrees>(this);
        g.ToggleTransportShips.Subscribe<&GameView::DebugToggleTransportShips>(this);
        g.ToggleDeposits.Subscribe<&GameView::DebugToggleDeposits>(this);
        // Remembered separately because these subscriptions depend on the build and on the
        // configuration, and Teardown must undo only what was really made.
        _debugSubscribed = true;
    }
#endif
}

// Runs from GameComponent::OnDestroy and again from the destructor. The second pass finds
// _subscribed false and leaves the hub alone.
void GameView::Teardown()
{
    if (_floatingInfo)
    {
        _floatingInfo->Dispose();
    }
    // A reset registry has dropped the hubs together with every subscription in them.
    if (!_subscribed || _events == nullptr || Registry().Resolve<Events::GameEvents>() != _events)
    {
        _subscribed = false;
        return;
    }
    auto& d = _events->Deposit;
    d.Created.Unsubscribe<&GameView::DepositCreated>(this);
    d.Activated.Unsubscribe<&GameView::DepositActivated>(this);
    d.Tapped.Unsubscribe<&GameView::DepositTappedOrUpdated>(this);
    d.DepositMenuClosed.Unsubscribe<&GameView::DepositMenuClosed>(this);
    d.ActivateDepositCircle.Unsubscribe<&GameView::OnActivateDepositCircle>(this);
    d.DeactivateDepositCircle.Unsubscribe<&GameView::OnDeactivateDepositCircle>(this);
    _events->Production.BuildingTapped.Unsubscribe<&GameView::OnTappedBuilding>(this);
    _events->Production.MenuClosed.Unsubscribe<&GameView::OnDeactivateBuildingCircle>(this);
    auto& r = _events->Research;
    r.SmelterUnlocked.Unsubscribe<&GameView::CreateSmelter>(this);
    r.CrafterUnlocked.Unsubscribe<&GameView::CreateCrafter>(this);
    r.PlanetaryTravel.Unsubscribe<&GameView::PlanetaryTravel>(this);
    r.Researched.Unsubscribe<&GameView::Research_Researched>(this);
    _events->Store.ShipBought.Unsubscribe<&GameView::ChangeShip>(this);
    _events->Resources.MenuOpened.Unsubscribe<&GameView::ResourceMenuOpened>(this);
    _events->Resources.MenuClosed.Unsubscribe<&GameView::ResourceMenuClosed>(this);
    _events->Astronaut.ChooseAstronaut.Unsubscribe<&GameView::UpdateAstronaut>(this);
    _events->Astronaut.RemoveAstronaut.Unsubscribe<&GameView::UpdateAstronaut>(this);
    if (_debugSubscribed)
    {
        auto& g = _events->Debug;
        g.TogglePlanet.Unsubscribe<&GameView::DebugTogglePlanet>(this);
        g.TogglePlanetPlane.Unsubscribe<&GameView::DebugTogglePlanetPlane>(this);
        g.TogglePlanetStationaryTrees.Unsubscribe<&GameView::DebugTogglePlanetStationaryTrees>(this);
        g.TogglePlanetMovingTrees.Unsubscribe<&GameView::DebugTogglePlanetMovingTrees>(this);
        g.ToggleTransportShips.Unsubscribe<&GameView::DebugToggleTransportShips>(this);
        g.ToggleDeposits.Unsubscribe<&GameView::DebugToggleDeposits>(this);
    }
    _subscribed = false;
    _debugSubscribed = false;
}

// Returns null, with a warning in the log, for an empty or unknown prefab name. Callers take null
// to mean that this part is left out, so a gap in the configuration costs one model and not the
// whole view.
engine::Node* GameView::Instantiate(std::string_view prefab, engine::Node& parent)
{
    if (prefab.empty() || !_prefabs.Has(prefab))
    {
        engine::Log::Warning("GameView: no model '" + std::string(prefab) + "'");
        return nullptr;
    }
    return &_prefabs.Build(prefab, parent);
}

// The number must be a UISoundType value, as it is cast back unchecked. Without a registered sound
// player the call does nothing.
void GameView::PlaySound(int uiSound)
{
    if (auto* sound = Registry().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(static_cast<UISoundType>(uiSound), false, true, std::nullopt);
    }
}

// ---- planet and base ----

void GameView::CreatePlanet(engine::Node& container)
{
    // Stored before the check below, so PlanetaryTravel can try again in this container even when
    // no planet was found now.
    _planetParent = &container;
    Data::PlanetData* planet = _config.PlanetAt(_state.Planet);
    if (planet == nullptr)
    {
        engine::Log::Warning("GameView: no planets configured");
        return;
    }
    // Does not remove an earlier planet; PlanetaryTravel destroys the old one before it calls this
    // method.
    _planet = Instantiate(planet->Asset(), container);
}

// Needs _baseContainer to be set, which both callers see to. Deposits, transport ships and
// purchase effects go under Platform, buildings and their selection ring under Buildings, so
// travel can drop each group by destroying one node.
void GameView::CreateBase()
{
    engine::Node& base = *_baseContainer;
    _platformContainer = &base.AddChild("Platform");
    _buildingContainer = &base.AddChild("Buildings");
}

void GameView::CreateDeposits(engine::Node& container)
{
    _baseContainer = &container;
    CreateBase();
    for (const auto& deposit : _state.Deposits)
    {
        DepositCreated(deposit.get());
    }
}

void GameView::DepositCreated(State::DepositState* deposit)
{
    engine::Node* platform = _platformContainer.Get();
    if (deposit == nullptr || platform == nullptr || deposit->Type == nullptr)
    {
        return;
    }
    // The handle is tested as well as the key, so an entry whose node has died does not block a
    // new view.
    if (auto it = _depositViews.find(deposit); it != _depositViews.end() && it->second)
    {
        return; // the initial build and the hub may both announce a deposit: one view each
    }
    engine::Node* view = Instantiate(deposit->Type->Asset(), *platform);
    if (view == nullptr)
    {
        return;
    }
    view->SetPosition(deposit->Position);
    // The quaternion takes w first, so these values mean no rotation.
    view->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Entered before UpdateAstronaut runs, because that method walks this map to find the badges.
    _depositViews[deposit] = view;
    if (engine::MeshRenderer* crystals = CrystalRenderer(*view))
    {
        crystals->SetColor(OreTint(*deposit));
    }

    if (engine::Node* ring = Instantiate(_config.DepositCircle(), *view))
    {
        // The names given to the ring, the badge and the price tag are the keys by which later
        // handlers find them with FindChild. Renaming one here means renaming it there too.
        ring->SetName("DepositCircle");
        ShowRing(ring, false);
    }
    if (engine::Node* badge = Instantiate(_config.DeployedAstronaut(), *view))
    {
        badge->SetName("DeployedAstronaut");
    }
    UpdateAstronaut();
    // A deposit that is already active, as after loading, gets its miner and ship at once and
    // never receives a price tag.
    if (deposit->Active)
    {
        ActivateDeposit(deposit, *view);
        return;
    }
    if (engine::MeshRenderer* crystals = CrystalRenderer(*view))
    {
        // Multiplies the ore's tint by kGrey, so an unbought deposit keeps a trace of its colour.
        // DepositActivated sets the full tint again.
        crystals->SetColor(OreTint(*deposit) * kGrey);
    }
    if (engine::Node* tag = Instantiate(_config.DepositPrice(), *view))
    {
        tag->SetName("DepositPrice");
        tag->SetLocalPosition(_config.DepositPriceOffsetFromDeposit());
        if (auto* cost = tag->GetComponentInChildren<DepositCost>(true))
        {
            cost->Initialize(deposit->Type->Cost(), &_state.Wallet, _events ? &_events->Wallet : nullptr);
        }
    }
}

// Shared by deposits that are created active and those bought later. The miner hangs from the
// deposit's view, but the ship hangs from the platform, so hiding a view does not hide its ship.
void GameView::ActivateDeposit(State::DepositState* deposit, engine::Node& view)
{
    if (engine::Node* miner = Instantiate(_config.Miner(), view))
    {
        miner->SetLocalPosition(_config.MinerOffsetFromDeposit());
    }
    engine::Node* platform = _platformContainer.Get();
    if (platform == nullptr)
    {
        return;
    }
    if (engine::Node* ship = Instantiate(_config.Ship(), *platform))
    {
        // The list entry also serves as the mark that this deposit is being served;
        // DepositActivated searches for it before adding a ship.
        _transports.emplace_back(deposit, ship);
    }
}

void GameView::DepositActivated(State::DepositState* deposit)
{
    engine::Node* view = DepositView(deposit);
    if (view == nullptr)
    {
        return;
    }
    for (const TransportView& transport : _transports)
    {
        if (transport.Deposit() == deposit)
        {
            return; // already mining: never two ships for one deposit
        }
    }
    // Back to the colour it was made with: the ore's tint.
    if (engine::MeshRenderer* crystals = CrystalRenderer(*view))
    {
        crystals->SetColor(OreTint(*deposit));
    }
    if (engine::Node* tag = view->FindChild("DepositPrice"))
    {
        // The tag stays findable until the frame ends, which is why RefusePurchase asks whether it
        // is being destroyed.
        engine::Destroy(*tag);
    }
    if (engine::Node* platform = _platformContainer.Get())
    {
        if (engine::Node* effect = Instantiate(_config.DepositPurchaseEffectTemplate(), *platform))
        {
            effect->SetPosition(deposit->Position);
        }
    }
    ActivateDeposit(deposit, *view);
}

engine::Node* GameView::DepositView(const State::DepositState* deposit) const
{
    // Uses find, so asking about an unknown deposit adds no entry. The caller gets null both for
    // an unknown deposit and for one whose node has died.
    auto it = _depositViews.find(deposit);
    return it == _depositViews.end() ? nullptr : it->second.Get();
}

// ---- rings ----

void GameView::ShowRing(engine::Node* ring, bool on)
{
    // Callers pass the result of FindChild straight in, so null is a normal input.
    if (ring == nullptr)
    {
        return;
    }
    for (engine::MeshRenderer* renderer : ring->GetComponentsInChildren<engine::MeshRenderer>(true))
    {
        // Switches the renderers and leaves the node active, so a hidden ring can still be found
        // and asked for its position.
        renderer->SetEnabled(on);
    }
}

bool GameView::RefusePurchase(const State::DepositState* deposit) const
{
    engine::Node* view = DepositView(deposit);
    engine::Node* tag = view != nullptr ? view->FindChild("DepositPrice") : nullptr;
    DepositCost* cost = tag != nullptr ? tag->GetComponent<DepositCost>() : nullptr;
    // A cost component exists only when a tag was found, so the second test never touches a null
    // tag. False tells the caller that no price tag was there to show the refusal.
    if (cost == nullptr || tag->IsDestroying())
    {
        return false;
    }
    cost->Refuse();
    return true;
}

void GameView::DepositTappedOrUpdated(State::DepositState* deposit)
{
    engine::Node* view = DepositView(deposit);
    if (view == nullptr)
    {
        return;
    }
    engine::Node* ring = view->FindChild("DepositCircle");
    // Stored even while rings are switched off. If the tap comes first, OnActivateDepositCircle
    // shows this ring later; if the activation comes first, the branch below shows it now. Both
    // orders end with the ring visible and the camera on it.
    _currentRing = ring;
    if (ring != nullptr)
    {
        if (_isDepositCircleActivated)
        {
            ShowRing(ring, true);
            if (auto* camera = Registry().Resolve<MainCamera>())
            {
                camera->MoveCameraOnDeposit(ring->Position());
            }
        }
        // The handle lives in the deposit's state, so repeated taps keep the one pulse and do not
        // stack a new one on an enlarged ring.
        if (!deposit->tweenReference)
        {
            deposit->tweenReference = Pulse(*ring);
        }
    }
    // Just one deposit is marked at a time: the ring of the one tapped before goes out, while a
    // second tap on the same deposit leaves its ring alone.
    if (_currentState != nullptr && _currentState != deposit)
    {
        ShowRing(DepositView(_currentState) ? DepositView(_currentState)->FindChild("DepositCircle") : nullptr, false);
    }
    _currentState = deposit;
}

void GameView::OnActivateDepositCircle()
{
    _isDepositCircleActivated = true;
    if (engine::Node* ring = _currentRing.Get())
    {
        ShowRing(ring, true);
        if (auto* camera = Registry().Resolve<MainCamera>())
        {
            camera->MoveCameraOnDeposit(ring->Position());
        }
    }
}

void GameView::OnDeactivateDepositCircle()
{
    // The current ring stays remembered, so the next activation can show it without another tap.
    _isDepositCircleActivated = false;
    // The screen that framed its deposit is closing: give back the view it took (the base on it).
    if (auto* camera = Registry().Resolve<MainCamera>())
    {
        camera->FlyBack();
    }
    if (engine::Node* ring = _currentRing.Get())
    {
        ShowRing(ring, false);
        if (stopDepositUpgradeHands)
        {
            stopDepositUpgradeHands();
        }
    }
}

void GameView::DepositMenuClosed(State::DepositState* deposit)
{
    if (engine::Node* view = DepositView(deposit))
    {
        ShowRing(view->FindChild("DepositCircle"), false);
    }
    // The closed menu's deposit need not be the one tapped last, so the current ring is hidden as
    // well.
    ShowRing(_currentRing.Get(), false);
    if (stopDepositUpgradeHands)
    {
        stopDepositUpgradeHands();
    }
}

void GameView::OnTappedBuilding(int type)
{
    // Clears the earlier ring first, so one building at most is marked. It also resets the
    // selected type to -1, so the new type has to be set after this call.
    OnDeactivateBuildingCircle();
    engine::Node* buildings = _buildingContainer.Get();
    if (buildings == nullptr)
    {
        return;
    }
    _currentSelectedBuildingType = type == 0 ? 0 : 1;
    // Type 0 is the smelter and any other number counts as the crafter. The offset shifts the ring
    // from the building's configured position.
    glm::vec3 at =
        type == 0 ? _config.SmelterPosition() + smelterCircleOffset : _config.CrafterPosition() + crafterCircleOffset;
    if (engine::Node* ring = Instantiate(_config.SelectedBuildingCircle(), *buildings))
    {
        ring->SetPosition(at);
        _buildingCircle = ring;
        _buildingPulse = Pulse(*ring);
    }
}

void GameView::OnDeactivateBuildingCircle()
{
    // The pulse scales the ring, so it is stopped before the ring is destroyed.
    _buildingPulse.Kill();
    if (engine::Node* ring = _buildingCircle.Get())
    {
        engine::Destroy(*ring);
    }
    // The node lives on until the frame ends, so the handle is emptied by hand; otherwise it would
    // still lead to the dying ring.
    _buildingCircle.Reset();
    _currentSelectedBuildingType = -1;
    _currentSelectedBuildingNumber = -1;
}

// ---- buildings ----

void GameView::CreateBuildings()
{
    // Every step checks the state for itself, so this can run on a new game, a loaded one or after
    // travel and builds just what the player has.
    InstantiateSmelter();
    InstantiateCrafter();
    CreateRadarTower();
    CreateRecycler();
    CreatePackager();
    CreateSealer();
}

void GameView::InstantiateSmelter()
{
    engine::Node* buildings = _buildingContainer.Get();
    const auto& models = _config.SmelterModels();
    // The empty list has to be ruled out here, because the index below is limited by size minus
    // one, which would wrap around for an empty list.
    if (!_state.Smelter || buildings == nullptr || models.empty())
    {
        return;
    }
    if (engine::Node* old = _smelter.Get())
    {
        engine::Destroy(*old);
    }
    // Limits the model number to the list: with three models, -1 gives 0 and 7 gives 2. A state
    // with more upgrades than models keeps showing the last one.
    std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(_state.SmelterModel, 0)), models.size() - 1);
    _smelter = Instantiate(models[index], *buildings);
    if (_smelter)
    {
        _smelter->SetPosition(_config.SmelterPosition());
    }
}

void GameView::InstantiateCrafter()
{
    engine::Node* buildings = _buildingContainer.Get();
    const auto& models = _config.CrafterModels();
    // Follows the smelter's rules: nothing is built without a crafter in the state, and an empty
    // list leaves any standing model in place.
    if (!_state.Crafter || buildings == nullptr || models.empty())
    {
        return;
    }
    if (engine::Node* old = _crafter.Get())
    {
        engine::Destroy(*old);
    }
    // With two models, a CrafterModel of 5 gives index 1, the last entry.
    std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(_state.CrafterModel, 0)), models.size() - 1);
    _crafter = Instantiate(models[index], *buildings);
    if (_crafter)
    {
        _crafter->SetPosition(_config.CrafterPosition());
    }
}

// Plays the purchase sound and builds. The first build, travel and research upgrades call
// InstantiateSmelter directly and so stay silent.
void GameView::CreateSmelter()
{
    PlaySound(static_cast<int>(UISoundType::PurchaseSmelter));
    InstantiateSmelter();
}

void GameView::CreateCrafter()
{
    // The sound belongs to the unlock event alone, as with the smelter.
    PlaySound(static_cast<int>(UISoundType::PurchaseCrafter));
    InstantiateCrafter();
}

void GameView::CreateRadarTower()
{
    engine::Node* buildings = _buildingContainer.Get();
    if (_state.ExplorerTier <= 0 || buildings == nullptr)
    {
        return;
    }
    // Three tiers share one tower: 1 to 3 give index 0, 4 to 6 give 1, and 7 upwards give 2.
    // Research_Researched relies on the same bands.
    std::size_t i = _state.ExplorerTier <= 3 ? 0 : _state.ExplorerTier <= 6 ? 1 : 2;
    const auto& towers = _config.RadarTowers();
    const auto& positions = _config.RadarTowerPositions();
    // Checked before the old tower is destroyed, so a short list leaves the previous tower
    // standing.
    if (i >= towers.size())
    {
        return;
    }
    if (engine::Node* old = _radarTower.Get())
    {
        engine::Destroy(*old);
    }
    _radarTower = Instantiate(towers[i], *buildings);
    // A tower without a configured position is still built and stays where its prefab puts it.
    if (_radarTower && i < positions.size())
    {
        _radarTower->SetPosition(positions[i]);
    }
}

namespace
{
void CreateOnce(engine::Handle<engine::Node>& slot, bool wanted, engine::Node* buildings, engine::Node* made,
                const glm::vec3& at)
{
    (void)wanted;
    (void)buildings;
    // The callers keep the promise of building once by testing the slot before they instantiate. A
    // missing model leaves the slot empty, so the next matching event tries again.
    slot = made;
    if (made != nullptr)
    {
        made->SetPosition(at);
    }
}
} // namespace

void GameView::CreateRecycler()
{
    engine::Node* buildings = _buildingContainer.Get();
    if (buildings == nullptr)
    {
        return;
    }
    // The two recyclers are judged independently, so either quantity research may call this and a
    // recycler that already stands is not built twice.
    if (_state.CrafterRecycler && !_crafterRecycler)
    {
        CreateOnce(_crafterRecycler, true, buildings, Instantiate(_config.ConstructorRecycler(), *buildings),
                   _config.ConstructorRecyclerPosition());
    }
    if (_state.SmelterRecycler && !_smelterRecycler)
    {
        CreateOnce(_smelterRecycler, true, buildings, Instantiate(_config.RefineryRecycler(), *buildings),
                   _config.RefineryRecyclerPosition());
    }
}

void GameView::CreateSealer()
{
    engine::Node* buildings = _buildingContainer.Get();
    // The slot test makes repeated value research harmless: once the sealer stands, the call
    // changes nothing.
    if (buildings != nullptr && _state.IndustrialVacuumSealer && !_industrialVacuumSealer)
    {
        CreateOnce(_industrialVacuumSealer, true, buildings, Instantiate(_config.IndustrialVacuumSealer(), *buildings),
                   _config.IndustrialVacuumSealerPosition());
    }
}

void GameView::CreatePackager()
{
    engine::Node* buildings = _buildingContainer.Get();
    // Built on the first call that finds the flag set in the state, whether that comes from
    // research, the first build or travel.
    if (buildings != nullptr && _state.SmelterPackager && !_packager)
    {
        CreateOnce(_packager, true, buildings, Instantiate(_config.RefineryPackager(), *buildings),
                   _config.RefineryPackagerPosition());
    }
}

void GameView::Research_Researched(Data::Research::ResearchData* node)
{
    namespace R = Data::Research;
    if (node == nullptr)
    {
        return;
    }
    // The node only selects which part to refresh; the new level is read from the state. Time
    // research can change a building's model, so it rebuilds, while quantity and value research
    // add a machine beside it.
    if (Is<R::CrafterTime>(*node))
    {
        InstantiateCrafter();
    }
    else if (Is<R::SmelterTime>(*node))
    {
        InstantiateSmelter();
    }
    else if (Is<R::CrafterQuantity>(*node) || Is<R::SmelterQuantity>(*node))
    {
        CreateRecycler();
    }
    else if (Is<R::CrafterValue>(*node))
    {
        CreateSealer();
    }
    else if (Is<R::SmelterValue>(*node))
    {
        CreatePackager();
    }
    else if (Is<R::Explorer>(*node))
    {
        // These are the first tiers of the three bands in CreateRadarTower. At tier 5, for
        // example, the index is still 1, so a rebuild would only replace the tower with the same
        // model.
        if (_state.ExplorerTier == 1 || _state.ExplorerTier == 4 || _state.ExplorerTier == 7)
        {
            CreateRadarTower();
        }
    }
}

// ---- the mothership ----

void GameView::SetShipModel()
{
    engine::Node* base = _baseContainer.Get();
    if (base == nullptr)
    {
        return;
    }
    if (engine::Node* old = _ship.Get())
    {
        engine::Destroy(*old);
    }
    // The pulse and the circle belong to the old ship, so both are dropped before a new one is set
    // up. They stay empty if the state has no ship or the model has no circle.
    _shipPulse.Kill();
    _shipCircle.Reset();
    if (_state.Ship == nullptr)
    {
        return;
    }
    // Placed directly under the base container, not under Platform or Buildings, so the ship
    // survives PlanetaryTravel.
    _ship = Instantiate(_state.Ship->Asset(), *base);
    if (!_ship)
    {
        return;
    }
    _ship->SetPosition(_config.ShipPosition());
    if (engine::Node* circle = _ship->FindChild("ShipCircle"))
    {
        _shipCircle = circle;
        _shipPulse = Pulse(*circle);
    }
}

// Expects CreateDeposits to have run, as the ship needs the base container and the buildings need
// their own node below it.
void GameView::CreateShip()
{
    SetShipModel();
    // Made once; a repeated call keeps the existing delivery info.
    if (engine::Node* base = _baseContainer.Get(); base != nullptr && !_floatingInfo)
    {
        _floatingInfo = std::make_unique<FloatingDeliveryInfo>();
        _floatingInfo->Initialize(*base, _prefabs);
    }
    CreateBuildings();
}

void GameView::ChangeShip(Data::ShipData* ship)
{
    // A ship slower than the current one is ignored: with a rate of 5 in the state, one of 3
    // changes nothing. An equal rate passes, so the event also works when the state already holds
    // the bought ship. The model itself comes from the state, not from the argument.
    if (ship == nullptr || (_state.Ship != nullptr && ship->MineRate() < _state.Ship->MineRate()))
    {
        return;
    }
    SetShipModel();
}

void GameView::ResourceMenuOpened() { ShowRing(_shipCircle.Get(), true); }

void GameView::ResourceMenuClosed()
{
    ShowRing(_shipCircle.Get(), false);
    if (stopSellOreHands)
    {
        stopSellOreHands();
    }
}

void GameView::UpdateAstronaut()
{
    // The handler is not told which deposit changed, so it refreshes the badge of each one. Views
    // that have died or have no badge are skipped.
    for (auto& [deposit, handle] : _depositViews)
    {
        engine::Node* view = handle.Get();
        engine::Node* badge = view != nullptr ? view->FindChild("DeployedAstronaut") : nullptr;
        if (badge == nullptr)
        {
            continue;
        }
        int index = deposit->DeployedAstronaut;
        // The range is checked before the list is read. With two astronauts, -1 and 2 both hide
        // the badge, and so does an empty slot within the range.
        bool shown = index >= 0 && static_cast<std::size_t>(index) < _state.Astronauts.size() &&
                     _state.Astronauts[static_cast<std::size_t>(index)] != nullptr &&
                     _state.Astronauts[static_cast<std::size_t>(index)]->Astronaut != nullptr;
        for (engine::WorldSprite* sprite : badge->GetComponentsInChildren<engine::WorldSprite>(true))
        {
            sprite->SetEnabled(shown);
        }
    }
}

// ---- travel ----

void GameView::PlanetaryTravel()
{
    // Expects the state to describe the new planet already, since the planet, the deposits and the
    // buildings are all read from it below.
    if (engine::Node* planet = _planet.Get())
    {
        engine::Destroy(*planet);
    }
    _planet.Reset();
    if (engine::Node* parent = _planetParent.Get())
    {
        CreatePlanet(*parent);
    }
    _transports.clear();
    // Must be empty before the deposits are created again. The old nodes live until the frame
    // ends, so their handles would still look valid and DepositCreated would skip those deposits.
    _depositViews.clear();
    _currentState = nullptr;
    _currentRing.Reset();
    // Stops the ring's pulse and removes the ring before the container that holds it goes.
    OnDeactivateBuildingCircle();
    // The cash reset belongs to the model (through the wallet); the view only rebuilds.
    for (engine::Handle<engine::Node>* slot : {&_platformContainer, &_buildingContainer})
    {
        if (engine::Node* node = slot->Get())
        {
            // Renamed so that lookups by name find the new objects while the old ones wait for the frame's end.
            node->SetName(node->Name() + " (old)");
            engine::Destroy(*node);
        }
        slot->Reset();
    }
    for (engine::Handle<engine::Node>* slot : {&_smelter, &_crafter, &_radarTower, &_smelterRecycler, &_crafterRecycler,
                                               &_industrialVacuumSealer, &_packager})
    {
        // The old buildings are still alive at this point. Left filled, the recycler, sealer and
        // packager slots would make their methods believe the machines already stand, and the new
        // base would lack them.
        slot->Reset();
    }
    if (_baseContainer)
    {
        // Makes new Platform and Buildings nodes, which the deposits and buildings below need as
        // parents.
        CreateBase();
    }
    for (const auto& deposit : _state.Deposits)
    {
        DepositCreated(deposit.get());
    }
    CreateBuildings();
}

void GameView::Update(float deltaTime)
{
#ifdef OREBIT_DEVELOPMENT_BUILD
    // The switch freezes the delivery info as well as the transport ships, since both are stepped
    // below.
    if (_stopUpdate)
    {
        return;
    }
#endif
    for (TransportView& transport : _transports)
    {
        transport.Update(deltaTime);
    }
    if (_floatingInfo)
    {
        _floatingInfo->Update();
    }
}

// ---- developer toggles ----

void GameView::DebugTogglePlanet()
{
    if (engine::Node* planet = _planet.Get())
    {
        planet->SetActive(!planet->IsActiveSelf());
    }
}

void GameView::DebugTogglePlanetPlane()
{
    if (engine::Node* planet = _planet.Get())
    {
        for (engine::Node& child : planet->Children())
        {
            if (child.Name().find("Plane") != std::string::npos)
            {
                // Applies the stored flag and flips it afterwards, so calls alternate between
                // showing and hiding. Only the first child with a matching name is affected.
                child.SetActive(tooglePlanetPlane);
                break;
            }
        }
    }
    tooglePlanetPlane = !tooglePlanetPlane;
}

void GameView::DebugTogglePlanetStationaryTrees()
{
    if (engine::Node* planet = _planet.Get())
    {
        for (engine::Node& child : planet->Children())
        {
            const std::string& name = child.Name();
            // Every child that is neither a tree group nor the plane counts as stationary, so a
            // new kind of child in the model falls into this group by default.
            if (name.find("Tree group") == std::string::npos && name.find("Plane") == std::string::npos)
            {
                child.SetActive(tooglePlanetStationaryTrees);
            }
        }
    }
    tooglePlanetStationaryTrees = !tooglePlanetStationaryTrees;
}

void GameView::DebugTogglePlanetMovingTrees()
{
    if (engine::Node* planet = _planet.Get())
    {
        for (engine::Node& child : planet->Children())
        {
            if (child.Name().find("Tree group") != std::string::npos)
            {
                // Unlike the plane, all matching children are switched, because a planet may have
                // several such groups.
                child.SetActive(tooglePlanetMovingTrees);
            }
        }
    }
    // Flips even when no planet is present, so the flag can move on without any visible change.
    tooglePlanetMovingTrees = !tooglePlanetMovingTrees;
}

void GameView::DebugToggleTransportShips() { _stopUpdate = !_stopUpdate; }

void GameView::DebugToggleDeposits()
{
    for (auto& [deposit, handle] : _depositViews)
    {
        if (engine::Node* view = handle.Get())
        {
            // Each view is flipped from its own state, so if some are hidden and others shown,
            // they swap. Transport ships hang from the platform and stay visible.
            view->SetActive(!view->IsActiveSelf());
        }
    }
}
} // namespace Dravik::View
