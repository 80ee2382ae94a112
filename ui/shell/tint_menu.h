// The full-screen backdrop a popup puts directly behind its own layer: a black dim, or a picture (the crates
// screen's background). Its layer container is moved among the canvas's children; the manager's layer order for
// focus and go-back stays as loaded.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_image.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

#include <string_view>

namespace Halbrook::UI
{
class MenuManager;
}

namespace Dravik::UI
{
class MenuService;
}

namespace Dravik::UI::Menus
{
class TintMenu : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    static constexpr float DimAlpha = 200.0f / 255.0f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float PictureFadeSeconds = 0.5f;

    explicit TintMenu(engine::UiImage* tintBG = nullptr) : _tintBG(tintBG) {}

    void OnMenuLoaded() override;
    // The dim, directly behind the canvas child that stands at `index` now.
    void Show(int index);
    // A picture backdrop, likewise.
    void Show(int index, const engine::Sprite& picture);
    // Fades out from the alpha reached, then hides the tint menu.
    void Hide();
    engine::FrameRoutine FadeBGTint(bool fadeIn);
    engine::FrameRoutine FadeInBGSprite();

    engine::UiImage* TintBG() const { return _tintBG.Get(); }
    // The sibling index among the canvas's children of a layer's container, for Show's argument.
    static int LayerSiblingIndex(Halbrook::UI::MenuManager& manager, std::string_view layerName);

private:
    void StopFades();
    void ShowBehind(int index);

    engine::Handle<engine::UiImage> _tintBG;
    MenuService* _menuService = nullptr;
    engine::RoutineHandle _fadeRoutine;
    engine::TweenHandle _fade;
};
} // namespace Dravik::UI::Menus
