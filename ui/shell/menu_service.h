// The game's menu manager: loads the game's menu groups once the scene root, the state, the configuration and
// the camera exist, shows the HUD and the backdrop, and registers itself; keeps at most one main screen open,
// letting a custom-animated screen finish closing before the next one opens; and each frame turns one short
// touch on the planet into a tap on a deposit, the mothership, the smelter or the crafter (or a close of the open
// screen), and a downward swipe on an open swipeable screen into a close.
//
//   services.Resolve<MenuService>()->ToggleMenu<StoreMenu>();   // opens the store, or closes it when open
#pragma once

#include "engine/core/routine_handle.h"
#include "engine/math/ray.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_task.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace engine
{
class Camera;
class FrameRoutine;
} // namespace engine
namespace Halbrook::UI
{
class Menu;
}
namespace Dravik::Data
{
class GameConfig;
}
namespace Dravik::Events
{
class GameEvents;
}
namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State
namespace Dravik::View
{
class GameComponent;
class MainCamera;
} // namespace Dravik::View

namespace Dravik::UI
{
class MenuService : public Halbrook::UI::MenuManager
{
public:
    static constexpr std::array<std::string_view, 6> GroupNames = {"AlwaysFront",   "GameMenus", "Popups",
                                                                   "TutorialLayer", "TintLayer", "BehindMenus"};
    static constexpr float MaxTapSeconds = 0.25f;
    // The hidden debug gesture: this many taps on the configured spot, each within the gap of the one before.
    static constexpr int DebugTaps = 5;
    static constexpr float DebugTapGap = 0.6f;

    explicit MenuService(Setup setup);
    ~MenuService() override;

    // Opens main screen T, closing the current one first, or closes T when it is the current one.
    template <class T> void ToggleMenu() { ToggleMenu(static_cast<Halbrook::UI::Menu&>(GetMenu<T>())); }
    void ToggleMenu(Halbrook::UI::Menu& menu);

    // Closes the current main screen (swipe down).
    void HandleGoBack();
    // Closes the current main screen, or else tests the debug gesture (tap on empty ground).
    void HandleGoBackAndDebugMenu(glm::vec3 tapPosition);
    void TapAccepted(glm::vec2 touchPosition);
    // The tapped point in the planet container's space; (0, 0, 0) when the ray misses the planet's plane.
    glm::vec3 PlanetPointTapped(glm::vec2 touchPosition) const;
    // The ray from the camera through the point meets the planet's plane.
    bool RayMeetsPlanet(glm::vec2 touchPosition) const;
    // The camera's ray through the point, in the planet container's space.
    engine::Ray PlanetRay(glm::vec2 touchPosition) const;
    // World hit tests test the ray against what is drawn: a model as an upright cylinder of its drawn height
    // (and at least the configured radius), a price tag as the rectangle facing the camera.
    bool TapOnDeposit(const engine::Ray& planetRay);
    bool IsTappingMiner(const engine::Ray& planetRay, const State::DepositState& deposit) const;
    bool IsTappingPrice(const engine::Ray& planetRay, const State::DepositState& deposit) const;
    static bool TapOnMachine(const engine::Ray& planetRay, glm::vec3 objectPosition, float radius, float height);
    // A planet point within radius of a spot on the ground (the debug gesture's spot).
    static bool TapOnMachine(glm::vec3 tapPosition, glm::vec3 objectPosition, float radius);
    // Opens, switches or closes the production screen.
    void ToggleProductionMenu(int tabToOpen);
    bool IsPointerOverUIObject(glm::vec2 position) const;
    bool IsPointerOverSwipeableArea(glm::vec2 position) const;
    bool OverUI(glm::vec2 position) const { return IsPointerOverUIObject(position); }
    void OpenDebugMenu();

    // ---- State, for the screens and for tests ----
    Halbrook::UI::Menu* CurrentMenu() const { return _currentMenu; }
    Halbrook::UI::Menu* NextMenu() const { return _nextMenu; }
    bool IsTransitionPending() const { return _menuEntranceControlRoutine.IsRunning(); }
    bool IsMenuHiding() const { return _isMenuHiding; }
    State::DepositState* CurrentDeposit() const { return _currentDeposit; }
    // The start-up has finished and the service is registered.
    bool IsReady() const { return _ready; }

    // A loaded menu by its type's full name ("Dravik.UI.Menus.ResourcesMenu"), or nullptr: lets the service route
    // to screens that other modules build without naming their types.
    Halbrook::UI::Menu* FindLoadedMenu(std::string_view fullName) const;

protected:
    void Awake() override;
    // The touch routing; replaces the framework's go-back on Escape.
    void Update() override;

private:
    Corvane::Services::ServiceTask StartUp();
    void TouchControl();
    engine::FrameRoutine MenuEntryControl();
    engine::FrameRoutine WaitUntilAnimationFinish();
    bool IsCustomAnimated(Halbrook::UI::Menu* menu) const;
    void CloseScreen(Halbrook::UI::Menu& screen);
    void OpenScreen(Halbrook::UI::Menu& screen);
    // Tells the camera which part of the view the screen about to open and the HUD's top bar leave free.
    void FrameFreeBand(Halbrook::UI::Menu& screen);
    bool ShouldOpenDebugMenu(glm::vec3 tapPosition);
    void ToggleResourcesMenu();

    int _consecutiveTaps = 0;
    float _lastTapTime = 0.0f;
    View::GameComponent* _gameComponent = nullptr;
    Events::GameEvents* _gameEvents = nullptr;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _gameConfig = nullptr;
    Halbrook::UI::Menu* _currentMenu = nullptr;
    Halbrook::UI::Menu* _nextMenu = nullptr;
    State::DepositState* _currentDeposit = nullptr;
    engine::Camera* _camera = nullptr;
    View::MainCamera* _mainCamera = nullptr;
    glm::vec2 _initialTapPosition{0.0f};
    engine::RoutineHandle _menuEntranceControlRoutine;
    bool _tappingMap = false;
    bool _cameraMoved = false;
    bool _expectingSwipeDown = false;
    bool _isMenuHiding = false;
    // The production tab a crafter or smelter tap asked for while the screen waits to open: applied once its
    // show has started, which would otherwise return it to the first tab.
    std::optional<int> _pendingProductionTab;
    bool _ready = false;
    Corvane::Services::ServiceTask _startUp;
};
} // namespace Dravik::UI
