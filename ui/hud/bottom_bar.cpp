/*
 * Opens and closes the main screens from a row of buttons and keeps the button of the open screen
 * raised. Awake waits for the menu service, and SetUp then maps menu names to buttons, subscribes
 * to events and puts each button in its resting look. A press only asks the menu service to toggle
 * a screen; the raise or lowering comes back through the menu status event, so screens opened from
 * elsewhere move the buttons too. Animations are frame routines that sample the curves of the
 * look, with one current routine per button.
 */
#include "ui/hud/bottom_bar.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_loader.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "ui/hud/bottom_bar_button.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/store/store_menu.h"
#include "ui/shell/menu_service.h"

#include <algorithm>
#include <memory>

namespace Dravik::UI
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

std::string NameOf(std::type_index type) { return Halbrook::UI::MenuLoader::FullName(type); }

// Screens built by other modules are named rather than typed, so the bar does not depend on them.
constexpr const char* ResourcesMenuName = "Dravik.UI.Menus.ResourcesMenu";
// These strings must equal what MenuLoader::FullName gives for the screens, since they are both
// looked up in the menu service and compared with the names from the status event. A mismatch
// would leave the button without effect or animation.
constexpr const char* ResourcesMenuAlternateName = "Dravik.UI.Menus.ResourcesMenuAlternate";
constexpr const char* BuildingMenuName = "Dravik.UI.Menus.BuildingMenu";

// An empty curve counts as length 0, which also avoids calling back() on an empty key list.
float LastKeyTime(const engine::AnimationCurve& curve) { return curve.Length() == 0 ? 0.0f : curve.Keys().back().time; }
} // namespace

BottomBar::BottomBar(Parts parts, Look look) : _parts(parts), _look(std::move(look)) {}

BottomBar::~BottomBar() = default;

// Entries may be null when the bar was built without that button, so each caller checks before
// use.
std::vector<BottomBarButton*> BottomBar::All() const
{
    return {_parts.resourcesButton,  _parts.resourcesButtonAlternate,
            _parts.productionButton, _parts.researchButton,
            _parts.astronautButton,  _parts.boostsButton,
            _parts.storeButton,      _parts.buildingButton};
}

void BottomBar::Awake()
{
    // The callback may come after this bar is gone; the token tells it so.
    auto alive = std::make_shared<engine::Handle<engine::Node>>(&GetNode());
    // The node may outlive this component or carry another bar by then, so the callback also
    // compares the component's address. The captured pointer is not dereferenced until both tests
    // pass.
    BottomBar* self = this;
    Services().WaitForService<MenuService>(
        [alive, self](MenuService* service)
        {
            if (*alive && alive->Get()->GetComponent<BottomBar>() == self)
            {
                self->SetUp(service);
            }
        });
}

// The order matters: the service is stored before clicks are attached, because several press
// handlers use it without a check, and the events are resolved before AddListeners, which gives up
// without them.
void BottomBar::SetUp(MenuService* service)
{
    _menuService = service;
    _events = Services().Resolve<Events::GameEvents>();
    InitDictionaryMenuButton();
    AddListeners();
    for (BottomBarButton* button : All())
    {
        if (button != nullptr)
        {
            // Time 0 is the unselected look, so the bar starts with no button raised.
            Apply(*button, 0.0f);
        }
    }
    UpdateProductionButton();
    ActivateButtons();
}

// Keys are full type names, because a status event carries only the type of the menu. A button
// missing from the bar is stored as null, which ButtonFor returns just as it does for an unknown
// name.
void BottomBar::InitDictionaryMenuButton()
{
    _dictionaryMenuButton.clear();
    _dictionaryMenuButton[ResourcesMenuName] = _parts.resourcesButton;
    _dictionaryMenuButton[ResourcesMenuAlternateName] = _parts.resourcesButtonAlternate;
    _dictionaryMenuButton[NameOf(typeid(Menus::ProductionMenu))] = _parts.productionButton;
    _dictionaryMenuButton[NameOf(typeid(Menus::ResearchMenu))] = _parts.researchButton;
    _dictionaryMenuButton[NameOf(typeid(Corvane::UI::Menus::AstronautMenu))] = _parts.astronautButton;
    _dictionaryMenuButton[NameOf(typeid(Corvane::UI::Menus::BoostsMenu))] = _parts.boostsButton;
    _dictionaryMenuButton[NameOf(typeid(Corvane::UI::Menus::StoreMenu))] = _parts.storeButton;
    _dictionaryMenuButton[BuildingMenuName] = _parts.buildingButton;
}

BottomBarButton* BottomBar::ButtonFor(const std::string& fullName) const
{
    auto it = _dictionaryMenuButton.find(fullName);
    return it != _dictionaryMenuButton.end() ? it->second : nullptr;
}

// The flag keeps a second call from subscribing twice, which would toggle a screen two times for
// one press. Without the event hubs the clicks are not attached either.
void BottomBar::AddListeners()
{
    if (_listening || _events == nullptr)
    {
        return;
    }
    _listening = true;
    _events->UI.MenuActiveStatusChange.Subscribe<&BottomBar::MenuActiveStatusChange>(this);
    _events->Research.SmelterUnlocked.Subscribe<&BottomBar::UpdateProductionButton>(this);
    _events->Research.CrafterUnlocked.Subscribe<&BottomBar::UpdateProductionButton>(this);
    _events->Research.PlanetaryTravel.Subscribe<&BottomBar::UpdateProductionButton>(this);
    const std::pair<BottomBarButton*, void (BottomBar::*)()> presses[] = {
        {_parts.resourcesButton, &BottomBar::OpenResourcesMenu},
        {_parts.resourcesButtonAlternate, &BottomBar::OpenResourcesMenuAlternate},
        {_parts.productionButton, &BottomBar::OpenProductionMenu},
        {_parts.researchButton, &BottomBar::OpenResearchMenu},
        {_parts.astronautButton, &BottomBar::OpenAstronautMenu},
        {_parts.boostsButton, &BottomBar::OpenBoostsMenu},
        {_parts.storeButton, &BottomBar::OpenStoreMenu},
        {_parts.buildingButton, &BottomBar::OpenBuildingMenu},
    };
    for (const auto& [button, handler] : presses)
    {
        if (button != nullptr && button->Button() != nullptr)
        {
            button->Button()->OnClick().AddListener(this, handler);
        }
    }
}

// The flag is only set once _events is known to be there, so the hubs need no null check here. The
// buttons lose all their click listeners, including any that other code added.
void BottomBar::RemoveListeners()
{
    if (!_listening)
    {
        return;
    }
    _listening = false;
    _events->UI.MenuActiveStatusChange.Unsubscribe<&BottomBar::MenuActiveStatusChange>(this);
    _events->Research.SmelterUnlocked.Unsubscribe<&BottomBar::UpdateProductionButton>(this);
    _events->Research.CrafterUnlocked.Unsubscribe<&BottomBar::UpdateProductionButton>(this);
    _events->Research.PlanetaryTravel.Unsubscribe<&BottomBar::UpdateProductionButton>(this);
    for (BottomBarButton* button : All())
    {
        if (button != nullptr && button->Button() != nullptr)
        {
            button->Button()->OnClick().RemoveAllListeners();
        }
    }
}

// Without this the event hubs, which outlive the bar, would go on calling a destroyed object.
void BottomBar::OnDestroy() { RemoveListeners(); }

// Used for the screens known by name alone. A screen that has not been loaded is not found, and
// the press then does nothing.
void BottomBar::Toggle(const char* fullName)
{
    if (_menuService == nullptr)
    {
        return;
    }
    if (Halbrook::UI::Menu* menu = _menuService->FindLoadedMenu(fullName))
    {
        _menuService->ToggleMenu(*menu);
    }
}

void BottomBar::OpenResourcesMenu() { Toggle(ResourcesMenuName); }
void BottomBar::OpenResourcesMenuAlternate() { Toggle(ResourcesMenuAlternateName); }
void BottomBar::OpenProductionMenu() { _menuService->ToggleMenu<Menus::ProductionMenu>(); }
void BottomBar::OpenResearchMenu() { _menuService->ToggleMenu<Menus::ResearchMenu>(); }
void BottomBar::OpenAstronautMenu() { _menuService->ToggleMenu<Corvane::UI::Menus::AstronautMenu>(); }
void BottomBar::OpenBoostsMenu() { _menuService->ToggleMenu<Corvane::UI::Menus::BoostsMenu>(); }
void BottomBar::OpenStoreMenu() { _menuService->ToggleMenu<Corvane::UI::Menus::StoreMenu>(); }
void BottomBar::OpenBuildingMenu() { Toggle(BuildingMenuName); }

// Either the smelter or the crafter is enough to make the button pressable; without a game state
// it is not. Runs at set-up and again on each event that may change those two.
void BottomBar::UpdateProductionButton()
{
    const auto* state = Services().Resolve<State::GameState>();
    if (_parts.productionButton != nullptr)
    {
        _parts.productionButton->SetPressable(state != nullptr && (state->Smelter || state->Crafter));
    }
}

// Shows one button of each pair: research or building, and resources or its alternate. Without a
// configuration both switches are off, so research and the ordinary resources button are shown.
void BottomBar::ActivateButtons()
{
    const auto* config = Services().Resolve<Data::GameConfig>();
    const bool buildings = config != nullptr && config->EnableBuildingsMenu();
    const bool alternate = config != nullptr && config->EnableAlternateResourcesMenu();
    const std::pair<BottomBarButton*, bool> shown[] = {
        {_parts.researchButton, !buildings},
        {_parts.buildingButton, buildings},
        {_parts.resourcesButton, !alternate},
        {_parts.resourcesButtonAlternate, alternate},
    };
    for (const auto& [button, on] : shown)
    {
        if (button != nullptr)
        {
            button->GetNode().SetActive(on);
        }
    }
}

// The event does not say whether the menu opened or closed; InitAnimation works that out from the
// current selection. A menu that has no button on the bar just lowers the raised one.
void BottomBar::MenuActiveStatusChange(std::type_index menuType)
{
    if (BottomBarButton* button = ButtonFor(NameOf(menuType)))
    {
        InitAnimation(*button);
        return;
    }
    if (_buttonSelected != nullptr)
    {
        Animate(*_buttonSelected, false);
        _buttonSelected = nullptr;
    }
}

// With production raised, an event for research lowers production, plays the sound and raises
// research. A second event for research means it closed, so the button is lowered, the selection
// is cleared and no sound plays.
void BottomBar::InitAnimation(BottomBarButton& button)
{
    if (_buttonSelected != nullptr)
    {
        Animate(*_buttonSelected, false);
        if (_buttonSelected == &button)
        {
            _buttonSelected = nullptr;
            return;
        }
    }
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(UISoundType::GeneralButton, false, true, std::nullopt);
    }
    _buttonSelected = &button;
    Animate(button, true);
}

void BottomBar::Animate(BottomBarButton& button, bool up)
{
    engine::RoutineHandle& running = _animations[&button];
    // The old routine is stopped before the new one starts, or both would write to the same button
    // each frame. On the first call for a button this is the empty handle the map has just made.
    running.Stop();
    running = StartRoutine(up ? ButtonAnimation(&button) : ButtonAnimationReversed(&button));
    // Finished handles are dropped at each start, which keeps the list from growing with every
    // press.
    std::erase_if(_started, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    _started.push_back(running);
}

// Counts over all started routines and not the per-button map, so a replaced routine that was
// still running would show up here.
int BottomBar::RunningAnimations() const
{
    return static_cast<int>(
        std::count_if(_started.begin(), _started.end(), [](const engine::RoutineHandle& h) { return h.IsRunning(); }));
}

bool BottomBar::IsAnimating(const BottomBarButton& button) const
{
    auto it = _animations.find(&button);
    return it != _animations.end() && it->second.IsRunning();
}

// The animation lasts as long as the longest of these four curves: last keys at 0.2, 0.3, 0.25 and
// 0.1 give 0.3. The icon colour curve is sampled as well but has no say in the length.
float BottomBar::GetMaxTimeOfCurveAnimations() const
{
    return std::max({LastKeyTime(_look.elementSizeAnimation), LastKeyTime(_look.menuIconHeightPositionTransition),
                     LastKeyTime(_look.backgroundAlpha), LastKeyTime(_look.textAlpha)});
}

// Sets the whole look of a button for time t, with no memory of earlier calls, so the same
// function serves both directions and the resting state. Images and text that a button lacks are
// skipped.
void BottomBar::Apply(BottomBarButton& button, float t)
{
    engine::RectTransform& rect = engine::RequireRect(button.GetNode());
    // Without a size curve the button keeps the width it was laid out with.
    if (_look.elementSizeAnimation.Length() > 0)
    {
        rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, _look.elementSizeAnimation.Evaluate(t));
    }
    if (button.BackgroundImage() != nullptr)
    {
        button.BackgroundImage()->SetAlpha(_look.backgroundAlpha.Evaluate(t));
    }
    if (button.MenuText() != nullptr)
    {
        button.MenuText()->SetAlpha(_look.textAlpha.Evaluate(t));
    }
    if (button.MenuIcon() != nullptr)
    {
        engine::RectTransform& icon = button.MenuIcon()->GetRectTransform();
        // Only the height is animated; the icon keeps its own horizontal position.
        icon.SetAnchoredPosition({icon.AnchoredPosition().x, _look.menuIconHeightPositionTransition.Evaluate(t)});
        // A curve may overshoot, for example to 1.2; the clamp holds the blend between the two
        // colours.
        const float progress = std::clamp(_look.menuIconColorTransition.Evaluate(t), 0.0f, 1.0f);
        button.MenuIcon()->SetColor(engine::Color::Lerp(_look.colorUnselected, _look.colorSelected, progress));
    }
}

engine::FrameRoutine BottomBar::ButtonAnimation(BottomBarButton* button)
{
    const float end = GetMaxTimeOfCurveAnimations();
    for (float t = 0.0f; t <= end;)
    {
        Apply(*button, t);
        co_await engine::NextFrame();
        // Without an engine there is no frame time, so a step longer than the whole animation ends
        // the loop after one frame.
        t += GetEngine() != nullptr ? GetEngine()->GetTime().DeltaTime() : end + 1.0f;
    }
    // Frame steps seldom land on the end. With an end of 0.3 and steps of 0.125 the loop applies
    // 0, 0.125 and 0.25, then leaves at 0.375, and this line sets the exact final look.
    Apply(*button, end);
}

// Plays the same curves backwards, starting from the end whatever point a stopped raise had
// reached. When the curves have no length, the loop is skipped and the resting look is set at
// once.
engine::FrameRoutine BottomBar::ButtonAnimationReversed(BottomBarButton* button)
{
    const float end = GetMaxTimeOfCurveAnimations();
    for (float t = end; t >= 0.0f && end > 0.0f;)
    {
        Apply(*button, t);
        co_await engine::NextFrame();
        t -= GetEngine() != nullptr ? GetEngine()->GetTime().DeltaTime() : end + 1.0f;
    }
    // The last step usually goes below 0, so the resting look is applied here exactly.
    Apply(*button, 0.0f);
}
} // namespace Dravik::UI
