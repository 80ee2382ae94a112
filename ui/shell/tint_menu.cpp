/*
 * Places a full-screen image directly behind a chosen child of the canvas and fades it in or out.
 * Both Show overloads go through ShowBehind, which stops the running fade, shows the menu and
 * moves its layer container, and then start a fade routine. Hide runs the fade the other way, and
 * the menu is hidden when that fade ends.
 */
#include "ui/shell/tint_menu.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "ui/shell/menu_service.h"

namespace Dravik::UI::Menus
{
void TintMenu::OnMenuLoaded()
{
    Corvane::Services::ServiceLocator::Instance().WaitForService<MenuService>([this](MenuService* service)
                                                                              { _menuService = service; });
}

int TintMenu::LayerSiblingIndex(Halbrook::UI::MenuManager& manager, std::string_view layerName)
{
    // A layer without a container gives 0, the rearmost place.
    engine::RectTransform* container = manager.Loader().GetLayer(layerName).container.Get();
    return container != nullptr ? static_cast<int>(container->GetNode().SiblingIndex()) : 0;
}

void TintMenu::StopFades()
{
    // Only the fades: the framework's own show and hide routines are stopped by Show and Hide themselves, which
    // keeps the menu's animating flag true to what runs.
    _fadeRoutine.Stop();
    _fadeRoutine = {};
    _fade.Kill();
}

void TintMenu::ShowBehind(int index)
{
    StopFades();
    if (Manager() != nullptr)
    {
        Manager()->ShowMenu(*this, true);
        engine::Node* container = Manager()->Loader().GetLayer(Layer()).container
                                      ? &Manager()->Loader().GetLayer(Layer()).container->GetNode()
                                      : nullptr;
        if (container != nullptr)
        {
            // Taking the container out shifts the later siblings down by one. With a target at 5,
            // a container at 2 must go to 4, since the target drops to 4 and is pushed back to 5;
            // a container at 7 goes to 5 and pushes the target to 6.
            const int current = static_cast<int>(container->SiblingIndex());
            container->SetSiblingIndex(current < index ? index - 1 : index);
        }
    }
}

void TintMenu::Show(int index)
{
    ShowBehind(index);
    if (!_tintBG)
    {
        return;
    }
    // Drops a picture left by the other overload, which the dim would otherwise colour.
    _tintBG->SetSprite(std::nullopt);
    _tintBG->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    _fadeRoutine = StartRoutine(FadeBGTint(true));
}

void TintMenu::Show(int index, const engine::Sprite& picture)
{
    ShowBehind(index);
    if (!_tintBG)
    {
        return;
    }
    // White, because the black of an earlier dim would stay on the picture: FadeInBGSprite changes
    // only the alpha.
    _tintBG->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    _tintBG->SetSprite(picture);
    _tintBG->SetType(engine::ImageType::Simple);
    _tintBG->SetPreserveAspect(true);
    _fadeRoutine = StartRoutine(FadeInBGSprite());
}

void TintMenu::Hide()
{
    StopFades();
    if (!GetNode().IsActiveInHierarchy())
    {
        return;
    }
    _fadeRoutine = StartRoutine(FadeBGTint(false));
}

engine::FrameRoutine TintMenu::FadeBGTint(bool fadeIn)
{
    if (!_tintBG)
    {
        co_return;
    }
    if (fadeIn)
    {
        _tintBG->GetNode().SetActive(true);
    }
    _fade = engine::TweenAlpha(*_tintBG, fadeIn ? DimAlpha : 0.0f, FadeSeconds).SetEase(engine::Ease::OutCubic);
    // A new Show stops the routine while it waits here, so an old fade out cannot hide the menu
    // that was just shown.
    co_await _fade;
    if (!fadeIn)
    {
        _tintBG->GetNode().SetActive(false);
        if (Manager() != nullptr)
        {
            Manager()->HideMenu(*this, true);
        }
    }
}

engine::FrameRoutine TintMenu::FadeInBGSprite()
{
    if (!_tintBG)
    {
        co_return;
    }
    _tintBG->GetNode().SetActive(true);
    _fade = engine::TweenAlpha(*_tintBG, 1.0f, PictureFadeSeconds).SetEase(engine::Ease::Linear);
    co_await _fade;
}
} // namespace Dravik::UI::Menus
