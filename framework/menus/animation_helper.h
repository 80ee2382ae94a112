// The default slide animations of menus: each moves the menu's anchored position from start to end and ends when
// the move does.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/math/ease.h"
#include "engine/tween/tween_handle.h"
#include "framework/menus/menu.h"

#include <glm/vec2.hpp>

namespace Halbrook::UI
{
class AnimationHelper
{
public:
    // InvalidArgumentError "Animation {0} does not exist." for Custom or a value outside the kinds.
    static MenuAnimationDelegate GetDefaultAnimation(Menu::AnimType animType);

    // Sets the position to the end, then waits one frame.
    static engine::FrameRoutine InstantAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine LinearAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseInAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseOutAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseInBackAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseOutBackAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseInFromRightAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);
    static engine::FrameRoutine EaseOutFromRightAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration);

    // Places the menu at the start and returns the running tween of its anchored position to the end.
    static engine::TweenHandle GetTweenAnimation(Menu& menu, glm::vec2 start, glm::vec2 end, float duration,
                                                 engine::Ease ease);

    // The kind's name ("EaseOutBack"), or its number for a value outside the kinds.
    static std::string AnimTypeName(Menu::AnimType animType);
};
} // namespace Halbrook::UI
