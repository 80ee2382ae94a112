/*
 * Runs the crates screen from loading to hiding. The crates are set up once, either when the game
 * state arrives or on a later show. Each show puts up the backdrop, refreshes the crates, connects
 * the input and places the row; each hide takes the input and backdrop away. Switch buttons and
 * swipes both end in Switch, which records the chosen crate and starts the slides. The running
 * slides are kept in _slides, so that the next move can stop them.
 */
#include "ui/screens/crates/crates_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/math/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "framework/widgets/swipe_detector.h"
#include "game/config/game_config.h"
#include "game/crates/crate.h"
#include "game/state/game_state.h"
#include "ui/screens/crates/crate_ad_popup.h"
#include "ui/screens/crates/crate_open_popup.h"
#include "ui/screens/crates/crate_view.h"
#include "ui/screens/crates/crates_menu_prefab.h"
#include "ui/shell/menu_service.h"
#include "ui/shell/tint_menu.h"

namespace Dravik::UI::Menus
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void CratesMenu::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register(PrefabName, &Build);
    Popups::CrateOpenPopup::Register(prefabs);
    Popups::CrateAdPopup::Register(prefabs);
}

engine::Node* CratesMenu::Build(engine::Node& parent) { return CratesMenuPrefab::Build(parent); }

void CratesMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    // The crates are set up once the state exists; the screen is loaded after it in the game, so at once here.
    Services().WaitForService<State::GameState>([this](State::GameState*) { StartCrates(); });
}

// Called by the state wait and again on every show; _started lets the setup happen once. Without a
// game config it returns before setting the flag, so the next show tries again.
void CratesMenu::StartCrates()
{
    if (_started)
    {
        return;
    }
    auto* config = Services().Resolve<Data::GameConfig>();
    if (config == nullptr)
    {
        return;
    }
    _started = true;
    // The platform's uniform source when one is registered under "uniform" (never the session's generator).
    engine::Random* random = Services().Resolve<engine::Random>("uniform");
    if (random == nullptr)
    {
        // The fallback is the menu's own generator, the one Random() hands out; the crate views
        // keep a pointer to it.
        random = &_random;
    }
    const auto& definitions = config->Crates();
    // Crate i takes definition i, so the config's list must be in the same order as the parts:
    // common, epic, legendary. Surplus entries on either side are passed over.
    for (std::size_t i = 0; i < _parts.crates.size(); ++i)
    {
        if (_parts.crates[i] != nullptr && i < definitions.size() && definitions[i] != nullptr)
        {
            _parts.crates[i]->Initialize(*definitions[i], Services(), *random);
        }
    }
}

void CratesMenu::OnMenuShowStarted()
{
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(TintMenu)))
    {
        Manager()->GetMenu<TintMenu>().Show(TintMenu::LayerSiblingIndex(*Manager(), Layer()), _parts.bgSprite);
        if (engine::UiImage* backdrop = Manager()->GetMenu<TintMenu>().TintBG())
        {
            // The picture is drawn in the backdrop's colour; the fade works on its alpha alone.
            engine::Color color = _parts.bgColor;
            color.a = backdrop->GetColor().a;
            backdrop->SetColor(color);
        }
    }
    StartCrates();
    for (MenuElements::CrateView* crate : _parts.crates)
    {
        if (crate != nullptr)
        {
            crate->ReInitialize();
        }
    }
    AddListeners();
    // The selected crate stays as it was at the last visit; the row and highlighter stand where it shows.
    UpdateCratesPositions(OffsetOf(_currentCrateSelected));
    // The slides have only just been started; finishing them at once lets the screen open with the
    // row in place instead of moving.
    for (engine::TweenHandle& slide : _slides)
    {
        slide.Complete();
    }
    _slides.clear();
}

void CratesMenu::OnMenuHideStarted()
{
    // However the screen goes (close button, bottom bar, another screen, go back), its backdrop goes with it.
    RemoveListeners();
    HideBackdrop();
}

void CratesMenu::HideBackdrop()
{
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(TintMenu)))
    {
        Manager()->GetMenu<TintMenu>().Hide();
    }
}

// Cleans up by itself after the toggle, so the backdrop and listeners go even when no MenuService
// is registered. If the hide event has already run by then, RemoveListeners finds _listening false
// and returns.
void CratesMenu::CloseMenu()
{
    if (auto* service = Services().Resolve<MenuService>())
    {
        service->ToggleMenu(*this);
    }
    HideBackdrop();
    RemoveListeners();
}

void CratesMenu::ReInitCrates()
{
    for (MenuElements::CrateView* crate : _parts.crates)
    {
        if (crate != nullptr)
        {
            crate->Model().SetReInit(true);
        }
    }
}

void CratesMenu::Play(int sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(static_cast<UISoundType>(sound), false, true, std::nullopt);
    }
}

// With crates 800 wide this gives 0 for crate 0, -800 for crate 1 and -1600 for crate 2. The
// widths are read from the rects at the time of the call, so the layout must be settled by then.
float CratesMenu::OffsetOf(int crate) const
{
    float x = 0.0f;
    for (int i = 0; i < crate && i < static_cast<int>(_parts.crates.size()); ++i)
    {
        if (_parts.crates[static_cast<std::size_t>(i)] != nullptr)
        {
            x -= engine::RequireRect(_parts.crates[static_cast<std::size_t>(i)]->GetNode()).GetRect().width;
        }
    }
    return x;
}

// The index must be 0 to 2, as it is used on three-element arrays without a check. It is stored
// before the row moves, because the glow and the highlighter are chosen from it. Picking the crate
// already in view still plays the sound and restarts the slides.
void CratesMenu::Switch(int crate)
{
    Play(static_cast<int>(UISoundType::SwitchCategory));
    _currentCrateSelected = crate;
    UpdateCratesPositions(OffsetOf(crate));
}

void CratesMenu::SwitchToCommonCrate() { Switch(0); }

void CratesMenu::SwitchToEpicCrate() { Switch(1); }

void CratesMenu::SwitchToLegendaryCrate() { Switch(2); }

// A left swipe brings in the crate to the right; at the last one, index 2, nothing happens and the
// row does not wrap.
void CratesMenu::SwipeLeft()
{
    if (_currentCrateSelected < 2)
    {
        Switch(_currentCrateSelected + 1);
    }
}

void CratesMenu::SwipeRight()
{
    if (_currentCrateSelected > 0)
    {
        Switch(_currentCrateSelected - 1);
    }
}

void CratesMenu::UpdateCratesPositions(float xPosition)
{
    // Slides still running from an earlier switch are stopped first, or two tweens would pull at
    // the same rect.
    for (engine::TweenHandle& slide : _slides)
    {
        slide.Kill();
    }
    _slides.clear();
    // Placement and slide offsets both add up the crates' own widths, so the chosen crate lands in view.
    float x = xPosition;
    // Starting at -800 with crates 800 wide, the targets are -800, 0 and 800, which puts the epic
    // crate at 0. A missing crate adds no width here, just as in OffsetOf.
    for (MenuElements::CrateView* crate : _parts.crates)
    {
        if (crate == nullptr)
        {
            continue;
        }
        engine::RectTransform& rect = engine::RequireRect(crate->GetNode());
        _slides.push_back(engine::TweenAnchoredPosition(rect, {x, rect.AnchoredPosition().y}, SlideSeconds)
                              .SetEase(engine::Ease::OutSine));
        x += rect.GetRect().width;
    }
    if (_parts.glow != nullptr)
    {
        _parts.glow->SetColor(_parts.glowSprites[static_cast<std::size_t>(_currentCrateSelected)]);
    }
    UpdateButtonHighlighter();
}

void CratesMenu::UpdateButtonHighlighter()
{
    for (std::size_t i = 0; i < _parts.crateSwitchBtns.size(); ++i)
    {
        engine::Button* button = _parts.crateSwitchBtns[i];
        if (button == nullptr)
        {
            continue;
        }
        if (engine::Node* label = button->GetNode().FindChild("Label"))
        {
            if (auto* text = label->GetComponent<engine::Label>())
            {
                const bool chosen = static_cast<int>(i) == _currentCrateSelected;
                text->SetColor(chosen ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
            }
        }
    }
    engine::Button* chosen = _parts.crateSwitchBtns[static_cast<std::size_t>(_currentCrateSelected)];
    if (_parts.buttonHighlighter == nullptr || chosen == nullptr)
    {
        return;
    }
    // Under the chosen button, as its first child so that it is drawn behind the label.
    _parts.buttonHighlighter->SetParent(&chosen->GetNode(), true);
    _parts.buttonHighlighter->SetAsFirstSibling();
    // The position is relative to the new parent, so zero is the chosen button's own place. With
    // the handle in _slides, the next switch stops this tween along with the row.
    _slides.push_back(engine::TweenAnchoredPosition(engine::RequireRect(*_parts.buttonHighlighter), {0.0f, 0.0f},
                                                    SlideSeconds)
                          .SetEase(engine::Ease::OutSine));
}

void CratesMenu::AddListeners()
{
    // Guards against a second subscription, which would make one click switch twice.
    if (_listening)
    {
        return;
    }
    _listening = true;
    // Same order as crateSwitchBtns, since button i gets handler i.
    void (CratesMenu::*switches[])() = {&CratesMenu::SwitchToCommonCrate, &CratesMenu::SwitchToEpicCrate,
                                        &CratesMenu::SwitchToLegendaryCrate};
    for (std::size_t i = 0; i < _parts.crateSwitchBtns.size(); ++i)
    {
        if (_parts.crateSwitchBtns[i] != nullptr)
        {
            _parts.crateSwitchBtns[i]->OnClick().AddListener(this, switches[i]);
        }
    }
    if (_parts.swipeDetector != nullptr)
    {
        _parts.swipeDetector->LeftSwipeDetected.Subscribe<&CratesMenu::SwipeLeft>(this);
        _parts.swipeDetector->RightSwipeDetected.Subscribe<&CratesMenu::SwipeRight>(this);
    }
}

void CratesMenu::RemoveListeners()
{
    if (!_listening)
    {
        return;
    }
    _listening = false;
    for (engine::Button* button : _parts.crateSwitchBtns)
    {
        if (button != nullptr)
        {
            // Clears the button's whole click list, not just this menu's entry, so a listener
            // added from elsewhere lasts only until the next hide.
            button->OnClick().RemoveAllListeners();
        }
    }
    if (_parts.swipeDetector != nullptr)
    {
        _parts.swipeDetector->LeftSwipeDetected.Unsubscribe<&CratesMenu::SwipeLeft>(this);
        _parts.swipeDetector->RightSwipeDetected.Unsubscribe<&CratesMenu::SwipeRight>(this);
    }
}
} // namespace Dravik::UI::Menus
