/*
 * Keeps at most one main screen current and turns touches into openings, closings and purchases.
 * Update reads the touch; a short tap off the interface goes to TapAccepted, which tests it
 * against the deposits and buildings and toggles the matching screen. ToggleMenu records the
 * wanted screen and runs MenuEntryControl, which closes the current one and opens the next,
 * waiting in between if the old one is animated. HandleGoBack closes without a successor. Touches
 * are ignored until StartUp has finished and set the ready flag.
 */
#include "ui/shell/menu_service.h"

#include "engine/core/engine.h"
#include "engine/core/frame_routine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/math/plane.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_loader.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/boosts/deposit_select_popup.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_alternate.h"
#include "ui/screens/production/production_menu.h"
#include "ui/shell/behind_menus.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"
#include "view/world/game_view.h"
#include "view/world/world_hit_test.h"
#include "view/world/world_prefabs.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <typeinfo>

namespace Dravik::UI
{
namespace
{
using Halbrook::UI::Menu;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Play(UISoundType sound)
{
    // Without a registered sound manager the call is silent.
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

// These two screens are recognised and looked up by their full type names, so their classes need
// not be known here.
constexpr std::string_view ResourcesMenuName = "Dravik.UI.Menus.ResourcesMenu";
constexpr std::string_view ResourcesMenuAlternateName = "Dravik.UI.Menus.ResourcesMenuAlternate";

bool IsDepositScreen(const Menu& menu)
{
    // Compares exact types: a class derived from either screen would not count.
    return typeid(menu) == typeid(Menus::DepositMenu) || typeid(menu) == typeid(Menus::DepositMenuAlternate);
}

bool IsResourcesScreen(const Menu& menu)
{
    const std::string name = Halbrook::UI::MenuLoader::FullName(typeid(menu));
    return name == ResourcesMenuName || name == ResourcesMenuAlternateName;
}

// A little slack round a tag's backdrop, for a finger.
constexpr glm::vec2 TagSlack{0.3f, 0.3f};
} // namespace

MenuService::MenuService(Setup setup) : MenuManager(setup) {}

MenuService::~MenuService() = default;

void MenuService::Awake() { _startUp = StartUp(); }

// Order matters: services first, then the menu groups, then the two menus shown from the start,
// then registration. Each wait can suspend the routine, so Update may run in between while
// pointers are still null.
Corvane::Services::ServiceTask MenuService::StartUp()
{
    Corvane::Services::ServiceLocator& services = Services();
    Initialize();
    _gameComponent = co_await services.WaitForServiceAsync<View::GameComponent>();
    _gameState = co_await services.WaitForServiceAsync<State::GameState>();
    _gameConfig = co_await services.WaitForServiceAsync<Data::GameConfig>();
    _mainCamera = co_await services.WaitForServiceAsync<View::MainCamera>();
    // Resolved without waiting, so it may stay null; the methods that raise events test it first.
    _gameEvents = services.Resolve<Events::GameEvents>();
    _camera = _mainCamera->GetNode().GetComponent<engine::Camera>();
    for (std::string_view group : GroupNames)
    {
        LoadGroup(group);
    }
    // Shown directly rather than through ToggleMenu, so neither becomes the current screen and
    // going back does not close them.
    ShowMenu<Menus::SharedMenu>(true);
    ShowMenu<Menus::BehindMenus>(true);
    _tappingMap = false;
    _ready = true;
    // Comes last because others wait for this registration, and by then they find the menus loaded
    // and the service ready.
    services.RegisterInstance<MenuService>(this);
}

Menu* MenuService::FindLoadedMenu(std::string_view fullName) const
{
    for (Menu* menu : const_cast<MenuService*>(this)->Loader().GetLoadedMenus())
    {
        // Compares the name of the object's real class, not of the Menu base.
        if (Halbrook::UI::MenuLoader::FullName(typeid(*menu)) == fullName)
        {
            return menu;
        }
    }
    return nullptr;
}

// ---- Main screens ----

void MenuService::ToggleMenu(Menu& menu)
{
    // A tab remembered for an earlier request must not be pressed on behalf of this one.
    _pendingProductionTab.reset();
    // Written even while a transition is waiting. That routine reads it only after the wait, so
    // the last request wins.
    _nextMenu = &menu;
    if (IsTransitionPending())
    {
        if (&menu != _currentMenu)
        {
            return; // the pending transition opens the latest request when it resumes
        }
        // The player asks again for the screen that is just closing. The wait for its successor is
        // dropped, and the new run below finds current and next equal while hiding, so it reopens
        // that screen.
        _menuEntranceControlRoutine.Stop();
        _menuEntranceControlRoutine = {};
    }
    engine::RoutineHandle handle = StartRoutine(MenuEntryControl());
    // The routine can finish within the start call; only one that is still waiting is kept as the
    // pending transition.
    _menuEntranceControlRoutine = handle.IsRunning() ? handle : engine::RoutineHandle{};
}

bool MenuService::IsCustomAnimated(Menu* menu) const
{
    // A null menu gives a null cast and so false. A screen whose custom animation is disabled also
    // takes the plain, immediate path.
    auto* custom = dynamic_cast<Menus::MenuWithCustomAnimation*>(menu);
    return custom != nullptr && custom->IsEnabledCustomAnimations();
}

// Runs one request to its end. With nothing open it opens; with the same screen it closes, or
// reopens if that screen was already hiding; with another screen it closes the old one and opens
// the new. Only the change away from an animated screen waits.
engine::FrameRoutine MenuService::MenuEntryControl()
{
    Menu* current = _currentMenu;
    if (current == nullptr)
    {
        OpenScreen(*_nextMenu);
        co_return;
    }
    if (IsCustomAnimated(current))
    {
        if (current == _nextMenu && !_isMenuHiding)
        {
            CloseScreen(*current);
            _isMenuHiding = true;
            // Cleared at once although the animation still plays, so the next request finds
            // nothing open and does not wait for it.
            _currentMenu = nullptr;
            co_return;
        }
        if (current == _nextMenu)
        {
            // Reached only when the hiding screen is wanted again; it was already reported closed,
            // so it is only opened here.
            OpenScreen(*_nextMenu);
            co_return;
        }
        // Closing raises events and a sound, so it must not be repeated for a screen already on
        // its way out.
        if (!_isMenuHiding)
        {
            CloseScreen(*current);
            _isMenuHiding = true;
        }
        // The old screen stays current during the wait, which is how ToggleMenu and HandleGoBack
        // can tell that it is closing.
        co_await WaitUntilAnimationFinish();
        _isMenuHiding = false;
        if (_nextMenu != nullptr)
        {
            OpenScreen(*_nextMenu);
        }
        co_return;
    }
    // Without an animation the closing and any opening happen in the same step.
    CloseScreen(*current);
    if (_nextMenu == current)
    {
        _currentMenu = nullptr;
        co_return;
    }
    OpenScreen(*_nextMenu);
}

engine::FrameRoutine MenuService::WaitUntilAnimationFinish()
{
    // The condition reads the current screen anew at each check, so the wait also ends if that
    // becomes null.
    co_await engine::WaitWhile([this] { return _currentMenu != nullptr && _currentMenu->IsPlayingAnimation(); });
}

// Does the visible and audible part of closing only. The callers update the current, next and
// hiding fields themselves, since these differ from case to case.
void MenuService::CloseScreen(Menu& screen)
{
    if (_gameEvents != nullptr)
    {
        if (IsDepositScreen(screen))
        {
            _gameEvents->Deposit.OnDeactivateDepositCircle();
        }
        else if (IsResourcesScreen(screen))
        {
            _gameEvents->Resources.OnMenuClosed();
        }
    }
    HideMenu(screen, true);
    if (_mainCamera != nullptr)
    {
        _mainCamera->ClearFreeBand(); // the view is whole again
    }
    if (_gameEvents != nullptr)
    {
        // Carries just the screen's type, not whether it opened or closed, so each change must be
        // reported exactly once.
        _gameEvents->UI.OnMenuActiveStatusChange(typeid(screen));
    }
    Play(UISoundType::Back);
}

// Tells the camera which strip of the view stays free between the opening screen and the HUD's top
// bar, as fractions of the view's height. It runs before the screen is shown, so it works out
// where the screen will end up instead of reading where it is.
void MenuService::FrameFreeBand(Menu& screen)
{
    if (_mainCamera == nullptr || _camera == nullptr)
    {
        return;
    }
    const float viewHeight = static_cast<float>(_camera->Viewport().y);
    auto* custom = dynamic_cast<Menus::MenuWithCustomAnimation*>(&screen);
    auto* rect = screen.GetNode().GetComponent<engine::RectTransform>();
    // Without a view height or an opening curve the final place cannot be worked out, so the
    // camera gets the whole view.
    if (viewHeight <= 0.0f || custom == nullptr || rect == nullptr || custom->menuOpenAnimation.Keys().empty())
    {
        _mainCamera->ClearFreeBand();
        return;
    }
    // The rectangles read below are right only after a fresh layout.
    engine::UiSystem::For(*GetEngine()).UpdateLayout();
    // The screen slides in along its curve: its top where the curve ends.
    const engine::Rect now = rect->ScreenRect();
    const float units = rect->GetRect().height;
    // A screen 1200 units high that covers 1800 pixels gives 1.5 pixels per unit.
    const float pixelsPerUnit = units > 0.0f ? now.height / units : 1.0f;
    const float endY = custom->menuOpenAnimation.Evaluate(custom->menuOpenAnimation.Keys().back().time);
    // With its lower edge at -1800, a height of 1800, an anchored y of -1200 and a curve ending at
    // 0, the top comes to 0 + 1200 * 1.5 = 1800 pixels. In a view 2400 high that is 0.75.
    const float screenTop = now.y + now.height + (endY - rect->AnchoredPosition().y) * pixelsPerUnit;
    // The mission rows step aside while a screen is open; the top bar stays.
    float hudBottom = viewHeight;
    const auto& hud = GetMenu<Menus::SharedMenu>();
    // A missing or hidden bar takes no room, and the strip then reaches the top of the view.
    if (engine::Node* top = hud.GetParts().topBar; top != nullptr && top->IsActiveInHierarchy())
    {
        hudBottom = std::min(hudBottom, engine::RequireRect(*top).ScreenRect().y);
    }
    _mainCamera->SetFreeBand(screenTop / viewHeight, hudBottom / viewHeight);
}

// Shows a screen and settles the transition. The camera strip and the deposit or resources event
// come before showing; the tutorial and status events come after it, when the menu is up.
void MenuService::OpenScreen(Menu& screen)
{
    FrameFreeBand(screen);
    if (_gameEvents != nullptr)
    {
        if (IsDepositScreen(screen))
        {
            _gameEvents->Deposit.OnActivateDepositCircle();
        }
        else if (IsResourcesScreen(screen))
        {
            _gameEvents->Resources.OnMenuOpened();
        }
    }
    ShowMenu(screen, true);
    if (_gameEvents != nullptr)
    {
        _gameEvents->Tutorial.OnOpenMenu(&screen);
        _gameEvents->UI.OnMenuActiveStatusChange(typeid(screen));
    }
    // From here the request is settled: nothing hides, nothing waits, and the screen just shown is
    // the one to close next.
    _isMenuHiding = false;
    _menuEntranceControlRoutine = {};
    _currentMenu = &screen;
    _nextMenu = nullptr;
    // A tab asked for during the wait can be pressed only now that the screen is shown. It is
    // cleared before the press, so it is used once.
    if (auto* production = dynamic_cast<Menus::ProductionMenu*>(&screen); production && _pendingProductionTab)
    {
        const int tab = *_pendingProductionTab;
        _pendingProductionTab.reset();
        production->TabPressed(tab);
    }
}

// Closes the current screen with no successor and without MenuEntryControl. Taps on empty ground
// and downward swipes end here; with nothing open it does nothing.
void MenuService::HandleGoBack()
{
    if (_currentMenu == nullptr)
    {
        return;
    }
    if (_isMenuHiding && IsTransitionPending())
    {
        // The screen is already closing towards the next one and has told everyone so; telling them again would
        // flip the bottom bar's highlight back on.
        return;
    }
    Menu& closing = *_currentMenu;
    if (_gameEvents != nullptr)
    {
        // A closed screen that never had a deposit passes none on: listeners take the argument as the deposit
        // whose screen closed.
        if (_currentDeposit != nullptr)
        {
            _gameEvents->Deposit.OnDepositMenuClosed(_currentDeposit);
        }
        // Raised whichever screen closes, unlike in CloseScreen, which first looks at the kind of
        // screen.
        _gameEvents->Resources.OnMenuClosed();
        _gameEvents->Deposit.OnDeactivateDepositCircle();
    }
    HideMenu(closing, true);
    if (_mainCamera != nullptr)
    {
        _mainCamera->ClearFreeBand();
    }
    if (_gameEvents != nullptr)
    {
        _gameEvents->UI.OnMenuActiveStatusChange(typeid(closing));
    }
    Play(UISoundType::Back);
    // Cleared last, so listeners called above still find the closing screen as the current one.
    _currentMenu = nullptr;
}

void MenuService::HandleGoBackAndDebugMenu(glm::vec3 tapPosition)
{
    // An open screen uses up the tap, so taps count towards the debug gesture only when none is
    // open.
    if (_currentMenu != nullptr)
    {
        HandleGoBack();
        return;
    }
    if (ShouldOpenDebugMenu(tapPosition))
    {
        OpenDebugMenu();
    }
}

bool MenuService::ShouldOpenDebugMenu(glm::vec3 tapPosition)
{
    // A tap elsewhere, or a disabled debug menu, breaks the series and counting starts from
    // nothing.
    if (_gameConfig == nullptr || !_gameConfig->EnableDebugMenu() ||
        !TapOnMachine(tapPosition, _gameConfig->DebugMenuPosition(), _gameConfig->DebugMenuRadius()))
    {
        _consecutiveTaps = 0;
        return false;
    }
    const engine::Engine* engine = GetEngine();
    // Unscaled time, so slowing or pausing the game's clock does not stretch the gap allowed
    // between taps.
    const float now = engine != nullptr ? static_cast<float>(engine->GetTime().UnscaledTimeSinceStart()) : 0.0f;
    // The gap is measured from the previous tap, not from the first. A tap that comes too late is
    // not lost: it becomes number one of a new series.
    _consecutiveTaps = (_consecutiveTaps > 0 && now - _lastTapTime <= DebugTapGap) ? _consecutiveTaps + 1 : 1;
    _lastTapTime = now;
    if (_consecutiveTaps < DebugTaps)
    {
        return false;
    }
    // Without this reset the very next tap would open the menu again.
    _consecutiveTaps = 0;
    return true;
}

void MenuService::OpenDebugMenu()
{
    // The debug popup comes with the developer tools; it is found by name so the shell does not depend on them.
    for (Menu* menu : Loader().GetLoadedMenus())
    {
        const std::string name = Halbrook::UI::MenuLoader::FullName(typeid(*menu));
        // The name ends with the ten letters of "DebugPopup", whatever its namespace. The length
        // test comes first because a shorter name would make the unsigned subtraction wrap.
        if (name.size() >= 10 && name.compare(name.size() - 10, 10, "DebugPopup") == 0)
        {
            ShowMenu(*menu, true);
            return;
        }
    }
    engine::Log::Warning("MenuService: the debug gesture found no DebugPopup loaded");
}

// ---- Taps on the planet ----

bool MenuService::RayMeetsPlanet(glm::vec2 touchPosition) const
{
    if (_camera == nullptr || _gameComponent == nullptr || _gameComponent->PlanetContainer() == nullptr)
    {
        return false;
    }
    const engine::Node& planet = *_gameComponent->PlanetContainer();
    // The plane lies through the planet's position and follows its tilt. It has no edge, so this
    // tests the ray against the ground level, not against the drawn model.
    const engine::Plane plane = engine::Plane::FromPointNormal(planet.Position(), planet.TransformDirection({0, 1, 0}));
    float enter = 0.0f;
    return plane.Raycast(_camera->ScreenPointToRay(touchPosition), enter);
}

glm::vec3 MenuService::PlanetPointTapped(glm::vec2 touchPosition) const
{
    if (!RayMeetsPlanet(touchPosition))
    {
        // Zero is also a real point, the planet's centre, so callers must ask RayMeetsPlanet first
        // to tell the two apart.
        return glm::vec3(0.0f);
    }
    const engine::Node& planet = *_gameComponent->PlanetContainer();
    const engine::Plane plane = engine::Plane::FromPointNormal(planet.Position(), planet.TransformDirection({0, 1, 0}));
    const engine::Ray ray = _camera->ScreenPointToRay(touchPosition);
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    // Returned in the planet's own space, so a position set relative to the planet can be compared
    // with it directly.
    return planet.InverseTransformPoint(ray.GetPoint(enter));
}

// Moves the touch ray into the planet's space, once per tap, so deposits and buildings can be
// tested by their stored positions. Without a planet the world ray is returned unchanged.
engine::Ray MenuService::PlanetRay(glm::vec2 touchPosition) const
{
    if (_camera == nullptr)
    {
        return {};
    }
    const engine::Ray ray = _camera->ScreenPointToRay(touchPosition);
    if (_gameComponent == nullptr || _gameComponent->PlanetContainer() == nullptr)
    {
        return ray;
    }
    const engine::Node& planet = *_gameComponent->PlanetContainer();
    return {planet.InverseTransformPoint(ray.origin), planet.InverseTransformDirection(ray.direction)};
}

bool MenuService::TapOnMachine(glm::vec3 tapPosition, glm::vec3 objectPosition, float radius)
{
    // A flat test against the point on the ground; a distance equal to the radius is a miss.
    return glm::distance(tapPosition, objectPosition) < radius;
}

// Takes the height into account, so a tap on the upper part of a model counts even where the ray
// meets the ground well behind it.
bool MenuService::TapOnMachine(const engine::Ray& planetRay, glm::vec3 objectPosition, float radius, float height)
{
    return View::WorldHitTest::HitsUpright(planetRay, objectPosition, radius, height);
}

bool MenuService::IsTappingMiner(const engine::Ray& planetRay, const State::DepositState& deposit) const
{
    return _gameConfig != nullptr && TapOnMachine(planetRay, deposit.Position + _gameConfig->MinerOffsetFromDeposit(),
                                                  _gameConfig->MinerRadius(), View::WorldPrefabs::kMinerDrawnHeight);
}

bool MenuService::IsTappingPrice(const engine::Ray& planetRay, const State::DepositState& deposit) const
{
    if (_gameConfig == nullptr || _camera == nullptr)
    {
        return false;
    }
    // The tag is drawn facing the camera, lifted over its configured spot.
    const engine::Node& eye = _camera->GetNode();
    glm::vec3 right = eye.TransformDirection({1.0f, 0.0f, 0.0f});
    glm::vec3 up = eye.TransformDirection({0.0f, 1.0f, 0.0f});
    if (_gameComponent != nullptr && _gameComponent->PlanetContainer() != nullptr)
    {
        // The ray is in planet space, so the camera's axes must be too. Without a planet both stay
        // in world space and still match.
        right = _gameComponent->PlanetContainer()->InverseTransformDirection(right);
        up = _gameComponent->PlanetContainer()->InverseTransformDirection(up);
    }
    const glm::vec3 centre = deposit.Position + _gameConfig->DepositPriceOffsetFromDeposit() +
                             glm::vec3(0.0f, View::WorldPrefabs::kTagLift, 0.0f);
    // Half sizes measured from the centre: a slack of 0.3 on each side makes the area 0.6 wider
    // and 0.6 higher than the tag.
    return View::WorldHitTest::HitsFacing(planetRay, centre, glm::normalize(right), glm::normalize(up),
                                          View::WorldPrefabs::kTagSize * 0.5f + TagSlack);
}

// Besides answering, a hit stores the deposit as the current one. A miss leaves the earlier one in
// place, which HandleGoBack later passes on as the deposit whose screen closed.
bool MenuService::TapOnDeposit(const engine::Ray& planetRay)
{
    if (_gameState == nullptr || _gameConfig == nullptr)
    {
        return false;
    }
    // The larger radius counts, so a model drawn wider than its configured area can be tapped
    // right to its edge.
    const float radius = std::max(_gameConfig->DepositRadius(), View::WorldPrefabs::kDepositDrawnRadius);
    // Tags stand over the models of the deposits behind them: a tag that is hit wins over a model.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& deposit : _gameState->Deposits)
        {
            if (deposit == nullptr)
            {
                continue;
            }
            // The first pass looks only at price tags, which belong to inactive deposits. The
            // second takes any deposit's model, and the miner only where the deposit is active.
            const bool hit = pass == 0 ? !deposit->Active && IsTappingPrice(planetRay, *deposit)
                                       : TapOnMachine(planetRay, deposit->Position, radius,
                                                      View::WorldPrefabs::kDepositDrawnHeight) ||
                                             (deposit->Active && IsTappingMiner(planetRay, *deposit));
            if (hit)
            {
                // Within a pass the first hit in list order wins, not the one nearest to the
                // camera.
                _currentDeposit = deposit.get();
                return true;
            }
        }
    }
    return false;
}

void MenuService::ToggleResourcesMenu()
{
    // Without a config the standard screen is used.
    const bool alternate = _gameConfig != nullptr && _gameConfig->EnableAlternateResourcesMenu();
    const std::string_view name = alternate ? ResourcesMenuAlternateName : ResourcesMenuName;
    if (Menu* menu = FindLoadedMenu(name))
    {
        ToggleMenu(*menu);
        return;
    }
    throw engine::InvalidOperationError("Menu " + std::string(name) + " is not loaded.");
}

void MenuService::ToggleProductionMenu(int tabToOpen)
{
    auto& production = GetMenu<Menus::ProductionMenu>();
    // Worked out before ToggleMenu, which changes the current screen and would spoil the answer.
    const bool shown = production.IsActive() && _currentMenu == &production;
    const bool closes = shown && production.CurrentTabSelected() == tabToOpen && !_isMenuHiding;
    // With tab 0 open, asking for 0 closes the screen, while asking for 1 skips the toggle and
    // only switches tabs. A screen that is not shown is opened first.
    if (!shown || production.CurrentTabSelected() == tabToOpen)
    {
        ToggleMenu(production);
    }
    if (closes)
    {
        return; // no tab switch, and so no tab sound, on a screen that is closing
    }
    if (IsTransitionPending() && _nextMenu == &production)
    {
        // The old screen is still closing, so the tab is kept for OpenScreen to press. It must be
        // stored after ToggleMenu, which clears it.
        _pendingProductionTab = tabToOpen;
        return;
    }
    production.TabPressed(tabToOpen);
}

// Decides what a tap on the world means, first match first: deposit, ship, smelter, crafter, then
// empty ground. The order matters where the areas overlap on screen.
void MenuService::TapAccepted(glm::vec2 touchPosition)
{
    if (!RayMeetsPlanet(touchPosition))
    {
        // Off the planet: empty ground, never the planet's centre (where the mothership stands).
        if (_currentMenu != nullptr)
        {
            HandleGoBack();
        }
        return;
    }
    const glm::vec3 tap = PlanetPointTapped(touchPosition);
    const engine::Ray ray = PlanetRay(touchPosition);
    if (TapOnDeposit(ray))
    {
        State::DepositState* deposit = _currentDeposit;
        // A deposit without a type counts as not affordable. The price matters only for an
        // inactive deposit; an active one passes the next test in any case.
        const bool affordable =
            deposit->Type != nullptr && Core::Wallet::CanSpend(_gameState->Wallet, deposit->Type->Cost());
        if (!deposit->Active && !affordable)
        {
            Play(UISoundType::CannotPurchase);
            // Seen as well as heard: the tag shakes and flashes the refusal colour.
            if (_gameComponent != nullptr && _gameComponent->View() != nullptr)
            {
                _gameComponent->View()->RefusePurchase(deposit);
            }
            return;
        }
        // A deposit boost waiting for its deposit takes the tap first.
        if (Loader().IsMenuLoaded(typeid(Popups::DepositSelectPopup)) &&
            GetMenu<Popups::DepositSelectPopup>().DepositTapped(deposit) == Popups::DepositTapUse::UsedUp)
        {
            // The popup has used the tap for its boost, so the deposit's own screen must not open
            // on top of that.
            return;
        }
        if (_gameConfig->EnableAlternateDepositMenu())
        {
            GetMenu<Menus::DepositMenuAlternate>().DepositTapped(deposit);
        }
        else
        {
            GetMenu<Menus::DepositMenu>().DepositTapped(deposit);
        }
        return;
    }
    if (TapOnMachine(ray, _gameConfig->ShipPosition(), _gameConfig->ShipRadius(), View::WorldPrefabs::kShipDrawnHeight))
    {
        ToggleResourcesMenu();
    }
    else if (TapOnMachine(ray, _gameConfig->SmelterPosition(), _gameConfig->SmelterRadius(),
                          View::WorldPrefabs::kBuildingDrawnHeight))
    {
        // Without a smelter the tap is still used up: it opens nothing and does not close the open
        // screen either.
        if (_gameState->Smelter)
        {
            ToggleProductionMenu(0);
        }
    }
    else if (TapOnMachine(ray, _gameConfig->CrafterPosition(), _gameConfig->CrafterRadius(),
                          View::WorldPrefabs::kBuildingDrawnHeight))
    {
        if (_gameState->Crafter)
        {
            ToggleProductionMenu(1);
        }
    }
    else
    {
        // Uses the point on the ground rather than the ray, because the debug spot is a place
        // without a height.
        HandleGoBackAndDebugMenu(tap);
    }
}

// ---- Touch routing ----

bool MenuService::IsPointerOverUIObject(glm::vec2 position) const
{
    engine::EventSystem* events = EventSystem();
    if (events == nullptr && GetEngine() != nullptr)
    {
        // Falls back to the engine's current event system when this service has none of its own.
        events = engine::EventSystem::Current(*const_cast<MenuService*>(this)->GetEngine());
    }
    return events != nullptr && !events->RaycastAll(position).empty();
}

// True only if everything under the finger belongs to a swipeable screen and none of it sits in a
// slider or scroll area, where a downward drag has its own meaning. One foreign element in the
// stack is enough to refuse, and so is an empty stack.
bool MenuService::IsPointerOverSwipeableArea(glm::vec2 position) const
{
    engine::EventSystem* events = EventSystem();
    if (events == nullptr && GetEngine() != nullptr)
    {
        events = engine::EventSystem::Current(*const_cast<MenuService*>(this)->GetEngine());
    }
    if (events == nullptr)
    {
        return false;
    }
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(position);
    if (hits.empty())
    {
        return false;
    }
    for (const engine::RaycastResult& hit : hits)
    {
        const engine::Node* node = hit.node.Get();
        if (node == nullptr || node->GetComponentInParent<Menus::ISwipeable>() == nullptr ||
            node->GetComponentInParent<engine::Slider>() != nullptr ||
            node->GetComponentInParent<engine::ScrollRect>() != nullptr)
        {
            return false;
        }
    }
    return true;
}

void MenuService::Update() { TouchControl(); }

// Follows a single finger from start to end. Where it lands decides its role: off the interface it
// may become a tap on the world, on a swipeable screen it may become a closing swipe, and
// elsewhere on the interface it is left to the widgets.
void MenuService::TouchControl()
{
    engine::Engine* engine = GetEngine();
    const engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr || !_ready)
    {
        return;
    }
    if (input->TouchCount() != 1)
    {
        return;
    }
    const engine::Touch& touch = input->GetTouch(0);
    switch (touch.phase)
    {
    case engine::TouchPhase::Began:
        _expectingSwipeDown = false;
        if (IsPointerOverUIObject(touch.position))
        {
            // A swipe needs an open main screen, as there would be nothing to close otherwise.
            if (IsPointerOverSwipeableArea(touch.position) && _currentMenu != nullptr)
            {
                _expectingSwipeDown = true;
                _initialTapPosition = touch.position;
            }
            return;
        }
        _tappingMap = true;
        _cameraMoved = false;
        break;
    case engine::TouchPhase::Moved:
        // Small finger movements do not spoil a tap; only a camera that really moves turns the
        // touch into a drag.
        if (_mainCamera != nullptr && _mainCamera->IsMoving())
        {
            _cameraMoved = true;
        }
        break;
    case engine::TouchPhase::Ended:
        if (!_tappingMap)
        {
            // Screen y grows upwards, so a downward swipe ends at a smaller y. On a screen 2400
            // pixels high it must cover more than 300: from 1000 it has to end below 700.
            if (_expectingSwipeDown &&
                _initialTapPosition.y > touch.position.y + static_cast<float>(input->ScreenHeight() / 8))
            {
                HandleGoBack();
                _expectingSwipeDown = false;
            }
        }
        // Timed by the touch's own events: counting frames would turn every tap into a long press once one
        // frame takes the whole limit.
        else if (touch.duration < MaxTapSeconds && !_cameraMoved)
        {
            TapAccepted(touch.position);
        }
        // Cleared after every ended touch, used or not, so the next one starts fresh.
        _tappingMap = false;
        _cameraMoved = false;
        break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
        break;
    }
}
} // namespace Dravik::UI
