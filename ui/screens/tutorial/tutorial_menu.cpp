/*
 * Runs the tutorial's message box, its pointing hands and the first-run introduction. A message
 * goes into the label, then StartChangingText waits for its text and hands it to Update, which
 * types it out and turns on the requested tap area. Hands are switched on by a routine that may
 * first fly the camera, and Update keeps them over their targets. The routines, Update and the tap
 * handlers share _currentText, _currentTextIterator and _changingText. Setup waits for
 * MenuService, and the menu registers itself as ITutorialScreens at the end of it.
 */
#include "ui/screens/tutorial/tutorial_menu.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/scene/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_loader.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/tutorial/tutorial_menu_prefab.h"
#include "ui/shell/menu_service.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"
#include "view/world/game_view.h"

#include <algorithm>

namespace Dravik::UI::Menus
{
using Tutorial::PressIndicatorType;
using Tutorial::TapToAdvance;

namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// What each hand points at on a screen: the menu's class name and the control's path under it. The first deposit
// and the base ship are points of the world instead.
struct HandTarget
{
    // Matched by FindInMenu against the end of a menu's full name, at a dot or as the whole name,
    // so "DepositMenu" does not pick up "DepositMenuAlternate".
    const char* menu;
    const char* path;
};
// The row number is the child index of the hand under pressIndicator, so the rows and those
// children must keep the same order. The null rows, 0 and 4, are world points: TargetOf returns
// before it reads the table for them, which matters because a string_view must not be built from a
// null pointer.
constexpr std::array<HandTarget, TutorialMenu::IndicatorCount> Targets = {{
    {nullptr, nullptr},
    {"DepositMenu", "_depositUpgradesList/MineRate/_button"},
    {"DepositMenu", "_depositUpgradesList/ShipSpeed/_button"},
    {"DepositMenu", "_depositUpgradesList/ShipCargo/_button"},
    {nullptr, nullptr},
    {"ResourcesMenu", "_tabList/Ores/_content"},
    {"ResourcesMenu", "_slider/SellButton"},
    {"SharedMenu", "_bottomBar/_researchButton"},
    {"SharedMenu", "_bottomBar/_boostsButton"},
    {"DepositMenuAlternate", "_depositUpgradesList/MineRate/_button"},
    {"DepositMenuAlternate", "_depositUpgradesList/ShipSpeed/_button"},
    {"DepositMenuAlternate", "_depositUpgradesList/ShipCargo/_button"},
}};
} // namespace

TutorialMenu::TutorialMenu(Parts parts) : _parts(parts) {}

TutorialMenu::~TutorialMenu()
{
    // A menu whose registration never happened or was refused leaves the service entry alone.
    if (_registered)
    {
        Services().Remove<Tutorial::ITutorialScreens>();
    }
}

void TutorialMenu::OnMenuLoaded()
{
    // The service may arrive after this menu is gone. The callback holds a raw self pointer, so it
    // tests the node handle first and uses self only while the node still exists.
    auto alive = std::make_shared<engine::Handle<engine::Node>>(&GetNode());
    TutorialMenu* self = this;
    Services().WaitForService<MenuService>(
        [alive, self](MenuService* service)
        {
            if (*alive)
            {
                self->OnMenuService(service);
            }
        });
}

void TutorialMenu::OnMenuService(MenuService* service)
{
    // Later methods treat a null _menuService as "not set up yet" and do nothing. The resolved
    // pointers below may also be null and are tested where they are used.
    _menuService = service;
    _gameState = Services().Resolve<State::GameState>();
    _gameConfig = Services().Resolve<Data::GameConfig>();
    _gameComponent = Services().Resolve<View::GameComponent>();
    if (service->Loader().IsMenuLoaded(typeid(SharedMenu)))
    {
        if (engine::Node* sequence = service->GetMenu<SharedMenu>().GetIntroductionSequence())
        {
            TutorialMenuPrefab::BuildIntroductionSequence(*sequence);
        }
    }
    if (_gameComponent != nullptr && _gameComponent->View() != nullptr)
    {
        // Lets the world view take down the upgrade and sell hands itself; each callback acts only
        // while its own hands are showing.
        View::GameView& view = *_gameComponent->View();
        view.stopDepositUpgradeHands = [this] { StopShowingDepositUpgradeHandsInAir(); };
        view.stopSellOreHands = [this] { StopShowingSellOreHandsInAir(); };
    }
    // Registered last, so whoever obtains ITutorialScreens finds the menu service and the view
    // callbacks already in place. The result is kept for the destructor.
    _registered =
        Services().RegisterInstance<Tutorial::ITutorialScreens>(static_cast<Tutorial::ITutorialScreens*>(this));
}

// ---- Text ----

void TutorialMenu::ShowIntroduction(const std::string& text, TapToAdvance tapToAdvance, const std::string& stepName)
{
    if (_parts.transmissionText == nullptr)
    {
        return;
    }
    // The label stays invisible until the typing starts; it is emptied first, so the wait for the new entry's text
    // can never pick up the old one.
    _parts.transmissionText->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    _parts.transmissionText->SetText("");
    // Stops Update from typing the previous message into the label that was just emptied.
    _changingText = false;
    if (stepName.empty())
    {
        // A step made without a name (in code) has no table entry: its own text is typed.
        if (_parts.localizedText != nullptr)
        {
            _parts.localizedText->SetEntry({}, {});
        }
        _parts.transmissionText->SetText(text);
    }
    else if (_parts.localizedText != nullptr)
    {
        _parts.localizedText->SetEntry(Table, stepName);
        _parts.localizedText->RefreshString();
    }
    _currentTextIterator = 0;
    _tapToAdvance = tapToAdvance;
    DisableAllTapsToAdvance();
    // On the first run the introduction plays instead, and IntroductionSteps starts the typing
    // itself when it ends. The flag is cleared here, so the next message takes the direct path
    // below.
    if (_gameState != nullptr && _gameState->ShowIntroduction)
    {
        _introduction.Stop();
        _introduction = StartRoutine(IntroductionSteps());
        _gameState->ShowIntroduction = false;
        return;
    }
    _textChangeRoutine.Stop();
    _textChangeRoutine = StartRoutine(StartChangingText());
}

void TutorialMenu::ChangeText(const std::string& text, TapToAdvance tapToAdvance)
{
    if (_parts.transmissionText != nullptr)
    {
        _parts.transmissionText->SetText(text);
    }
    _currentTextIterator = 0;
    _tapToAdvance = tapToAdvance;
    DisableAllTapsToAdvance();
    _textChangeRoutine.Stop();
    _textChangeRoutine = StartRoutine(StartChangingText());
}

// Gets the box open and the text ready, then leaves the typing to Update by setting _changingText.
// The closing shake runs while the first characters are already appearing.
engine::FrameRoutine TutorialMenu::StartChangingText()
{
    co_await engine::WaitWhile([this] { return IsPlayingAnimation(); });
    engine::Node* box = _parts.transmissionText != nullptr ? _parts.transmissionText->GetNode().Parent() : nullptr;
    if (box != nullptr && !box->IsActiveSelf())
    {
        box->SetActive(true);
        PlaySound(static_cast<int>(UISoundType::TutorialTextBoxOpening), false);
        // Opens the box sideways: the x scale grows from 0 to 1 in a quarter of a second while y
        // and z stay at 1. The coroutine waits for it, so no typing starts in a half-open box.
        box->SetLocalScale({0.0f, 1.0f, 1.0f});
        _boxTween.Kill();
        _boxTween = engine::TweenLocalScaleAxis(*box, 0, 1.0f, 0.25f);
        _boxTween.SetEase(engine::Ease::OutSine).OnComplete([this] { ResetTextBoxScale(); });
        co_await _boxTween;
    }
    // A localized entry can fill the label some frames later. The wait has no time limit, so a
    // message that stays empty never starts typing.
    co_await engine::WaitUntil(
        [this] { return _parts.transmissionText != nullptr && !_parts.transmissionText->Text().empty(); });
    PlaySound(static_cast<int>(UISoundType::TutorialTextTyping), true);
    // There is no suspension between here and the emplace below, so Update cannot see
    // _changingText set without a _currentText. Its dereference relies on that.
    _changingText = true;
    _isTypingSoundPlaying = true;
    _time = 0.0f;
    // The full text must be taken before the label is emptied on the next line; from then on the
    // label holds just the revealed part.
    _currentText.emplace(_parts.transmissionText->Text());
    _parts.transmissionText->SetText("");
    _parts.transmissionText->SetColor(engine::Color::White);
    if (box != nullptr)
    {
        _boxTween.Kill();
        _boxTween = engine::ShakeLocalScale(*box, glm::vec3(1.0f), 0.25f, 10, 90.0f, false, true);
        // Both box tweens end by setting the scale back to exactly one, so a shake leaves no
        // leftover distortion.
        _boxTween.SetEase(engine::Ease::OutSine).OnComplete([this] { ResetTextBoxScale(); });
        co_await _boxTween;
    }
}

void TutorialMenu::Update()
{
    // Done before the early return below, because hands must follow their targets whether or not
    // text is being typed.
    PlaceIndicators();
    if (!_changingText)
    {
        if (_isTypingSoundPlaying)
        {
            StopTypingSound();
        }
        return;
    }
    engine::Engine* engine = GetEngine();
    _time += engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    const std::size_t length = _currentText ? _currentText->Length() : 0;
    // The iterator runs from 0 to the length inclusive, one step past the last character. A text
    // of length 3 takes four reveals, 0 to 3; the iterator is then 4 and the next frame ends the
    // typing, stops the sound and opens the tap area.
    if (_currentTextIterator > length && _currentTextIterator != 0)
    {
        _changingText = false;
        StopTypingSound();
        EnableTapIfNecessary();
    }
    else if (_time >= _textSpeed)
    {
        // The time beyond one character carries over, so the speed holds at any frame rate above one character
        // per frame; at most one character is revealed a frame.
        _time = std::min(_time - _textSpeed, _textSpeed);
        _parts.transmissionText->SetText(_currentText->Shown(_currentTextIterator));
        ++_currentTextIterator;
    }
}

void TutorialMenu::ShowCompleteText()
{
    if (!_currentText)
    {
        return;
    }
    // One past the length is the same mark that typing leaves at its end, so TappedAnywhere takes
    // the next tap as a request to advance.
    _currentTextIterator = _currentText->Length() + 1;
    _parts.transmissionText->SetText(_currentText->Markup());
    _changingText = false;
}

// A tap during typing completes the text and a tap after it raises OnTapAnywhere, so one tap never
// does both. Taps are ignored during a menu animation and while there is no current text.
void TutorialMenu::TappedAnywhere()
{
    if (IsPlayingAnimation() || !_currentText)
    {
        return;
    }
    if (_currentTextIterator <= _currentText->Length())
    {
        ShowCompleteText();
        return;
    }
    if (auto* events = Services().Resolve<Events::GameEvents>())
    {
        events->Tutorial.OnTapAnywhere();
    }
}

void TutorialMenu::ClearTransmissionText()
{
    _changingText = false;
    // Without a current text, TappedAnywhere ignores taps until the next message starts typing.
    _currentText.reset();
    if (_parts.transmissionText != nullptr)
    {
        _parts.transmissionText->SetText("");
    }
}

void TutorialMenu::DeactiveTransmissionBox()
{
    if (_parts.transmissionText != nullptr && _parts.transmissionText->GetNode().Parent() != nullptr)
    {
        _parts.transmissionText->GetNode().Parent()->SetActive(false);
    }
}

void TutorialMenu::ResetTextBoxScale()
{
    if (_parts.transmissionText != nullptr && _parts.transmissionText->GetNode().Parent() != nullptr)
    {
        _parts.transmissionText->GetNode().Parent()->SetLocalScale(glm::vec3(1.0f));
    }
}

// ---- Taps ----

void TutorialMenu::EnableTapAnywhere(bool enabled)
{
    if (_parts.tapAnywhere != nullptr)
    {
        _parts.tapAnywhere->SetActive(enabled);
    }
}

void TutorialMenu::EnableTapTransmission(bool enabled)
{
    if (_parts.tapTransmission != nullptr)
    {
        _parts.tapTransmission->SetActive(enabled);
    }
}

void TutorialMenu::DisableAllTapsToAdvance()
{
    EnableTapAnywhere(false);
    EnableTapTransmission(false);
}

// Called by Update once the last character is out. A mode other than the two tested here leaves
// both tap areas off.
void TutorialMenu::EnableTapIfNecessary()
{
    if (_tapToAdvance == TapToAdvance::Transmission)
    {
        EnableTapTransmission(true);
    }
    else if (_tapToAdvance == TapToAdvance::Anywhere)
    {
        EnableTapAnywhere(true);
    }
}

// ---- Show and hide ----

void TutorialMenu::ShowTutorialMenu()
{
    if (_menuService != nullptr)
    {
        _menuService->ShowMenu(*this, true);
    }
}

void TutorialMenu::HideTutorialMenu()
{
    if (_menuService != nullptr)
    {
        _menuService->HideMenu(*this, true);
    }
}

void TutorialMenu::ShowTopAndBottomBars()
{
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(SharedMenu)))
    {
        _menuService->GetMenu<SharedMenu>().ShowTopAndBottomBars();
    }
}

void TutorialMenu::OnDisable()
{
    // The typing sound loops, so it has to be stopped explicitly when the menu is disabled in the
    // middle of a message.
    StopTypingSound();
    _isTypingSoundPlaying = false;
}

// ---- Hands ----

engine::Node* TutorialMenu::Indicator(int index) const
{
    if (_parts.pressIndicator == nullptr || index < 0 || index >= static_cast<int>(_parts.pressIndicator->ChildCount()))
    {
        return nullptr;
    }
    return &_parts.pressIndicator->Child(static_cast<std::size_t>(index));
}

// Collects the hands once, on first use; later calls return at once. The camera is resolved in the
// same step, so a filled _pressIndicators also tells the stop methods that the camera lookup has
// been made.
void TutorialMenu::EnsureIndicators()
{
    if (!_pressIndicators.empty() || _parts.pressIndicator == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < _parts.pressIndicator->ChildCount(); ++i)
    {
        _pressIndicators.emplace_back(&_parts.pressIndicator->Child(i));
    }
    _camNode = Services().Resolve<View::MainCamera>();
}

void TutorialMenu::ShowPressIndicator(PressIndicatorType kind)
{
    // A new pointer replaces the one before it, with its camera flight.
    _showPressIndicatorRoutine.Stop();
    _cameraFlight.Kill();
    _showPressIndicatorRoutine = StartRoutine(StartShowingPressIndicator(kind));
}

// For a world target the camera flies there first and the hand appears on arrival; for menu
// controls the hands are switched on straight away. All of it waits until the menu's own animation
// is over.
engine::FrameRoutine TutorialMenu::StartShowingPressIndicator(PressIndicatorType kind)
{
    co_await engine::WaitWhile([this] { return IsPlayingAnimation(); });
    EnsureIndicators();
    if (kind == PressIndicatorType::MotherShip || kind == PressIndicatorType::FirstDeposit)
    {
        glm::vec3 target(0.0f);
        bool known = false;
        if (kind == PressIndicatorType::FirstDeposit && _gameState != nullptr && !_gameState->Deposits.empty())
        {
            const State::DepositState* first = _gameState->Deposits[0].get();
            engine::Node* view = _gameComponent != nullptr && _gameComponent->View() != nullptr
                                     ? _gameComponent->View()->DepositView(first)
                                     : nullptr;
            // A deposit that has no view yet is still reachable through the position stored in its
            // state.
            target = view != nullptr ? view->Position() : first->Position;
            known = true;
        }
        if (kind == PressIndicatorType::MotherShip && _gameComponent != nullptr && _gameComponent->View() != nullptr &&
            _gameComponent->View()->BaseShip() != nullptr)
        {
            target = _gameComponent->View()->BaseShip()->Position();
            known = true;
        }
        if (known && _camNode != nullptr)
        {
            // The hold is set before the flight starts and outlasts it, so the camera stays on the
            // target until FreeCamera lifts it.
            _camNode->StopUpdatingForTutorial(true);
            _cameraFlight = FlyCameraTo(target);
            co_await _cameraFlight;
        }
    }
    int first = static_cast<int>(kind);
    int count = 1;
    if (kind == PressIndicatorType::UpgradeDeposit)
    {
        // The upgrade step shows three hands in neighbouring slots, one each for mine rate, ship
        // speed and ship cargo: slots 1 to 3, or 9 to 11 with the alternate deposit menu.
        count = 3;
        if (_gameConfig != nullptr && _gameConfig->EnableAlternateDepositMenu())
        {
            first = static_cast<int>(PressIndicatorType::UpgradeDepositAlternate);
        }
    }
    for (int i = 0; i < count; ++i)
    {
        const int index = first + i;
        // The scene may hold fewer hands than the table, or one may have been destroyed since it
        // was collected; such a slot is skipped and the others still show.
        if (index >= static_cast<int>(_pressIndicators.size()) || !_pressIndicators[index])
        {
            continue;
        }
        engine::Node& hand = *_pressIndicators[index];
        hand.SetActive(true);
        hand.SetLocalScale(glm::vec3(1.0f));
        // The pulse swings between 1.0 and 1.2 without end, so its handle is kept for
        // StopIndicators to kill.
        _pulses.push_back(engine::TweenLocalScale(hand, 1.2f, 0.3f));
        _pulses.back().SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Places the new hands now rather than at the next Update, so they do not appear at an old
    // position first.
    PlaceIndicators();
}

// Slides the camera without turning it or changing its height, so that the point now seen at
// mid-width and TargetViewportY becomes worldPoint. With the camera at (0, 20, -10), that point at
// (0, 0, 5) and a target of (8, 0, 15), it flies to (8, 20, 0): the same shift of 8 in x and 10 in
// z that separates the two points.
engine::TweenHandle TutorialMenu::FlyCameraTo(glm::vec3 worldPoint)
{
    engine::Node& node = _camNode->GetNode();
    const glm::vec3 p = node.Position();
    const glm::vec3 w = _camNode->GetWorldPosAtViewportPoint(0.5f, TargetViewportY);
    engine::TweenHandle flight =
        engine::TweenPosition(node, {worldPoint.x + p.x - w.x, p.y, worldPoint.z + p.z - w.z}, 1.0f);
    flight.SetEase(engine::Ease::OutSine);
    return flight;
}

void TutorialMenu::StopIndicators()
{
    // Pulses are killed before the scales are reset; a live pulse would overwrite the scale again.
    for (engine::TweenHandle& pulse : _pulses)
    {
        pulse.Kill();
    }
    _pulses.clear();
    for (auto& hand : _pressIndicators)
    {
        if (hand)
        {
            hand->SetLocalScale(glm::vec3(1.0f));
            hand->SetActive(false);
        }
    }
}

void TutorialMenu::FreeCamera()
{
    // The flight is killed before the hold is lifted, so the tween and the camera's own updating
    // do not both move the node.
    _cameraFlight.Kill();
    if (_camNode != nullptr)
    {
        _camNode->StopUpdatingForTutorial(false);
    }
}

void TutorialMenu::StopShowingPressIndicator()
{
    if (!GetNode().IsActiveInHierarchy())
    {
        return;
    }
    // Stopped even when no hand has been collected yet, because the routine may still be waiting
    // to show its first one.
    _showPressIndicatorRoutine.Stop();
    if (!_pressIndicators.empty())
    {
        StopIndicators();
        FreeCamera();
    }
}

void TutorialMenu::StopShowingDepositUpgradeHandsInAir()
{
    if (!GetNode().IsActiveInHierarchy() || _pressIndicators.empty())
    {
        return;
    }
    const bool alternate = _gameConfig != nullptr && _gameConfig->EnableAlternateDepositMenu();
    const int first = alternate ? 9 : 1;
    // The three hands are switched on together, so the first one stands for all. The last slot
    // must exist too: first + 2 is 3 or 11, which needs at least 4 or 12 hands.
    if (first + 2 < static_cast<int>(_pressIndicators.size()) && _pressIndicators[first] &&
        _pressIndicators[first]->IsActiveSelf())
    {
        StopIndicators();
        _showPressIndicatorRoutine.Stop();
        FreeCamera();
    }
}

void TutorialMenu::StopShowingSellOreHandsInAir()
{
    if (!GetNode().IsActiveInHierarchy() || _pressIndicators.size() <= 6)
    {
        return;
    }
    // Slots 5 and 6 are the ore tab and the sell button; either one showing is enough to clear the
    // hands.
    if ((_pressIndicators[5] && _pressIndicators[5]->IsActiveSelf()) ||
        (_pressIndicators[6] && _pressIndicators[6]->IsActiveSelf()))
    {
        StopIndicators();
        _showPressIndicatorRoutine.Stop();
        FreeCamera();
    }
}

// Looks a control up by menu name and node path. The first menu whose name matches decides: if it
// is inactive the result is null and no further menu is tried.
engine::Node* TutorialMenu::FindInMenu(std::string_view menuKind, std::string_view path) const
{
    if (_menuService == nullptr)
    {
        return nullptr;
    }
    for (Halbrook::UI::Menu* menu : _menuService->Loader().GetLoadedMenus())
    {
        std::string full = Halbrook::UI::MenuLoader::FullName(typeid(*menu));
        // The size test comes first so the subtraction cannot wrap. For "X.DepositMenu", 13
        // characters against 11, the character checked is at index 1, the dot.
        if (full.size() >= menuKind.size() && full.ends_with(menuKind) &&
            (full.size() == menuKind.size() || full[full.size() - menuKind.size() - 1] == '.'))
        {
            return menu->IsActive() ? menu->SceneObject().Find(path) : nullptr;
        }
    }
    return nullptr;
}

// Gives the screen point for a hand, or nothing when its target is absent or hidden. For indexes
// other than the two world points it must be below Targets.size(), which the loop in
// PlaceIndicators ensures.
std::optional<glm::vec2> TutorialMenu::TargetOf(int index) const
{
    if (index == static_cast<int>(PressIndicatorType::FirstDeposit) ||
        index == static_cast<int>(PressIndicatorType::MotherShip))
    {
        if (_camNode == nullptr || _gameComponent == nullptr || _gameComponent->View() == nullptr)
        {
            return std::nullopt;
        }
        engine::Node* target = nullptr;
        if (index == 0 && _gameState != nullptr && !_gameState->Deposits.empty())
        {
            target = _gameComponent->View()->DepositView(_gameState->Deposits[0].get());
        }
        else if (index == 4)
        {
            target = _gameComponent->View()->BaseShip();
        }
        const auto* camera = _camNode->GetNode().GetComponent<engine::Camera>();
        if (target == nullptr || camera == nullptr)
        {
            return std::nullopt;
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(target->Position());
        return glm::vec2(screen.x, screen.y);
    }
    const HandTarget& hand = Targets[static_cast<std::size_t>(index)];
    engine::Node* node = FindInMenu(hand.menu, hand.path);
    // When the research button is missing or hidden, the hand points at the building button of the
    // same bar.
    if (index == static_cast<int>(PressIndicatorType::ResearchMenu) &&
        (node == nullptr || !node->IsActiveInHierarchy()))
    {
        node = FindInMenu("SharedMenu", "_bottomBar/_buildingButton");
    }
    if (index == static_cast<int>(PressIndicatorType::SellOreSelect))
    {
        // The path leads to the list of ores, in either form of the resources menu, and the hand
        // points at its first entry. An empty list gives no target.
        engine::Node* list = node != nullptr ? node : FindInMenu("ResourcesMenuAlternate", hand.path);
        node = list != nullptr && list->ChildCount() > 0 ? &list->Child(0) : nullptr;
    }
    if (node == nullptr && index == static_cast<int>(PressIndicatorType::SellOreSell))
    {
        node = FindInMenu("ResourcesMenuAlternate", hand.path);
    }
    const engine::RectTransform* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !node->IsActiveInHierarchy())
    {
        return std::nullopt;
    }
    return rect->ScreenCenter();
}

// Converts each active hand's target from screen to container coordinates. It is repeated every
// Update because the camera and the menus can move under the hands. A hand without a target keeps
// its last position.
void TutorialMenu::PlaceIndicators()
{
    if (_parts.pressIndicator == nullptr)
    {
        return;
    }
    const auto* container = _parts.pressIndicator->GetComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < _pressIndicators.size() && i < Targets.size(); ++i)
    {
        engine::Node* hand = _pressIndicators[i].Get();
        if (hand == nullptr || !hand->IsActiveSelf())
        {
            continue;
        }
        std::optional<glm::vec2> screen = TargetOf(static_cast<int>(i));
        std::optional<glm::vec2> local =
            screen && container != nullptr ? container->ScreenToLocal(*screen) : std::nullopt;
        if (local)
        {
            engine::RequireRect(*hand).SetAnchoredPosition(*local);
        }
    }
}

// ---- Introduction ----

engine::FrameRoutine TutorialMenu::IntroductionSteps()
{
    engine::Node* content = GetNode().ChildCount() > 0 ? &GetNode().Child(0) : nullptr;
    if (content != nullptr)
    {
        content->SetActive(false);
    }
    if (_parts.transmissionTextBox != nullptr)
    {
        _parts.transmissionTextBox->SetActive(false);
    }
    if (_parts.blockEverything != nullptr)
    {
        _parts.blockEverything->SetActive(true);
    }
    engine::Node* sequence = nullptr;
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(SharedMenu)))
    {
        sequence = _menuService->GetMenu<SharedMenu>().GetIntroductionSequence();
    }
    engine::Node* cutout = sequence != nullptr ? sequence->FindChild("CutoutBG") : nullptr;
    engine::Node* overlay = sequence != nullptr ? sequence->FindChild("Overlay") : nullptr;
    engine::Node* textNode = sequence != nullptr ? sequence->FindChild("IntroductionSequenceText") : nullptr;
    engine::Node* fill = sequence != nullptr ? sequence->FindChild("Fill") : nullptr;
    engine::Label* text = textNode != nullptr ? textNode->GetComponent<engine::Label>() : nullptr;
    if (sequence != nullptr)
    {
        sequence->SetActive(true);
    }
    co_await engine::NextFrame();

    if (fill != nullptr)
    {
        fill->SetActive(false);
    }
    if (cutout != nullptr)
    {
        cutout->SetActive(true);
        cutout->SetLocalScale(glm::vec3(1.0f));
    }
    if (text != nullptr)
    {
        co_await ChangeTextForIntroductionSequence(*text);
    }
    co_await engine::WaitSeconds(1.5);

    _introTweens.clear();
    if (auto* image = overlay != nullptr ? overlay->GetComponent<engine::UiImage>() : nullptr)
    {
        _introTweens.push_back(engine::TweenAlpha(*image, 0.0f, 3.0f));
        _introTweens.back().SetEase(engine::Ease::Linear);
    }
    if (text != nullptr)
    {
        engine::TweenHandle fade = engine::TweenAlpha(*text, 0.0f, 3.0f);
        fade.SetEase(engine::Ease::OutQuad);
        _introTweens.push_back(fade);
        // The overlay and the text fade over the same three seconds, so waiting for the text
        // covers both. Without a text there is no wait, and the hole starts growing during the
        // overlay's fade.
        co_await fade;
    }
    if (cutout != nullptr)
    {
        _introTweens.push_back(engine::TweenLocalScale(*cutout, 50.0f, 3.0f));
        _introTweens.back().SetEase(engine::Ease::InQuad);
    }
    // The hole takes 3 seconds to grow. Waiting 2.5 and then sliding for 0.5 ends both at about
    // the same time, and the sequence node is switched off after that.
    co_await engine::WaitSeconds(2.5);

    if (_parts.transmissionTextBox != nullptr)
    {
        _parts.transmissionTextBox->SetActive(true);
    }
    if (_parts.blockEverything != nullptr)
    {
        _parts.blockEverything->SetActive(false);
    }
    if (content != nullptr)
    {
        content->SetActive(true);
    }
    engine::RectTransform& rect = LayoutRect();
    // The resting position has to be read before the menu is moved aside, as it is where the slide
    // ends. The start is one canvas width along x, with 1080 used when there is no canvas.
    const glm::vec2 rest = rect.AnchoredPosition();
    const engine::Canvas* canvas = rect.GetCanvas();
    const float width = canvas != nullptr ? canvas->CanvasSize().x : 1080.0f;
    rect.SetAnchoredPosition({width, 0.0f});
    engine::TweenHandle slide = engine::TweenAnchoredPosition(rect, rest, 0.5f);
    slide.SetEase(engine::Ease::OutSine);
    co_await slide;

    if (sequence != nullptr)
    {
        sequence->SetActive(false);
    }
    // ShowIntroduction returned without starting the typing, so the first message, already set in
    // the label, is typed from here.
    StartRoutine(StartChangingText());
}

// Types the greeting in its own loop instead of through Update, which is idle because
// _changingText is false; that also leaves _time free to be shared. The label is held by reference
// across the waits, so it must outlive the routine.
engine::FrameRoutine TutorialMenu::ChangeTextForIntroductionSequence(engine::Label& label)
{
    // The greeting's entry may still be on its way; without one the sequence goes on untyped.
    const double since = GetEngine() != nullptr ? GetEngine()->GetTime().TimeSinceStart() : 0.0;
    co_await engine::WaitUntil(
        [this, &label, since]
        {
            return !label.Text().empty() ||
                   (GetEngine() != nullptr && GetEngine()->GetTime().TimeSinceStart() - since > GreetingWaitSeconds);
        });
    const TypewriterText text(label.Text());
    label.SetText("");
    _time = 0.0f;
    std::size_t iterator = 0;
    // The planet's name is located once in the full text, so each partial reveal can colour it at
    // the same place. If the name does not occur, the position is empty.
    const std::optional<std::size_t> planet = text.Find(PlanetName);
    // _isTypingSoundPlaying is left unset on purpose of this loop: with _changingText false,
    // Update would stop a flagged sound on its next frame. The sound is therefore stopped by hand
    // after the loop.
    PlaySound(static_cast<int>(UISoundType::TutorialTextTyping), true);
    while (iterator <= text.Length())
    {
        co_await engine::NextFrame();
        engine::Engine* engine = GetEngine();
        _time += engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
        if (_time >= _textSpeed)
        {
            _time = std::min(_time - _textSpeed, _textSpeed);
            label.SetText(text.Shown(iterator, planet, PlanetColor));
            ++iterator;
        }
    }
    _time = 0.0f;
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->StopLoopingAudio(UISoundType::TutorialTextTyping);
    }
}

// ---- Sound ----

void TutorialMenu::PlaySound(int uiSound, bool loop)
{
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(static_cast<UISoundType>(uiSound), loop, true, std::nullopt);
    }
}

void TutorialMenu::StopTypingSound()
{
    if (auto* sound = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->StopLoopingAudio(UISoundType::TutorialTextTyping);
    }
    // Cleared even when there is no sound service, so Update does not try again each frame.
    _isTypingSoundPlaying = false;
}
} // namespace Dravik::UI::Menus
