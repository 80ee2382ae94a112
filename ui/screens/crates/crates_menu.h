// The crates screen: the common, epic and legendary crates side by side, one in view at a time; three switch
// buttons and left and right swipes slide the row, with a glow in the chosen crate's colour and a highlighter
// under the chosen button. Opening a crate is the crate's own business. Registered as the prefab "CratesMenu",
// with the reveal popup and the crate-ad popup.
#pragma once

#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_image.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <array>
#include <vector>

namespace engine
{
class Button;
class Label;
class Node;
class PrefabRegistry;
} // namespace engine

class SwipeDetector;

namespace Dravik::UI::MenuElements
{
class CrateView;
} // namespace Dravik::UI::MenuElements

namespace Dravik::UI::Menus
{
class CratesMenu : public MenuWithCustomAnimation,
                   public Halbrook::UI::IOnMenuShowStarted,
                   public Halbrook::UI::IOnMenuHideStarted
{
public:
    static constexpr const char* PrefabName = "CratesMenu";
    static constexpr float SlideSeconds = 0.5f;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Sprite bgSprite;
        engine::Color bgColor;
        engine::Node* buttonHighlighter = nullptr;
        engine::UiImage* glow = nullptr;
        std::array<engine::Button*, 3> crateSwitchBtns{};
        std::array<MenuElements::CrateView*, 3> crates{};
        std::array<engine::Color, 3> glowSprites{};
        SwipeDetector* swipeDetector = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // The source of the crates' and cards' draws; tests seed it. Set before the screen is loaded.
    engine::Random& Random() { return _random; }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;

    // Planet travel: every crate redraws its cards at the next showing.
    void ReInitCrates();
    void CloseMenu();
    void SwitchToCommonCrate();
    void SwitchToEpicCrate();
    void SwitchToLegendaryCrate();
    void SwipeLeft();
    void SwipeRight();
    void UpdateCratesPositions(float xPosition);
    void UpdateButtonHighlighter();
    void AddListeners();
    void RemoveListeners();

    int CurrentCrateSelected() const { return _currentCrateSelected; }
    // The x the row slides to for crate n: minus the widths of the crates before it.
    float OffsetOf(int crate) const;

private:
    void Switch(int crate);
    void Play(int sound);
    void HideBackdrop();
    void StartCrates();

    Parts _parts;
    engine::Random _random;
    int _currentCrateSelected = 0;
    bool _started = false;
    bool _listening = false;
    std::vector<engine::TweenHandle> _slides;
};
} // namespace Dravik::UI::Menus
