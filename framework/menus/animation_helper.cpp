/*
 * Maps a menu's animation kind to a callable slide and runs that slide as a frame routine. Apart
 * from the instant one, the slides go through Tweened, which starts a tween with GetTweenAnimation
 * and waits for it; they differ just in the easing curve. No state is kept here: start, end and
 * duration come in with each call, so the same slide serves a show and a hide.
 */
#include "framework/menus/animation_helper.h"

#include "engine/core/errors.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

#include <array>
#include <string>

namespace Halbrook::UI
{
namespace
{
// The menu is held by reference across the wait, so it must outlive the routine.
engine::FrameRoutine Tweened(Menu& menu, glm::vec2 start, glm::vec2 end, float duration, engine::Ease ease)
{
    engine::TweenHandle tween = AnimationHelper::GetTweenAnimation(menu, start, end, duration, ease);
    co_await tween;
}
} // namespace

MenuAnimationDelegate AnimationHelper::GetDefaultAnimation(Menu::AnimType animType)
{
    switch (animType)
    {
    case Menu::AnimType::Instant:
        return InstantAnimation;
    case Menu::AnimType::Linear:
        return LinearAnimation;
    case Menu::AnimType::EaseIn:
        return EaseInAnimation;
    case Menu::AnimType::EaseOut:
        return EaseOutAnimation;
    case Menu::AnimType::EaseInBack:
        return EaseInBackAnimation;
    case Menu::AnimType::EaseOutBack:
        return EaseOutBackAnimation;
    case Menu::AnimType::EaseInFromRight:
        return EaseInFromRightAnimation;
    case Menu::AnimType::EaseOutFromRight:
        return EaseOutFromRightAnimation;
    // Custom lands here too, with the text "Animation Custom does not exist."; a value of 12 gives
    // "Animation 12 does not exist." Callers test for Custom first, as Menu::OnLoadMenu does.
    default:
        throw engine::InvalidArgumentError("Animation " + AnimTypeName(animType) + " does not exist.");
    }
}

engine::FrameRoutine AnimationHelper::InstantAnimation(Menu& menu, glm::vec2, glm::vec2 end, float)
{
    menu.LayoutRect().SetAnchoredPosition(end);
    // Without this wait the function would not be a coroutine; it also makes an animated show or
    // hide end a frame after the jump.
    co_await engine::NextFrame();
}

engine::FrameRoutine AnimationHelper::LinearAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::Linear);
}

engine::FrameRoutine AnimationHelper::EaseInAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::InSine);
}

engine::FrameRoutine AnimationHelper::EaseOutAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::OutSine);
}

engine::FrameRoutine AnimationHelper::EaseInBackAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::InBack);
}

engine::FrameRoutine AnimationHelper::EaseOutBackAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::OutBack);
}

// Same curve as EaseInAnimation. The sideways path comes from Menu::GetMenuOffScreenPosition,
// which answers with a point to the right for this show kind.
engine::FrameRoutine AnimationHelper::EaseInFromRightAnimation(Menu& menu, glm::vec2 start, glm::vec2 end,
                                                               float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::InSine);
}

engine::FrameRoutine AnimationHelper::EaseOutFromRightAnimation(Menu& menu, glm::vec2 start, glm::vec2 end,
                                                                float duration)
{
    return Tweened(menu, start, end, duration, engine::Ease::OutSine);
}

engine::TweenHandle AnimationHelper::GetTweenAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration,
                                                       engine::Ease ease)
{
    engine::RectTransform& rect = menu.LayoutRect();
    // The tween is given just the end, so the start has to be in place before it is created.
    rect.SetAnchoredPosition(start);
    engine::TweenHandle tween = engine::TweenAnchoredPosition(rect, end, duration);
    tween.SetEase(ease);
    return tween;
}

std::string AnimationHelper::AnimTypeName(Menu::AnimType animType)
{
    // Indexed by the enum's integer value, so the order must match Menu::AnimType: 5 gives
    // "EaseOutBack", and 9 is past the end and gives "9".
    static constexpr std::array<const char*, 9> kNames = {"Instant",         "Linear",           "EaseIn",
                                                          "EaseOut",         "EaseInBack",       "EaseOutBack",
                                                          "EaseInFromRight", "EaseOutFromRight", "Custom"};
    const int index = static_cast<int>(animType);
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(index)]
                                                                 : std::to_string(index);
}
} // namespace Halbrook::UI
